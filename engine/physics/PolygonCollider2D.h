#pragma once
// A closed polygon through the given points (local units, relative to the offset), convex or not; the
// even-odd rule decides what is inside. Fewer than three points cover nothing.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace eng {

class PolygonCollider2D final : public Collider2D {
  public:
    ENG_COMPONENT(PolygonCollider2D)
    std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

  protected:
    bool ContainsLocal(Vec2 point) const override;
};

}  // namespace eng
