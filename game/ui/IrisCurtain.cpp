#include "game/ui/IrisCurtain.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace {

using eng::Rect;
using eng::Vec2;

constexpr float kHalfRoot2 = std::numbers::sqrt2_v<float> / 2;
// The whole ring beyond the rim is this many pixels tall at the top and bottom (wider at the sides):
// the opaque bands step no farther from the rim than that.
constexpr float kRingPixels = 6;

// The ellipse of a level around the centre of `b`: level 1 runs through the corners.
struct Ellipse {
    Vec2 centre;
    float a = 0, b = 0;  // half axes in pixels
    Ellipse(const Rect& bounds, float level)
        : centre(bounds.center()), a(level * bounds.w * kHalfRoot2), b(level * bounds.h * kHalfRoot2) {}
    // Half the width of the ellipse at a height `v` from its centre; negative above or below it.
    float HalfWidthAt(float v) const {
        return v >= b || b <= 0 ? -1.f : a * std::sqrt(1 - (v / b) * (v / b));
    }
    Vec2 At(float angle) const { return {centre.x + a * std::cos(angle), centre.y + b * std::sin(angle)}; }
};

// `spare` pixels more: the ring is drawn beyond where the bands may step, so that no pixel the bands
// leave lies on the ring's outer edge, where its triangles may leave it out.
float RingLevel(const IrisShape& s, float spare = 0) {
    return s.outer + (kRingPixels + spare) / (s.bounds.h * kHalfRoot2);
}

// Adds a band of whole screen pixels [x0, x1) x [y0, y1) (y up) within the whole-pixel bounds `b`; edges
// on the bounds' edges run past them, where the screen cuts them off.
void AddBand(eng::UiMesh& mesh, const eng::Affine2& toLocal, const Rect& b, float x0, float y0, float x1,
             float y1, const eng::Color& colour) {
    constexpr float kPast = 2;
    x0 = x0 <= b.x ? b.x - kPast : x0;
    x1 = x1 >= b.xMax() ? b.xMax() + kPast : x1;
    y0 = y0 <= b.y ? b.y - kPast : y0;
    y1 = y1 >= b.yMax() ? b.yMax() + kPast : y1;
    Vec2 p = toLocal.Apply({x0, y0}), q = toLocal.Apply({x1, y1});
    mesh.AddQuad({std::min(p.x, q.x), std::min(p.y, q.y), std::abs(q.x - p.x), std::abs(q.y - p.y)}, colour);
}

// The nearest and the farthest a band of rows [y0, y1) comes to the centre's height.
struct RowReach {
    float nearest, farthest;
};
RowReach Reach(float y0, float y1, float centreY) {
    float d0 = std::abs(y0 - centreY), d1 = std::abs(y1 - centreY);
    return {y0 <= centreY && centreY <= y1 ? 0.f : std::min(d0, d1), std::max(d0, d1)};
}

}  // namespace

IrisShape IrisCurtain::shape() const {
    IrisShape s;
    if (eng::RectTransform* rt = rectTransform()) s.bounds = rt->ScreenBounds();
    const eng::Material* m = material.get();
    float completion = eng::Clamp01(m ? m->GetFloat("_Completion", 0.f) : 0.f);
    float softness = std::max(0.001f, m ? m->GetFloat("_Softness", 0.1f) : 0.1f);
    // The rim passes levels from just beyond the corners to just before the centre, or back.
    s.inner = closing ? 1 - completion * (1 + softness) : completion * (1 + softness) - softness;
    s.outer = s.inner + softness;
    return s;
}

bool IrisCurtain::MeshInputsChanged() {
    return shape() != built_;
}

