#pragma once
// What a pointer handler is told: the pointer, where it is and how it moved, and which objects the
// pointer's press and drag went to. One record lives per pointer from its press (or, for the mouse,
// its first move) until it is released.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace eng {

struct PointerEventData {
    int pointerId = -1;
    Vec2 position;       // screen pixels, origin bottom-left
    Vec2 delta;          // movement since the previous event of this pointer
    Vec2 pressPosition;  // where the press happened
    Vec2 scrollDelta;    // y: the wheel's amount, for scroll events

    Ref<GameObject> pointerCurrentRaycast;  // the topmost raycast target under the pointer now
    Ref<GameObject> pointerEnter;           // the object the pointer is over, as enter/exit told it
    Ref<GameObject> pointerPress;           // the object that took the press (down or click handler)
    Ref<GameObject> rawPointerPress;        // the raycast target hit by the press
    Ref<GameObject> pointerDrag;            // the object that takes drag events for this press
    // The camera of the press's canvas; empty for screen-space canvases.
    Ref<Camera> pressEventCamera;

    bool pressed = false;
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;
    float clickTime = 0;  // game time of the last click
    // A handler may mark the event as used; it is reset before each delivery.
    bool used = false;
    void Use() { used = true; }

    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

}  // namespace eng
