/*
 * Collects pointer input and hands it out on request. Input code reports presses, drags and
 * releases by pointer id, while readers poll for clicks, drag and zoom. The number of tracked
 * touches decides the gesture: one can drag or click, two pinch. Reading a drag or pinch clears
 * its movement, so each movement is handed out once.
 */
#include "game/play/TouchController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "game/core/ZqEventManager.h"
#include "game/core/ZqEvents.h"

namespace {
std::string WithId(const char* before, int id, const char* after) {
    return std::string(before) + std::to_string(id) + after;
}
}  // namespace

// A newly found controller starts with no touches and no clicks, so nothing queued on it earlier
// is replayed. Without one the static methods do nothing or return an empty result.
TouchController* TouchController::Instance() {
    if (TouchController* live = diffController.get()) return live;
    TouchController* found = eng::FindObjectOfType<TouchController>();
    if (!found) {
        eng::Log::Error("No active DiffController object found in the scene!");
        return nullptr;
    }
    found->touchEvents.clear();
    found->clicks.clear();
    diffController = found;
    return found;
}

// Replaces an entry that already has this id, so a press whose release never came does not pass
// its old state on.
ZqTouchEvent& TouchController::Track(int pointerId) {
    return touchEvents.insert_or_assign(pointerId, ZqTouchEvent(pointerId)).first->second;
}

// A drag may arrive for an id that was never pressed; it is logged and tracked from here on, so
// the gesture still works.
ZqTouchEvent& TouchController::TrackedOrRepaired(int pointerId) {
    auto it = touchEvents.find(pointerId);
    if (it != touchEvents.end()) return it->second;
    eng::Log::Info(WithId("WARNING! pointerId=", pointerId, " not initialized!"));
    return Track(pointerId);
}

int TouchController::TouchCount() {
    TouchController* tc = Instance();
    return tc ? static_cast<int>(tc->touchEvents.size()) : 0;
}

void TouchController::PotentialDrag(int pointerId, eng::Vec2 screenPosition) {
    TouchController* tc = Instance();
    if (!tc) return;
    if (tc->touchEvents.count(pointerId))
        eng::Log::Info(WithId("WARNING! pointerId=", pointerId, " already initialized without resolving!"));
    tc->Track(pointerId).SetScreenPosition(screenPosition);
}

void TouchController::BeginDrag(int pointerId) {
    TouchController* tc = Instance();
    if (!tc) return;
    tc->TrackedOrRepaired(pointerId).BeginDrag();
}

void TouchController::DragPercent(int pointerId, eng::Vec2 screenPosition, eng::Vec2 screenDelta,
                                  eng::Vec2 percentDelta) {
    TouchController* tc = Instance();
    if (!tc) return;
    ZqTouchEvent& e = tc->TrackedOrRepaired(pointerId);
    e.SetCurrentPercentDelta(percentDelta);
    e.SetCurrentScreenDelta(screenDelta);
    e.SetScreenPosition(screenPosition);
}

void TouchController::EndDrag(int pointerId) {
    if (TouchController* tc = Instance()) tc->touchEvents.erase(pointerId);
}

// Ends the touch and tells whether it was a click: it must not have dragged and must be the only
// one. An untracked id counts as a click only when no other touch is down.
bool TouchController::Click(int pointerId) {
    TouchController* tc = Instance();
    if (!tc) return false;
    auto it = tc->touchEvents.find(pointerId);
    if (it == tc->touchEvents.end()) return tc->touchEvents.empty();
    bool isClick = !it->second.Drag() && tc->touchEvents.size() == 1;
    tc->touchEvents.erase(it);
    return isClick;
}

void TouchController::RegisterClick(eng::Vec2 pos, int source) {
    if (TouchController* tc = Instance()) tc->clicks.emplace_back(pos, source);
}

// Hands out the oldest click and removes it, so each click goes to one caller.
std::optional<ZqClick> TouchController::GetClick() {
    TouchController* tc = Instance();
    if (!tc || tc->clicks.empty()) return std::nullopt;
    ZqClick first = tc->clicks.front();
    tc->clicks.pop_front();
    return first;
}

eng::Vec2 TouchController::GetDrag() {
    TouchController* tc = Instance();
    if (!tc || tc->touchEvents.size() != 1) return {};
    ZqTouchEvent& only = tc->touchEvents.begin()->second;
    if (!only.Drag()) return {};
    eng::Vec2 d = only.CurrentPercentDelta();
    only.ClearDelta();
    return d;
}

// Compares the distance between the two touches before and after their last movement. Spreading
// from 200 to 300 pixels on a screen 1000 high gives -0.1; pinching together gives a positive
// value.
float TouchController::GetZoom() {
    TouchController* tc = Instance();
    if (!tc || tc->touchEvents.size() != 2) return 0;
    ZqTouchEvent& a = tc->touchEvents.begin()->second;
    ZqTouchEvent& b = std::next(tc->touchEvents.begin())->second;
    float previous = eng::Vec2::Distance(a.ScreenPosition() - a.CurrentScreenDelta(),
                                         b.ScreenPosition() - b.CurrentScreenDelta());
    float current = eng::Vec2::Distance(a.ScreenPosition(), b.ScreenPosition());
    a.ClearDelta();
    b.ClearDelta();
    // A zero-height screen (a minimised window) gives no pinch rather than an infinite one.
    if (eng::Screen::height() <= 0) return 0;
    return (previous - current) / static_cast<float>(eng::Screen::height());
}

void TouchController::ResetZoom() {
    ZqEventManager::TriggerEvent(ZqEvents::ResetZoom);
}
