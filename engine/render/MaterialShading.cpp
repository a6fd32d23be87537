/*
 * Picks the tint and blend mode of a draw and, for transitions, builds a picture whose alpha is
 * scaled by how far the transition has passed each pixel. ShadeForDraw is the way in; it hands
 * transition materials to ShadeTransition, which settles the fully hidden and fully shown cases
 * without composing. In between, a cache shared by all callers is searched first, and
 * ComposeTransition runs only on a miss.
 */
#include "engine/render/MaterialShading.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <tuple>

namespace eng {
namespace {

BlendMode BlendOf(ShadingMode mode) {
    switch (mode) {
        case ShadingMode::Additive:
            return BlendMode::Additive;
        case ShadingMode::Multiply:
            return BlendMode::Multiply;
        case ShadingMode::Plain:
        case ShadingMode::Transition:
            return BlendMode::Alpha;
    }
    return BlendMode::Alpha;
}

// What decides the composed pixels. Ids and versions stand in for the textures' content, so a new
// version misses the cache and is composed again; both stay 0 for a texture that is absent.
struct TransitionKey {
    uint64_t source = 0, sourceVersion = 0, mask = 0, maskVersion = 0;
    int x0 = 0, y0 = 0, w = 0, h = 0;
    int completionStep = 0;
    float softness = 0;
    bool invert = false;
    bool operator==(const TransitionKey&) const = default;
};

// The last few composed transitions; a transition animates one or two pictures at a time.
class TransitionCache {
  public:
    std::shared_ptr<Texture> Find(const TransitionKey& key) const {
        for (const auto& [k, t] : entries_)
            if (k == key) return t;
        return nullptr;
    }
    void Add(const TransitionKey& key, std::shared_ptr<Texture> texture) {
        entries_.emplace_front(key, std::move(texture));
        // New entries go in front, so the fifth pushes out the one added first. A hit in Find
        // doesn't renew an entry.
        if (entries_.size() > 4) entries_.pop_back();
    }

  private:
    std::deque<std::pair<TransitionKey, std::shared_ptr<Texture>>> entries_;
};

TransitionCache& Cache() {
    static TransitionCache cache;
    return cache;
}

// Completion is rounded to steps of 1/512 so that close values share a picture: 0.3 gives
// lround(153.6) = 154, composed as 154/512, about 0.3008.
constexpr int kCompletionSteps = 512;

std::shared_ptr<Texture> ComposeTransition(const Texture* source, const Texture* mask,
                                           const TransitionKey& key, float completion) {
    Image out(key.w, key.h);
    for (int y = 0; y < key.h; ++y) {
        float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(key.h);
        for (int x = 0; x < key.w; ++x) {
            float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(key.w);
            float m = u;
            if (mask) {
                // Nearest-pixel sampling stretches the mask over the drawn part whatever its size:
                // four output columns over a mask two wide have u = 0.125, 0.375, 0.625, 0.875 and
                // read columns 0, 0, 1, 1.
                int mx = std::min(mask->width() - 1, static_cast<int>(u * static_cast<float>(mask->width())));
                int my =
                    std::min(mask->height() - 1, static_cast<int>(v * static_cast<float>(mask->height())));
                m = mask->GetPixel(mx, my).r / 255.f;
            }
            float coverage = TransitionCoverage(m, completion, key.softness);
            if (key.invert) coverage = 1.f - coverage;
            Rgba8 p = source ? source->GetPixel(key.x0 + x, key.y0 + y) : Rgba8{255, 255, 255, 255};
            // Only alpha is scaled, the colour stays: alpha 200 at coverage 0.5 becomes 100.
            p.a = static_cast<uint8_t>(std::lround(p.a * coverage));
            out.SetPixel(x, y, p);
        }
    }
    auto texture = std::make_shared<Texture>(std::move(out));
    if (source) texture->SetFilter(source->filter());
    return texture;
}

ShadedDraw ShadeTransition(const Material& material, const std::shared_ptr<Texture>& texture,
                           ShadedDraw draw) {
    float completion = Clamp01(material.GetFloat("_Completion", 0.f));
    // The lower limit keeps TransitionCoverage from dividing by zero.
    float softness = std::max(0.001f, material.GetFloat("_Softness", 0.1f));
    bool invert = material.GetInt("_Invert", 0) != 0;
    // Inverting swaps the ends: completion 1 then hides everything and completion 0 shows it all.
    float shown = invert ? 1.f - completion : completion;
    if (shown <= 0.f) {
        draw.visible = false;
        return draw;
    }
    if (shown >= 1.f) return draw;  // everything shows: the texture as it is

    std::shared_ptr<Texture> mask = material.GetTexture("_MaskTex");
    TransitionKey key;
    key.completionStep = static_cast<int>(std::lround(completion * kCompletionSteps));
    key.softness = softness;
    key.invert = invert;
    if (mask) key.mask = mask->id(), key.maskVersion = mask->version();
    if (texture) {
        key.source = texture->id();
        key.sourceVersion = texture->version();
        float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
        // Turns the uv part back into whole pixels: uv.x = 0.25 in a texture 256 wide starts at
        // column 64. Very thin parts still get one pixel.
        key.x0 = static_cast<int>(std::floor(draw.uv.x * tw));
        key.y0 = static_cast<int>(std::floor(draw.uv.y * th));
        key.w = std::max(1, static_cast<int>(std::lround(draw.uv.w * tw)));
        key.h = std::max(1, static_cast<int>(std::lround(draw.uv.h * th)));
    } else if (mask) {
        key.w = mask->width();
        key.h = mask->height();
    } else {
        key.w = 256;  // a wipe only varies across
        key.h = 1;
    }
    std::shared_ptr<Texture> composed = Cache().Find(key);
    if (!composed) {
        // Composed from the rounded step, not the raw completion, so the picture matches its key
        // for every later hit.
        composed = ComposeTransition(texture.get(), mask.get(), key,
                                     static_cast<float>(key.completionStep) / kCompletionSteps);
        Cache().Add(key, composed);
    }
    draw.texture = composed;
    // The composed picture holds just the selected part, so all of it is drawn.
    draw.uv = {0, 0, 1, 1};
    return draw;
}

}  // namespace

float TransitionCoverage(float mask, float completion, float softness) {
    // Completion runs the edge from below the darkest mask value to past the brightest, so 0 shows
    // nothing and 1 everything.
    return Clamp01((completion * (1.f + softness) - mask) / softness);
}

ShadedDraw ShadeForDraw(const Material* material, const std::shared_ptr<Texture>& texture, const Rect& uv,
                        const Color& color) {
    ShadedDraw draw;
    draw.texture = texture;
    draw.uv = uv;
    draw.tint = material ? color * material->color : color;
    if (!material) return draw;
    draw.blend = BlendOf(material->mode());
    if (material->mode() == ShadingMode::Transition) return ShadeTransition(*material, texture, draw);
    return draw;
}

}  // namespace eng
