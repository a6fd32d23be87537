/*
 * Each step pans, zooms, clamps the size and only then corrects the position, since the bounds
 * depend on the final size.
 */
#include "game/play/DiffView.h"

#include <algorithm>
#include <cmath>
#include <limits>

bool ApproximatelyEqual(float a, float b) {
    float tolerance =
        std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8);
    return std::fabs(b - a) < tolerance;
}

void DiffView::Step(eng::Vec2 drag, const std::function<float()>& pinch, float dt) {
    // A finger across the whole panel moves the picture by one whole view, so it follows the finger.
    float s = size;
    position -= drag * (2 * s);

    float next;
    if (inTransition) {
        // An out-of-range target might never be reached, as size is clamped below; inTransition
        // would then stay set and pinch stay ignored.
        targetSize = std::clamp(targetSize, MinSize(), MaxSize());
        float maxStep = zoomSpeed * dt;
        next = s + std::clamp(targetSize - s, -maxStep, maxStep);
        if (ApproximatelyEqual(next, targetSize)) inTransition = false;
    } else {
        float z = pinch ? pinch() : 0.f;
        // Scaled by the current size: a pinch of 0.1 takes size 4 to 4.8.
        next = s + 2 * z * s;
    }
    size = std::clamp(next, MinSize(), MaxSize());
    position += BoundsCorrection();
}

eng::Vec2 DiffView::BoundsCorrection() const {
    float h = size, w = size * aspect;
    float left = -visibleArea.x / 2, right = visibleArea.x / 2;
    float bottom = -visibleArea.y / 2, top = visibleArea.y / 2;
    eng::Vec2 c{};
    if (position.x - w < left) c.x = left - (position.x - w);
    // With x 3, w 4 and an area 10 wide, the right edge at 7 gives 5 - 7 = -2.
    if (position.x + w > right) c.x = right - (position.x + w);
    if (position.y - h < bottom) c.y = bottom - (position.y - h);
    if (position.y + h > top) c.y = top - (position.y + h);
    return c;
}
