#pragma once
// Turns SDL events into platform events. It keeps the numbering of touch fingers, so one translator
// serves the whole run. Mouse events that SDL makes up from touches (and touches made up from the mouse)
// are dropped, so one tap is never seen twice.
#include <SDL_events.h>

#include <cstdint>
#include <map>
#include <optional>

#include "engine/platform/PlatformEvent.h"
#include "engine/platform/ScreenPoint.h"

namespace eng {

class EventTranslator {
  public:
    // window: the window in its own units (mouse coordinates); output: the screen in pixels.
    std::optional<PlatformEvent> Translate(const SDL_Event& event, ScreenExtent window, ScreenExtent output);
    // Fingers currently down (for tests and diagnostics).
    size_t fingersDown() const { return fingers_.size(); }

  private:
    std::optional<PlatformEvent> Finger(const SDL_TouchFingerEvent& e, PointerPhase phase,
                                        ScreenExtent output);
    // Key: (touch device, SDL finger id); value: our small finger number.
    std::map<std::pair<int64_t, int64_t>, int> fingers_;
};

}  // namespace eng
