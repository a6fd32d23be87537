/*
 * Scales points by the screen size and flips y, since one side counts down from the top and the
 * other up from the bottom.
 */
#include "engine/platform/ScreenPoint.h"

namespace eng {

Vec2 NormalizedToScreen(Vec2 normalized, ScreenExtent screen) {
    return {normalized.x * static_cast<float>(screen.width),
            (1.f - normalized.y) * static_cast<float>(screen.height)};
}

Vec2 ScreenToNormalized(Vec2 screenPixels, ScreenExtent screen) {
    if (screen.width <= 0 || screen.height <= 0) return {};
    return {screenPixels.x / static_cast<float>(screen.width),
            1.f - screenPixels.y / static_cast<float>(screen.height)};
}

// With an 800x600 window and a 1600x1200 output both scales are 2, so (100, 50) becomes (200, 1200
// - 100) = (200, 1100).
Vec2 WindowToScreen(Vec2 windowPoint, ScreenExtent window, ScreenExtent output) {
    if (window.width <= 0 || window.height <= 0) return {};
    float sx = static_cast<float>(output.width) / static_cast<float>(window.width);
    float sy = static_cast<float>(output.height) / static_cast<float>(window.height);
    return {windowPoint.x * sx, static_cast<float>(output.height) - windowPoint.y * sy};
}

}  // namespace eng
