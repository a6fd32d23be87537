#include "engine/ui/UiRenderer.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/RenderDevice.h"
#include "engine/gfx/Texture.h"
#include "engine/render/MaterialShading.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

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

// One canvas tree, drawn depth-first.
class CanvasDraw {
  public:
    explicit CanvasDraw(RenderDevice& device) : device_(device) {
        targetHeight_ = static_cast<float>(device.TargetSize().height);
    }

    void Visit(GameObject& o, float alpha) {
        if (!o.activeSelf() || o.destroyRequested()) return;
        for (CanvasGroup* g : o.GetComponents<CanvasGroup>())
            if (g->enabled()) alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
        int pushed = 0;
        for (RectMask* m : o.GetComponents<RectMask>()) {
            if (!m->enabled()) continue;
            Rect r = m->ScreenClipRect();
            device_.PushClip({r.x, targetHeight_ - r.yMax(), r.w, r.h});
            ++pushed;
        }
        if (alpha > 0) {
            for (size_t i = 0; i < o.components().size(); ++i) {
                auto* g = dynamic_cast<Graphic*>(o.components()[i].get());
                if (g && g->enabled()) Draw(*g, alpha);
            }
            for (size_t i = 0; i < o.children().size(); ++i) Visit(*o.children()[i], alpha);
        }
        while (pushed-- > 0) device_.PopClip();
    }

  private:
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
        Affine2 toDevice{m.a, -m.b, m.c, -m.d, m.tx, targetHeight_ - m.ty};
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
    float targetHeight_ = 0;
    std::vector<Vertex> vertices_;
};

}  // namespace

void UiRenderer::DrawAll(RenderDevice& device) {
    Canvas::UpdateAllLayouts();
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        GameObject& root = canvas->gameObject();
        float alpha = root.parent() ? CanvasGroup::AlphaOf(*root.parent()) : 1.f;
        CanvasDraw draw(device);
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
