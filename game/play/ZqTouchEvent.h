/*
 * Holds a pointer's id, position, drag flag and latest movement as plain values. The drag flag can
 * be set but not cleared, so a new press needs a new record. The deltas keep their last values
 * until ClearDelta.
 */
#pragma once
// The state of one pointer pressed on a comparison panel, as the touch registry tracks it.
#include "engine/core/Math.h"

class ZqTouchEvent {
  public:
    ZqTouchEvent() = default;
    explicit ZqTouchEvent(int id) : touchID(id) {}

    void BeginDrag() { drag = true; }
    bool Drag() const { return drag; }
    int TouchID() const { return touchID; }

    eng::Vec2 CurrentPercentDelta() const { return currentPercentDelta; }
    void SetCurrentPercentDelta(eng::Vec2 v) { currentPercentDelta = v; }
    eng::Vec2 CurrentScreenDelta() const { return currentScreenDelta; }
    void SetCurrentScreenDelta(eng::Vec2 v) { currentScreenDelta = v; }
    eng::Vec2 ScreenPosition() const { return screenPosition; }
    void SetScreenPosition(eng::Vec2 v) { screenPosition = v; }

    // Drops the movement but keeps position and drag flag, so the pointer still counts as dragging
    // where it is.
    void ClearDelta() {
        currentPercentDelta = {};
        currentScreenDelta = {};
    }

  private:
    int touchID = -1;
    eng::Vec2 currentPercentDelta{};
    eng::Vec2 currentScreenDelta{};
    bool drag = false;
    eng::Vec2 screenPosition{};
};
