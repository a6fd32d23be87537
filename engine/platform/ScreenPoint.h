#pragma once
// Conversions between the coordinate systems that meet at the platform: SDL's (origin top-left, y down,
// in window units or normalised 0..1) and the engine's screen pixels (origin bottom-left, y up).
#include "engine/core/Math.h"

namespace eng {

struct ScreenExtent {
    int width = 0, height = 0;
};

// A point given as 0..1 from the top-left corner, in screen pixels from the bottom-left.
Vec2 NormalizedToScreen(Vec2 normalized, ScreenExtent screen);
// The inverse: screen pixels (bottom-left) to 0..1 from the top-left; zero for an empty screen.
Vec2 ScreenToNormalized(Vec2 screenPixels, ScreenExtent screen);
// A point in window units (top-left, y down) in screen pixels; on high-DPI displays the output has more
// pixels than the window has units.
Vec2 WindowToScreen(Vec2 windowPoint, ScreenExtent window, ScreenExtent output);

}  // namespace eng
