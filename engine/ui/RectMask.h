#pragma once
// Clips everything below it (and its own graphic) to its rectangle on screen, for drawing and for
// raycasts. Masks inside masks clip to the intersection. The clip is the axis-aligned screen bounds of
// the rectangle, so a rotated mask clips to the box around it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class RectMask : public Component {
  public:
    ENG_COMPONENT(RectMask)

    // Screen pixels, origin bottom-left; empty when the object has no rectangle.
    Rect ScreenClipRect() const;
};

}  // namespace eng