void IrisCurtain::OnPopulateMesh(eng::UiMesh& mesh) {
    built_ = shape();
    const IrisShape& s = built_;
    if (s.empty()) return;
    const eng::Affine2 toLocal = transform().WorldToLocal();
    // Whole pixels: a canvas scaled to the screen may end a fraction of a pixel short of its edge.
    const float left0 = std::floor(s.bounds.x), bottom0 = std::floor(s.bounds.y);
    const Rect b{left0, bottom0, std::ceil(s.bounds.xMax()) - left0, std::ceil(s.bounds.yMax()) - bottom0};
    if (s.full()) {
        AddBand(mesh, toLocal, b, b.x, b.y, b.xMax(), b.yMax(), color);
        return;
    }
    const Ellipse rim(s.bounds, s.outer);
    // The polygon IrisRim draws lies inside its ellipse by a chord's depth at most.
    const Ellipse ring(s.bounds, RingLevel(s) * std::cos(std::numbers::pi_v<float> / IrisRim::kSegments));
    const float cy = rim.centre.y, top = b.yMax();
    auto wholeRow = [&](float y0, float y1) { return rim.HalfWidthAt(Reach(y0, y1, cy).nearest) < 0; };
    // A band's rectangles start a pixel beyond the rim, on whole pixels, and their inner corners must
    // stay inside the ring for every row of the band.
    auto edges = [&](float y0, float y1, float& left, float& right) {
        RowReach r = Reach(y0, y1, cy);
        float half = rim.HalfWidthAt(r.nearest);
        left = std::floor(rim.centre.x - half - 1);
        right = std::ceil(rim.centre.x + half + 1);
        float allowed = ring.HalfWidthAt(r.farthest);
        return std::max(rim.centre.x - left, right - rim.centre.x) <= allowed;
    };
    for (float y = b.y; y < top;) {
        float end = std::min(y + 1, top);
        if (wholeRow(y, end)) {
            while (end < top && wholeRow(end, std::min(end + 1, top))) end = std::min(end + 1, top);
            AddBand(mesh, toLocal, b, b.x, y, b.xMax(), end, color);
            y = end;
            continue;
        }
        float left = 0, right = 0;
        edges(y, end, left, right);  // a single row is always kept, whatever it strays
        for (float next = std::min(end + 1, top); end < top && !wholeRow(end, next);
             next = std::min(end + 1, top)) {
            float l = 0, r = 0;
            if (!edges(y, next, l, r)) break;
            left = l, right = r, end = next;
        }
        if (left > b.x) AddBand(mesh, toLocal, b, b.x, y, left, end, color);
        if (right < b.xMax()) AddBand(mesh, toLocal, b, right, y, b.xMax(), end, color);
        y = end;
    }
}

bool IrisRim::MeshInputsChanged() {
    const IrisCurtain* c = curtain.get();
    return (c ? c->shape() : IrisShape{}) != built_;
}

void IrisRim::OnPopulateMesh(eng::UiMesh& mesh) {
    const IrisCurtain* c = curtain.get();
    built_ = c ? c->shape() : IrisShape{};
    const IrisShape& s = built_;
    if (!c || s.empty() || s.full()) return;
    const eng::Affine2 toLocal = transform().WorldToLocal();
    eng::Color clear = color;
    clear.a = 0;
    auto vertex = [&](Vec2 world, const eng::Color& colour) {
        return mesh.AddVertex({toLocal.Apply(world), colour, {}});
    };
    const Ellipse outer(s.bounds, s.outer), ring(s.bounds, RingLevel(s, 2));
    const float step = 2 * std::numbers::pi_v<float> / kSegments;
    // The rim: from nothing at the inner level to whole at the outer one; when the inner level is past
    // the centre, a fan from the centre's share of the curtain.
    int centre = -1;
    if (s.inner <= 0) {
        eng::Color middle = color;
        middle.a *= std::min(1.f, -s.inner / (s.outer - s.inner));
        centre = vertex(outer.centre, middle);
    }
    const Ellipse inner(s.bounds, std::max(0.f, s.inner));
    int first = static_cast<int>(mesh.vertices.size());
    for (int k = 0; k < kSegments; ++k) {
        float angle = step * static_cast<float>(k);
        if (centre < 0) vertex(inner.At(angle), clear);
        vertex(outer.At(angle), color);
        vertex(ring.At(angle), color);
    }
    const int stride = centre < 0 ? 3 : 2;
    for (int k = 0; k < kSegments; ++k) {
        int here = first + k * stride, next = first + (k + 1) % kSegments * stride;
        int o0 = centre < 0 ? here + 1 : here, o1 = centre < 0 ? next + 1 : next;
        if (centre < 0) {
            mesh.AddTriangle(here, o0, o1);
            mesh.AddTriangle(o1, next, here);
        } else {
            mesh.AddTriangle(centre, o0, o1);
        }
        mesh.AddTriangle(o0, o0 + 1, o1 + 1);
        mesh.AddTriangle(o1 + 1, o1, o0);
    }
}
