#pragma once
// A rectangle of the given size centred on the collider's offset.
#include "engine/physics/Collider2D.h"

namespace eng {

class BoxCollider2D final : public Collider2D {
  public:
    ENG_COMPONENT(BoxCollider2D)
    Vec2 size{1, 1};

  protected:
    bool ContainsLocal(Vec2 point) const override;
};

}  // namespace eng
