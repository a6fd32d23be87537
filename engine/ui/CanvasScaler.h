#pragma once
// Gives the canvas on its object a scale factor that follows the screen size: the reference resolution
// is scaled to the screen by blending the width ratio and the height ratio (in log space, so that a
// screen twice as wide and half as high stays at scale 1 with a match of 0.5).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public Component {
  public:
    ENG_COMPONENT(CanvasScaler)

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1920, 1080};
    // 0 follows the width, 1 the height.
    float matchWidthOrHeight = 0.5f;
    // Used by ConstantPixelSize.
    float scaleFactor = 1;

    float ScaleFactorFor(int screenWidth, int screenHeight) const;
};

}  // namespace eng
