#pragma once
// Placement of a scene object: local position, Euler rotation (degrees) and scale relative to its parent.
// The scene is seen through orthographic cameras, so the world matrix is 2D; z is summed for ordering.
#include "engine/core/Math.h"

namespace eng {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vec3 localPosition{};
    Vec3 localEulerAngles{};
    Vec3 localScale{1, 1, 1};

    void CopyPlacementFrom(const Transform& o) {
        localPosition = o.localPosition;
        localEulerAngles = o.localEulerAngles;
        localScale = o.localScale;
    }

    Affine2 LocalMatrix() const;
    Affine2 LocalToWorld() const;
    Affine2 WorldToLocal() const { return LocalToWorld().Inverse(); }

    Vec3 position() const;
    void SetPosition(Vec3 world);
    float rotationZ() const;  // world rotation about z, degrees
    Vec2 lossyScale() const;
    void SetWorldPlacement(const Affine2& world, float worldZ);
    Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldToLocal().Apply(world); }

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;

  private:
    GameObject* owner_;
};

}  // namespace eng
