#include "engine/ui/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/RenderDevice.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/gfx/Texture.h"
#include "engine/render/MaterialShading.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

struct HookState {
    int users = 0;
    int hook = 0;
};

HookState& hookState() {
    static HookState s;
    return s;
}

// Which graphics a pass draws: everything, or (inside a mask's off-screen passes) the ones that show
// inside the shape or the cut-outs that show outside it.
enum class MaskLayer { All, Inside, Outside };

// Straight-alpha RGBA from a target cleared to transparent and drawn with alpha blending, which holds
// colour premultiplied by alpha.
Rgba8 Unpremultiply(Rgba8 p) {
    if (p.a == 0 || p.a == 255) return p;
    auto un = [&](uint8_t c) { return static_cast<uint8_t>(std::min(255, c * 255 / p.a)); };
    return {un(p.r), un(p.g), un(p.b), p.a};
}

// One canvas tree, drawn depth-first. `offset` is where the current target's top-left corner sits in
// the screen's drawing coordinates (non-zero in a mask's off-screen passes).
class CanvasDraw {
  public:
    CanvasDraw(RenderDevice& device, float screenHeight, Vec2 offset = {}, MaskLayer layer = MaskLayer::All)
        : device_(device), targetHeight_(screenHeight), offset_(offset), layer_(layer) {}

    void Visit(GameObject& o, float alpha) {
        if (!o.activeSelf() || o.destroyRequested()) return;
        // Scaled to nothing (a popup about to grow in), the subtree covers no pixel: its meshes and texts
        // are left to be built when it has a size.
        if (o.transform().localScale.x == 0 || o.transform().localScale.y == 0) return;
        for (CanvasGroup* g : o.GetComponents<CanvasGroup>())
            if (g->enabled()) alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
        size_t clipsBefore = clips_.size();
        for (RectMask* m : o.GetComponents<RectMask>())
            if (m->enabled()) PushClip(m->ScreenClipRect());
        Mask* mask = o.GetComponent<Mask>();
        if (alpha > 0 && mask && mask->enabled() && mask->graphic() && layer_ == MaskLayer::All) {
            DrawMasked(o, *mask, alpha);
        } else if (alpha > 0) {
            for (size_t i = 0; i < o.components().size(); ++i) {
                auto* g = dynamic_cast<Graphic*>(o.components()[i].get());
                if (g && g->enabled() && InLayer(*g)) Draw(*g, alpha);
            }
            for (size_t i = 0; i < o.children().size(); ++i) Visit(*o.children()[i], alpha);
        }
        while (clips_.size() > clipsBefore) {
            clips_.pop_back();
            device_.PopClip();
        }
    }

  private:
    bool InLayer(Graphic& g) const {
        if (layer_ == MaskLayer::All) return true;
        bool cutout = Mask::IsCutout(g.materialForRendering().get());
        return cutout == (layer_ == MaskLayer::Outside);
    }

    // A screen rectangle (origin bottom-left) as a clip in the current target.
    void PushClip(const Rect& screen) {
        Rect r{screen.x - offset_.x, targetHeight_ - screen.yMax() - offset_.y, screen.w, screen.h};
        clips_.push_back(r);
        device_.PushClip(r);
    }

