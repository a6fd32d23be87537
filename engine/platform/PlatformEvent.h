#pragma once
// What the platform makes of one SDL event, before it is handed to the engine's services: a quit request,
// a warning of suspension, a new screen size, a released key, or pointer and scroll input in screen
// pixels (bottom-left, y up).
#include <variant>

#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerInput.h"

namespace eng {

// Pointer and scroll input are exactly what the event system takes. The mouse is pointer -1 (left button;
// -2 right, -3 middle); touch fingers count 0, 1, ... in the order they went down, a released number being
// reused by the next finger.
using PointerPhase = PointerInput::Phase;
using PointerSample = PointerInput;
using ScrollSample = ScrollInput;

struct QuitRequest {};
// The system is about to suspend or end the program (phones): pending settings should reach the disk.
struct GoingAway {};
struct ScreenResized {
    int width = 0, height = 0;
};
struct KeyReleased {
    Key key = Key::Other;
};

using PlatformEvent =
    std::variant<QuitRequest, GoingAway, ScreenResized, KeyReleased, PointerSample, ScrollSample>;

}  // namespace eng
