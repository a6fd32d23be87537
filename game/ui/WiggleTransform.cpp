/*
 * Moves an object's local position and scale each frame towards a random target. Start fixes the
 * pace and draws the first target; Update steps towards it and calls NewTarget on arrival or
 * timeout, whichever comes first.
 */
#include "game/ui/WiggleTransform.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {
float Length(eng::Vec3 v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}
float SqrDistance(eng::Vec3 a, eng::Vec3 b) {
    const eng::Vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}
// Towards the target by at most maxStep, never past it.
eng::Vec3 MoveTowards(eng::Vec3 from, eng::Vec3 to, float maxStep) {
    const eng::Vec3 d = to - from;
    const float len = Length(d);
    // The zero-length test keeps the division below from running on a zero distance, even with a
    // negative maxStep.
    if (len <= maxStep || len == 0) return to;
    return from + d * (maxStep / len);
}
}  // namespace

void WiggleTransform::Start() {
    // wigsPerSecond is read only here and must not be zero; changing it later leaves the pace as
    // it was.
    timeToWig_ = 1 / wigsPerSecond;
    NewTarget();
}

void WiggleTransform::NewTarget() {
    const float r = eng::Random::Range(-timeVariation_, timeVariation_);
    // With two wigs per second the base is 0.5 s, and a variation of 0.2 spreads the deadline over
    // 0.4 to 0.6 s.
    nextCoordsTime_ = eng::Time::time() + timeToWig_ * (1 + r);
    const float x = eng::Random::Range(baseX - postitionVariationX, baseX + postitionVariationX);
    const float y = eng::Random::Range(baseY - postitionVariationY, baseY + postitionVariationY);
    const float z = eng::Random::Range(baseZ - postitionVariationZ, baseZ + postitionVariationZ);
    destLocalPosition_ = {x, y, z};
    // One draw serves all three axes, so the object keeps its proportions.
    const float s = eng::Random::Range(baseScale - scaleVariation, baseScale + scaleVariation);
    destLocalScale_ = {s, s, s};
}

void WiggleTransform::Update() {
    const float dt = eng::Time::deltaTime();
    eng::Transform& t = transform();
    t.localPosition = MoveTowards(t.localPosition, destLocalPosition_, dt * positionAdjustSpeed);
    t.localScale = MoveTowards(t.localScale, destLocalScale_, dt * scaleAdjustSpeed);
    // The distances are squared, so 0.01 means within 0.1 units. Both position and scale must be
    // that close.
    const bool arrived = SqrDistance(t.localPosition, destLocalPosition_) < 0.01f &&
                         SqrDistance(t.localScale, destLocalScale_) < 0.01f;
    if (arrived || eng::Time::time() > nextCoordsTime_) NewTarget();
}
