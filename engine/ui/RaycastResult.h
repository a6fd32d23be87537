#pragma once
// One UI graphic under a screen point, as the event system's raycast reports it.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {

class Canvas;
class Graphic;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;
    Vec2 screenPosition;
    int sortingOrder = 0;
    int depth = 0;  // drawing position within its canvas
};

}  // namespace eng
