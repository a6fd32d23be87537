/*
 * Routes queued pointer and scroll input to one dispatcher shared through the engine state. The
 * first event system to awake creates the dispatcher and its stage hook, and destroying the last
 * one removes both. Input is accepted only while some system is active; each frame the hook calls
 * DispatchQueued, which lays out the canvases and then delivers the queue with the current
 * system's drag threshold.
 */
#include "engine/ui/EventSystem.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/internal/PointerDispatcher.h"
#include "engine/ui/internal/UiRaycast.h"

namespace eng {
namespace {

// Shared by every event system: pointers stay tracked when one scene's system hands over to the next.
struct Hub {
    std::vector<Ref<EventSystem>> systems;  // created and not yet destroyed
    std::unique_ptr<PointerDispatcher> dispatcher;
    int hook = 0;
    // The stage hooks are the process's: a run that ends with an event system still hooked unhooks it.
    ~Hub() {
        if (hook) Engine::RemoveStageHook(hook);
    }
};

Hub& hub() {
    return EngineState<Hub>();
}

}  // namespace

void EventSystem::Awake() {
    Hub& h = hub();
    std::erase_if(h.systems, [](const Ref<EventSystem>& r) { return !r; });
    h.systems.emplace_back(this);
    // Later systems find the dispatcher in place and share it, so the hook is added once.
    if (!h.dispatcher) {
        h.dispatcher = std::make_unique<PointerDispatcher>();
        h.hook = Engine::AddStageHook(
            FrameStage::Input, [] { DispatchQueued(); }, kDispatchOrder);
    }
}

void EventSystem::OnDestroy() {
    Hub& h = hub();
    std::erase_if(h.systems, [this](const Ref<EventSystem>& r) { return !r || r.get() == this; });
    if (h.systems.empty() && h.dispatcher) {
        Engine::RemoveStageHook(h.hook);
        // Zeroed so that the Hub destructor does not remove the same hook again.
        h.hook = 0;
        h.dispatcher.reset();
    }
}

// Systems are listed in the order they awoke, so the earliest active one wins.
EventSystem* EventSystem::current() {
    for (const auto& r : hub().systems)
        if (EventSystem* s = r.get(); s && s->isActiveAndEnabled()) return s;
    return nullptr;
}

void EventSystem::QueuePointer(const PointerInput& input) {
    if (hub().dispatcher && current()) hub().dispatcher->Queue(input);
}

void EventSystem::QueueScroll(const ScrollInput& input) {
    if (hub().dispatcher && current()) hub().dispatcher->Queue(input);
}

void EventSystem::DispatchQueued() {
    PointerDispatcher* dispatcher = hub().dispatcher.get();
    if (!dispatcher) return;
    EventSystem* system = current();
    if (!system) {
        // Reached when the last active system went inactive after input was queued; dropping it
        // keeps stale presses from being replayed later.
        dispatcher->DropQueued();
        return;
    }
    // Layout has to come first, so that hits are tested against this frame's rectangles.
    Canvas::UpdateAllLayouts();
    dispatcher->Dispatch(system->dragThreshold);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screen) {
    return RaycastUi(screen);
}

const PointerEventData* EventSystem::PointerData(int pointerId) {
    return hub().dispatcher ? hub().dispatcher->Pointer(pointerId) : nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    const PointerEventData* data = PointerData(pointerId);
    return data && data->pointerCurrentRaycast;
}

Vec2 ScreenCenterOf(RectTransform& rect) {
    Canvas::UpdateAllLayouts();
    return rect.ScreenCenter();
}

}  // namespace eng