    // The mask's own graphics as usual, then its subtree drawn off screen twice (what shows inside the
    // shape, what shows outside it) and combined with the shape's coverage.
    void DrawMasked(GameObject& o, Mask& mask, float alpha) {
        Graphic* shape = mask.graphic();
        for (size_t i = 0; i < o.components().size(); ++i) {
            auto* g = dynamic_cast<Graphic*>(o.components()[i].get());
            if (g && g->enabled() && (g != shape || mask.showMaskGraphic)) Draw(*g, alpha);
        }
        Rect area = SubtreeArea(o);
        if (area.w <= 0 || area.h <= 0) return;
        int w = static_cast<int>(area.w), h = static_cast<int>(area.h);
        Vec2 origin{area.x + offset_.x, area.y + offset_.y};
        std::shared_ptr<RenderTexture> previous = device_.target();
        auto scratch = RenderTexture::Create(w, h);
        auto pass = [&](MaskLayer layer) {
            device_.SetTarget(scratch);
            device_.Clear(Color::Clear());
            CanvasDraw sub(device_, targetHeight_, origin, layer);
            if (layer == MaskLayer::All)
                sub.Draw(*shape, 1.f);
            else
                for (size_t i = 0; i < o.children().size(); ++i) sub.Visit(*o.children()[i], alpha);
            return scratch->ReadBack();
        };
        Image coverage = pass(MaskLayer::All);
        Image inside = pass(MaskLayer::Inside);
        Image outside = pass(MaskLayer::Outside);
        device_.SetTarget(previous);
        for (const Rect& c : clips_) device_.PushClip(c);
        if (coverage.empty() || inside.empty() || outside.empty()) return;

        Image combined(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float m = coverage.GetPixel(x, y).a / 255.f;
                Color in = Unpremultiply(inside.GetPixel(x, y)).ToColor();
                Color out = Unpremultiply(outside.GetPixel(x, y)).ToColor();
                in.a *= m;
                out.a *= 1 - m;
                float a = in.a + out.a * (1 - in.a);
                if (a <= 0) continue;
                auto mix = [&](float ci, float co) { return (ci * in.a + co * out.a * (1 - in.a)) / a; };
                combined.SetPixel(x, y,
                                  Rgba8::From({mix(in.r, out.r), mix(in.g, out.g), mix(in.b, out.b), a}));
            }
        auto texture = std::make_shared<Texture>(std::move(combined));
        texture->SetFilter(FilterMode::Point);
        device_.DrawQuad(texture.get(), area);
    }

