#pragma once
// The scene's pointer input hub. The platform queues raw pointer and scroll input here; in the Input
// stage of the frame (order 0, after the platform's events) the UI is laid out and the queue is
// delivered to the handlers of EventHandlers.h. The stage hook lives while at least one event system
// has been created and not destroyed; input queued while none is enabled is dropped.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RaycastResult.h"

namespace eng {

class RectTransform;

class EventSystem : public Component {
  public:
    ENG_COMPONENT(EventSystem)

    static constexpr int kDispatchOrder = 0;

    // Pixels a pressed pointer must move from its press before a drag begins.
    float dragThreshold = 10;

    // The first enabled event system on an active object; null when there is none.
    static EventSystem* current();

    static void QueuePointer(const PointerInput& input);
    static void QueueScroll(const ScrollInput& input);
    // Lays out the UI and delivers what was queued (the stage hook calls it; tests may too).
    static void DispatchQueued();

    // Every raycast target under the point, topmost first.
    static std::vector<RaycastResult> RaycastAll(Vec2 screen);
    // The record of a pointer that is down (or the hovering mouse); null otherwise.
    static const PointerEventData* PointerData(int pointerId);
    static bool IsPointerOverGameObject(int pointerId = -1);

  protected:
    void Awake() override;
    void OnDestroy() override;
};

// The centre of a UI element on screen in pixels (origin bottom-left), after laying out the UI.
Vec2 ScreenCenterOf(RectTransform& rect);

}  // namespace eng
