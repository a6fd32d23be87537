/*
 * Derives world placement from local placement by walking the parent chain on each call. Nothing
 * is cached, so a change to a local field or to an ancestor shows in the next read. SetPosition
 * and SetWorldPlacement go the other way, through the inverse of the parent's world matrix.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace eng {

Affine2 Transform::LocalMatrix() const {
    return Affine2::Trs(localPosition.xy(), localEulerAngles.z, {localScale.x, localScale.y});
}

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

Affine2 Transform::LocalToWorld() const {
    Affine2 m = LocalMatrix();
    // Each ancestor multiplies from the left, so a point passes through its own matrix first and
    // the root's last.
    for (Transform* p = parent(); p; p = p->parent()) m = p->LocalMatrix() * m;
    return m;
}

Vec3 Transform::position() const {
    Affine2 m = LocalToWorld();
    float z = localPosition.z;
    for (Transform* p = parent(); p; p = p->parent()) z += p->localPosition.z;
    return {m.tx, m.ty, z};
}

void Transform::SetPosition(Vec3 world) {
    Transform* p = parent();
    if (!p) {
        localPosition = world;
        return;
    }
    Vec2 local = p->InverseTransformPoint(world.xy());
    localPosition = {local.x, local.y, world.z - p->position().z};
}

float Transform::rotationZ() const {
    float r = localEulerAngles.z;
    // The sum is not wrapped: 350 degrees under a parent at 20 gives 370.
    for (Transform* p = parent(); p; p = p->parent()) r += p->localEulerAngles.z;
    return r;
}

Vec2 Transform::lossyScale() const {
    Vec2 s{localScale.x, localScale.y};
    for (Transform* p = parent(); p; p = p->parent()) s = Vec2::Scale(s, {p->localScale.x, p->localScale.y});
    return s;
}

void Transform::SetWorldPlacement(const Affine2& world, float worldZ) {
    Transform* p = parent();
    Affine2 local = p ? p->WorldToLocal() * world : world;
    float sx = std::sqrt(local.a * local.a + local.b * local.b);
    float det = local.Determinant();
    // Taking y from the determinant keeps a mirrored matrix mirrored. Scales -2 and 3 without
    // rotation give sx 2, determinant -6, sy -3 and 180 degrees, which compose to the same matrix.
    float sy = sx != 0 ? det / sx : std::sqrt(local.c * local.c + local.d * local.d);
    float deg = std::atan2(local.b, local.a) * 180.f / std::numbers::pi_v<float>;
    float pz = p ? p->position().z : 0.f;
    localPosition = {local.tx, local.ty, worldZ - pz};
    localEulerAngles = {localEulerAngles.x, localEulerAngles.y, deg};
    localScale = {sx, sy, localScale.z};
}

}  // namespace eng
