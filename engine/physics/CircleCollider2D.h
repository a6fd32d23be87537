#pragma once
// A disc of the given radius centred on the collider's offset; an ellipse under non-uniform scale.
#include "engine/physics/Collider2D.h"

namespace eng {

class CircleCollider2D final : public Collider2D {
  public:
    ENG_COMPONENT(CircleCollider2D)
    float radius = 0.5f;

  protected:
    bool ContainsLocal(Vec2 point) const override;
};

}  // namespace eng
