#pragma once
// Input made up by automation, pushed into SDL's event queue so that it takes the same road as a player's:
// SDL events, the event translator, the event system, the components.
#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/platform/PlatformEvent.h"

namespace eng {

class SyntheticInput {
  public:
    // The touch device id automation fingers carry; real devices never use it.
    static constexpr long long kTouchDevice = 0x44540001;

    // One finger event at a point given as 0..1 from the top-left. Cancel is sent as a release.
    static bool PushFinger(int finger, PointerPhase phase, Vec2 normalized, Vec2 normalizedDelta = {});
    // A key pressed and released within one frame.
    static bool PushKeyPress(Key key);
};

}  // namespace eng
