#pragma once
// One pixel as stored in images and textures: four bytes, red first.
#include <cmath>
#include <cstdint>

#include "engine/core/Math.h"

namespace eng {

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba8&) const = default;

    static uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.f)); }
    static Rgba8 From(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
    constexpr Color ToColor() const { return Color::Rgb8(r, g, b, a); }
};

}  // namespace eng