    // Whole pixels of the current target that the subtree's graphics may cover, within the clip.
    Rect SubtreeArea(GameObject& o) const {
        Rect bounds;
        bool any = false;
        std::vector<GameObject*> stack{&o};
        while (!stack.empty()) {
            GameObject* cur = stack.back();
            stack.pop_back();
            if (!cur->activeSelf()) continue;
            if (cur != &o)
                for (Graphic* g : cur->GetComponents<Graphic>())
                    if (RectTransform* rt = g->rectTransform(); rt && g->enabled()) {
                        Rect b = rt->ScreenBounds();
                        if (!any) bounds = b;
                        float x0 = std::min(bounds.x, b.x), y0 = std::min(bounds.y, b.y);
                        float x1 = std::max(bounds.xMax(), b.xMax()), y1 = std::max(bounds.yMax(), b.yMax());
                        bounds = {x0, y0, x1 - x0, y1 - y0};
                        any = true;
                    }
            for (const auto& ch : cur->children()) stack.push_back(ch.get());
        }
        if (!any) return {};
        PixelSize size = device_.TargetSize();
        Rect target{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
        Rect r{bounds.x - offset_.x, targetHeight_ - bounds.yMax() - offset_.y, bounds.w, bounds.h};
        r = Rect::Intersect(r, target);
        if (!clips_.empty()) r = Rect::Intersect(r, clips_.back());
        float x0 = std::floor(r.x), y0 = std::floor(r.y);
        return {x0, y0, std::ceil(r.xMax()) - x0, std::ceil(r.yMax()) - y0};
    }

    void Draw(Graphic& g, float alpha) {
        const UiMesh& mesh = g.mesh();
        if (mesh.indices.empty()) return;
        std::shared_ptr<TextureBase> base = g.mainTexture();
        std::shared_ptr<Material> material = g.materialForRendering();
        Color tint = g.tint() * Color{1, 1, 1, alpha};
        if (tint.a <= 0) return;
        const TextureBase* texture = base.get();
        BlendMode blend = BlendMode::Alpha;
        Rect uv{0, 0, 1, 1};
        std::shared_ptr<Texture> shadedTexture;
        if (material) {
            // The material's mode and properties apply to CPU textures; a render target takes its tint
            // and blend only.
            auto cpu = std::dynamic_pointer_cast<Texture>(base);
            ShadedDraw shaded = ShadeForDraw(material.get(), cpu, uv, tint);
            if (!shaded.visible) return;
            tint = shaded.tint;
            blend = shaded.blend;
            if (cpu || !base) {
                shadedTexture = shaded.texture;
                texture = shadedTexture.get();
                uv = shaded.uv;
            }
        }
        Affine2 m = g.transform().LocalToWorld();
        // Screen y runs up, the device's down.
        Affine2 toDevice{m.a, -m.b, m.c, -m.d, m.tx - offset_.x, targetHeight_ - m.ty - offset_.y};
        if (DrawAsQuads(mesh, toDevice, texture, tint, uv, blend)) return;
        vertices_.clear();
        vertices_.reserve(mesh.vertices.size());
        for (const UiVertex& v : mesh.vertices)
            vertices_.push_back(
                {toDevice.Apply(v.position), v.color * tint, {uv.x + v.uv.x * uv.w, uv.y + v.uv.y * uv.h}});
        device_.DrawGeometry(texture, vertices_, mesh.indices, blend);
    }

    // Unturned rectangles of one colour each, as images, slices and labels are made of: the device's quad
    // path trims each to the clip before scaling and copies where it can.
    bool DrawAsQuads(const UiMesh& mesh, const Affine2& m, const TextureBase* texture, const Color& tint,
                     const Rect& uv, BlendMode blend) {
        const auto& v = mesh.vertices;
        const auto& ix = mesh.indices;
        size_t quads = v.size() / 4;
        if (m.b != 0 || m.c != 0 || v.size() % 4 != 0 || ix.size() != quads * 6) return false;
        for (size_t q = 0; q < quads; ++q)
            if (!IsQuad(&v[q * 4], &ix[q * 6], static_cast<int>(q * 4))) return false;
        for (size_t q = 0; q < quads; ++q) {
            const UiVertex* w = &v[q * 4];
            Vec2 p0 = m.Apply(w[1].position), p1 = m.Apply(w[3].position);  // top-left, bottom-right
            float u0 = w[1].uv.x, u1 = w[3].uv.x, v0 = w[1].uv.y, v1 = w[3].uv.y;
            if (p1.x < p0.x) std::swap(p0.x, p1.x), std::swap(u0, u1);
            if (p1.y < p0.y) std::swap(p0.y, p1.y), std::swap(v0, v1);
            Color c = w[0].color * tint;
            // Invisible hit areas cost nothing; an opaque flat colour is a copy, much faster than a blend.
            if (c.a <= 0) continue;
            BlendMode mode = !texture && blend == BlendMode::Alpha && c.a >= 1 ? BlendMode::None : blend;
            Rect dst{p0.x, p0.y, p1.x - p0.x, p1.y - p0.y};
            Rect src{uv.x + u0 * uv.w, uv.y + v0 * uv.h, (u1 - u0) * uv.w, (v1 - v0) * uv.h};
            device_.DrawQuad(texture, dst, c, src, mode);
        }
        return true;
    }

    // Four vertices as UiMesh::AddQuad lays them out: bottom-left, top-left, top-right, bottom-right.
    static bool IsQuad(const UiVertex* v, const int* ix, int base) {
        const int expected[6] = {base, base + 1, base + 2, base + 2, base + 3, base};
        if (!std::equal(ix, ix + 6, expected)) return false;
        bool rectangle = v[0].position.x == v[1].position.x && v[1].position.y == v[2].position.y &&
                         v[2].position.x == v[3].position.x && v[3].position.y == v[0].position.y;
        bool oneColour = v[0].color == v[1].color && v[0].color == v[2].color && v[0].color == v[3].color;
        bool uvAligned = v[0].uv.x == v[1].uv.x && v[1].uv.y == v[2].uv.y && v[2].uv.x == v[3].uv.x &&
                         v[3].uv.y == v[0].uv.y;
        return rectangle && oneColour && uvAligned;
    }

    RenderDevice& device_;
    float targetHeight_;  // of the screen target the canvas draws on
    Vec2 offset_;
    MaskLayer layer_;
    std::vector<Rect> clips_;  // pushed so far, in the current target's coordinates
    std::vector<Vertex> vertices_;
};

}  // namespace

void UiRenderer::DrawAll(RenderDevice& device) {
    Canvas::UpdateAllLayouts();
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        GameObject& root = canvas->gameObject();
        if (canvas->overlay) device.BeginOverlay();
        float alpha = root.parent() ? CanvasGroup::AlphaOf(*root.parent()) : 1.f;
        CanvasDraw draw(device, static_cast<float>(device.TargetSize().height));
        draw.Visit(root, alpha);
    }
}

void UiRenderer::Retain() {
    HookState& s = hookState();
    if (s.users++ == 0)
        s.hook = Engine::AddStageHook(
            FrameStage::Render,
            [] {
                if (RenderDevice* device = RenderDevice::Current()) DrawAll(*device);
            },
            kRenderOrder);
}

void UiRenderer::Release() {
    HookState& s = hookState();
    if (s.users > 0 && --s.users == 0) {
        Engine::RemoveStageHook(s.hook);
        s.hook = 0;
    }
}

}  // namespace eng
