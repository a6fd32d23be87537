#pragma once
// Turns a material and a texture into what the device draws: the texture (or a derived one), its
// coordinates, the tint and the blend mode. The transition mode is composed on the CPU, because the
// software renderer has no custom shading; results are cached until the inputs change.
#include <memory>

#include "engine/core/Math.h"
#include "engine/gfx/RenderDevice.h"
#include "engine/gfx/Texture.h"
#include "engine/render/Material.h"

namespace eng {

struct ShadedDraw {
    bool visible = true;
    std::shared_ptr<Texture> texture;  // null: flat colour
    Rect uv{0, 0, 1, 1};
    Color tint = Color::White();
    BlendMode blend = BlendMode::Alpha;
};

// `material` may be null (plain). `uv` selects the part of `texture` that is drawn.
ShadedDraw ShadeForDraw(const Material* material, const std::shared_ptr<Texture>& texture, const Rect& uv,
                        const Color& color);

// How much of a transition shows at a mask value m (0..1) for the given completion and softness.
float TransitionCoverage(float mask, float completion, float softness);

}  // namespace eng
