#pragma once
// What the render device draws with: vertices, blend modes, pixel sizes.
#include "engine/core/Math.h"

namespace eng {

enum class BlendMode { Alpha, Additive, Multiply, None };

struct Vertex {
    Vec2 position;  // pixels
    Color color = Color::White();
    Vec2 uv;  // 0..1 over the texture, v down
};

struct PixelSize {
    int width = 0, height = 0;
    bool operator==(const PixelSize&) const = default;
};

}  // namespace eng
