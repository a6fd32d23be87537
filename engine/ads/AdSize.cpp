/*
 * Converts the screen height to dp, picks a banner height by steps and converts that back to
 * pixels.
 */
#include "engine/ads/AdSize.h"

#include <cmath>

#include "engine/core/Screen.h"

namespace eng::ads {
namespace {
constexpr float kDpPerInch = 160;
}

float SmartBannerHeightDp(float screenHeightDp) {
    if (screenHeightDp <= 400) return 32;
    if (screenHeightDp <= 720) return 50;
    return 90;
}

int SmartBannerHeightPixels(int screenHeightPixels, float dpi) {
    if (screenHeightPixels <= 0) return 0;
    // Written as a negation so that NaN also falls back to the default.
    if (!(dpi > 0)) dpi = kDpPerInch;
    const float pixelsPerDp = dpi / kDpPerInch;
    // 1920 pixels at 320 dpi are 960 dp: 90 dp, or 180 pixels.
    const float dp = SmartBannerHeightDp(static_cast<float>(screenHeightPixels) / pixelsPerDp);
    return static_cast<int>(std::lround(dp * pixelsPerDp));
}

int SmartBannerHeightPixels() {
    return SmartBannerHeightPixels(Screen::height(), Screen::dpi());
}

}  // namespace eng::ads
