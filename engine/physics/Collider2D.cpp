#include "engine/physics/Collider2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"

namespace eng {

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    Affine2 world = transform().LocalToWorld();
    // A shape squashed flat along an axis covers no area, and its matrix has no inverse.
    if (std::abs(world.Determinant()) < 1e-12f) return false;
    return ContainsLocal(world.Inverse().Apply(worldPoint) - offset);
}

void Collider2D::Awake() {
    wakeOrder_ = Physics2D::Register(*this);
}

void Collider2D::OnDestroy() {
    Physics2D::Unregister(*this);
}

}  // namespace eng
