#pragma once
// A graphic whose shape a subclass builds: override OnPopulateMesh and add vertices (local units,
// relative to the pivot, y up) and triangles. The mesh is rebuilt when SetVerticesDirty is called and
// whenever the rectangle's size or the colour changes.
#include "engine/ui/Graphic.h"

namespace eng {

class MeshGraphic : public Graphic {
  public:
    ENG_COMPONENT(MeshGraphic)

    // The vertex a new vertex starts from: origin, white, texture coordinate (0, 0).
    static UiVertex DefaultVertex() { return {}; }
    // A colour as four 8-bit channels would hold it.
    static Color Quantize8(const Color& c);

  protected:
    // Nothing by default: a subclass gives the shape.
    void OnPopulateMesh(UiMesh& /*mesh*/) override {}
};

}  // namespace eng
