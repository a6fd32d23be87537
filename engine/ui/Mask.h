#pragma once
// Clips everything below it to the shape of its own graphic (its alpha, so a round sprite makes a round
// window), where RectMask clips to a rectangle. A graphic whose rendering material sets the int
// "_StencilComp" to 6 (not equal) draws only where the shape is absent: a cut-out. Masks inside a
// mask's subtree clip to their rectangle only.
//
// The software renderer has no stencil: the subtree is drawn off screen and combined with the shape
// on the CPU, over the screen area the subtree covers. That costs a few read-backs per frame, so it
// suits transitions and overlays, not long lists.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Graphic;
class Material;

class Mask : public Component {
  public:
    ENG_COMPONENT(Mask)

    static constexpr int kStencilNotEqual = 6;

    bool showMaskGraphic = true;

    // The graphic on the same object that gives the shape; null makes the mask do nothing.
    Graphic* graphic() const;
    // Whether a graphic below a mask draws outside the shape instead of inside.
    static bool IsCutout(const Material* material);
};

}  // namespace eng
