/*
 * Snaps colour channels to the 256 levels that eight bits can hold.
 */
#include "engine/ui/MeshGraphic.h"

#include <cmath>

namespace eng {

Color MeshGraphic::Quantize8(const Color& c) {
    // 0.5 becomes 128 / 255, about 0.502; values outside 0 to 1 are clamped first.
    auto q = [](float v) { return static_cast<float>(std::lround(Clamp01(v) * 255.f)) / 255.f; };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

}  // namespace eng
