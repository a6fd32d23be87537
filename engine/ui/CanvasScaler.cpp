/*
 * Turns a screen size into a canvas scale factor, falling back to 1 when an input it needs is not
 * positive.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace eng {

float CanvasScaler::ScaleFactorFor(int screenWidth, int screenHeight) const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.f;
    if (screenWidth <= 0 || screenHeight <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return 1.f;
    float logWidth = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
    float logHeight = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
    // 3840 x 1080 against 1920 x 1080 gives logs 1 and 0; a match of 0.5 yields 2^0.5, about 1.41.
    return std::exp2(Lerp(logWidth, logHeight, Clamp01(matchWidthOrHeight)));
}

}  // namespace eng
