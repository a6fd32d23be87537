#pragma once
// Base of the 2D colliders: a shape in its object's local space, placed in the world by the object's full
// transform (position, rotation about z, non-uniform scale and every parent), so a circle under
// non-uniform scale is an ellipse and a box under a rotated parent is a rotated rectangle.
// Colliders take part in point queries (Physics2D) from their first wake until they are destroyed,
// while enabled and on an active object; the layer is their object's.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Collider2D : public Component {
  public:
    // Shift of the shape from the object's origin, in local units.
    Vec2 offset{};
    bool isTrigger = false;

    // Whether the world point lies inside the shape (edges count as inside). Ignores enabled/active.
    bool OverlapPoint(Vec2 worldPoint) const;
    // Rises with every collider that wakes; the point query prefers the highest.
    long wakeOrder() const { return wakeOrder_; }

  protected:
    Collider2D() = default;
    Collider2D(const Collider2D& o) : Component(o), offset(o.offset), isTrigger(o.isTrigger) {}
    // The point in the shape's own space: the object's local space less the offset.
    virtual bool ContainsLocal(Vec2 point) const = 0;

    void Awake() override;
    void OnDestroy() override;

  private:
    long wakeOrder_ = 0;
};

}  // namespace eng
