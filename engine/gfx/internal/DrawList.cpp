#include "engine/gfx/internal/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/gfx/RenderTexture.h"
#include "engine/gfx/TextureBase.h"

namespace eng {
namespace {

// The device keeps the pixels whose centres lie in the clip rectangle, rounded as it rounds.
PixelRect ClipPixels(const Rect& c) {
    return {static_cast<int>(std::lround(c.x)), static_cast<int>(std::lround(c.y)),
            static_cast<int>(std::lround(c.xMax())), static_cast<int>(std::lround(c.yMax()))};
}

struct Bounds {
    float x0, y0, x1, y1;
};

Bounds VertexBounds(std::span<const Vertex> vs) {
    Bounds b{vs[0].position.x, vs[0].position.y, vs[0].position.x, vs[0].position.y};
    for (const Vertex& v : vs) {
        b.x0 = std::min(b.x0, v.position.x), b.x1 = std::max(b.x1, v.position.x);
        b.y0 = std::min(b.y0, v.position.y), b.y1 = std::max(b.y1, v.position.y);
    }
    return b;
}

// Two triangles (0 1 2, 0 2 3) over the four corners of an axis-aligned rectangle, as DrawQuad makes.
bool IsAxisAlignedQuad(std::span<const Vertex> v, std::span<const int> ix) {
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    if (v.size() != 4 || ix.size() != 6 || !std::equal(ix.begin(), ix.end(), kQuad)) return false;
    Vec2 a = v[0].position, b = v[1].position, c = v[2].position, d = v[3].position;
    if (a.x == c.x || a.y == c.y) return false;
    auto is = [](Vec2 p, float x, float y) { return p.x == x && p.y == y; };
    return (is(b, c.x, a.y) && is(d, a.x, c.y)) || (is(b, a.x, c.y) && is(d, c.x, a.y));
}

bool SampledTargetRedrawn(const DrawCommand& c, const std::vector<uint64_t>& redrawn) {
    return c.textureVersion == 0 && c.textureId != 0 &&
           std::find(redrawn.begin(), redrawn.end(), c.textureId) != redrawn.end();
}

}  // namespace

PixelRect PixelRect::Intersect(const PixelRect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

PixelRect PixelRect::Union(const PixelRect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

long Damage::area() const {
    long total = 0;
    for (const PixelRect& r : areas) total += r.area();
    return total;
}

void Damage::Add(const PixelRect& rect) {
    if (rect.empty()) return;
    PixelRect r = rect;
    // Merged when their union draws hardly more than the two apart (their overlap drawn twice), a tenth
    // more for the cost of a part of its own.
    auto worthMerging = [](const PixelRect& a, const PixelRect& b) {
        return a.Union(b).area() * 10 <= (a.area() + b.area()) * 11;
    };
    for (size_t i = 0; i < areas.size();) {
        if (areas[i].Intersect(r).empty() || !worthMerging(areas[i], r)) {
            ++i;
            continue;
        }
        // Merged, the rectangle may now overlap one already passed: look again from the start.
        r = r.Union(areas[i]);
        areas.erase(areas.begin() + static_cast<long>(i));
        i = 0;
    }
    areas.push_back(r);
    if (areas.size() > kMaxAreas) {
        PixelRect all;
        for (const PixelRect& a : areas) all = all.Union(a);
        areas = {all};
    }
}

void DrawList::Reset() {
    commands_.clear();
    vertices_.clear();
    indices_.clear();
}

void DrawList::ReleaseResources() {
    for (DrawCommand& c : commands_) {
        c.texture.reset();
        c.target.reset();
    }
}

void DrawList::AddTarget(std::shared_ptr<RenderTexture> target) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Target;
    c.textureId = target ? target->id() : 0;
    if (target) c.targetSize = {target->width(), target->height()};
    c.target = std::move(target);
    commands_.push_back(std::move(c));
}

void DrawList::AddClear(const Color& color) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Clear;
    c.color = color;
    commands_.push_back(std::move(c));
}

void DrawList::AddClip(const Rect* clip) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Clip;
    c.clipped = clip != nullptr;
    if (clip) c.clip = *clip;
    commands_.push_back(std::move(c));
}

void DrawList::AddDraw(std::shared_ptr<const TextureBase> texture, std::span<const Vertex> vertices,
                       std::span<const int> indices, BlendMode blend) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Draw;
    c.blend = blend;
    if (texture) {
        c.textureId = texture->id();
        c.textureVersion = texture->contentVersion();
    }
    c.texture = std::move(texture);
    c.firstVertex = static_cast<uint32_t>(vertices_.size());
    c.vertexCount = static_cast<uint32_t>(vertices.size());
    c.firstIndex = static_cast<uint32_t>(indices_.size());
    c.indexCount = static_cast<uint32_t>(indices.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    commands_.push_back(std::move(c));
}

std::vector<DrawSegment> DrawList::Segments(size_t from, uint64_t firstTargetId) const {
    std::vector<DrawSegment> out;
    DrawSegment current{from, from, firstTargetId};
    for (size_t i = from; i < commands_.size(); ++i) {
        if (commands_[i].kind == DrawCommand::Kind::Target && i > current.begin) {
            current.end = i;
            out.push_back(current);
            current = {i, i, commands_[i].textureId};
        } else if (commands_[i].kind == DrawCommand::Kind::Target) {
            current.targetId = commands_[i].textureId;
        }
    }
    current.end = commands_.size();
    if (current.end > current.begin) out.push_back(current);
    return out;
}

bool DrawList::SameDrawing(const DrawSegment& a, const DrawList& other, const DrawSegment& b,
                           const std::vector<uint64_t>& redrawn) const {
    if (a.targetId != b.targetId || a.end - a.begin != b.end - b.begin) return false;
    for (size_t k = 0; k < a.end - a.begin; ++k) {
        const DrawCommand& x = commands_[a.begin + k];
        const DrawCommand& y = other.commands_[b.begin + k];
        if (x.kind != y.kind) return false;
        switch (x.kind) {
            case DrawCommand::Kind::Target:
                if (x.textureId != y.textureId) return false;
                break;
            case DrawCommand::Kind::Clear:
                if (!(x.color == y.color)) return false;
                break;
            case DrawCommand::Kind::Clip:
                if (x.clipped != y.clipped || (x.clipped && !(x.clip == y.clip))) return false;
                break;
            case DrawCommand::Kind::Draw: {
                if (!SameDraw(x, other, y, redrawn)) return false;
                break;
            }
        }
    }
    return true;
}

bool DrawList::SameDraw(const DrawCommand& x, const DrawList& other, const DrawCommand& y,
                        const std::vector<uint64_t>& redrawn) const {
    if (x.blend != y.blend || x.textureId != y.textureId || x.textureVersion != y.textureVersion ||
        x.vertexCount != y.vertexCount || x.indexCount != y.indexCount)
        return false;
    if (SampledTargetRedrawn(x, redrawn)) return false;
    return std::memcmp(vertices_.data() + x.firstVertex, other.vertices_.data() + y.firstVertex,
                       x.vertexCount * sizeof(Vertex)) == 0 &&
           std::memcmp(indices_.data() + x.firstIndex, other.indices_.data() + y.firstIndex,
                       x.indexCount * sizeof(int)) == 0;
}

std::vector<PixelRect> DrawList::ClipsAt(const DrawSegment& segment, PixelSize targetSize) const {
    PixelRect target{0, 0, targetSize.width, targetSize.height};
    std::vector<PixelRect> clipAt(segment.end - segment.begin, target);
    PixelRect clip = target;
    for (size_t k = 0; k < clipAt.size(); ++k) {
        const DrawCommand& c = commands_[segment.begin + k];
        if (c.kind == DrawCommand::Kind::Target) clip = target;
        if (c.kind == DrawCommand::Kind::Clip)
            clip = c.clipped ? ClipPixels(c.clip).Intersect(target) : target;
        clipAt[k] = clip;
    }
    return clipAt;
}

bool DrawList::WholePixelRect(const DrawCommand& c, PixelRect* rect) const {
    if (c.kind != DrawCommand::Kind::Draw || c.vertexCount == 0) return false;
    auto vs = Vertices(c);
    if (!IsAxisAlignedQuad(vs, Indices(c)) ||
        !(vs[0].color == vs[1].color && vs[0].color == vs[2].color && vs[0].color == vs[3].color))
        return false;
    Bounds b = VertexBounds(vs);
    auto whole = [](float v) { return v == std::floor(v) && std::abs(v) < (1 << 20); };
    if (!whole(b.x0) || !whole(b.y0) || !whole(b.x1) || !whole(b.y1)) return false;
    *rect = {static_cast<int>(b.x0), static_cast<int>(b.y0), static_cast<int>(b.x1), static_cast<int>(b.y1)};
    return true;
}

PixelRect DrawList::Reach(const DrawCommand& c, const PixelRect& clip) const {
    if (c.vertexCount == 0) return {};
    if (PixelRect exact; WholePixelRect(c, &exact)) return exact.Intersect(clip);
    Bounds b = VertexBounds(Vertices(c));
    return PixelRect{static_cast<int>(std::floor(b.x0)) - 1, static_cast<int>(std::floor(b.y0)) - 1,
                     static_cast<int>(std::ceil(b.x1)) + 1, static_cast<int>(std::ceil(b.y1)) + 1}
        .Intersect(clip);
}

Damage DrawList::DamageAgainst(const DrawSegment& a, const std::vector<bool>& hiddenA, const DrawList& other,
                               const DrawSegment& b, const std::vector<bool>& hiddenB,
                               const std::vector<uint64_t>& redrawn, PixelSize targetSize) const {
    Damage damage;
    if (a.targetId != b.targetId || a.end - a.begin != b.end - b.begin) return {true, {}};
    std::vector<PixelRect> clipsA = ClipsAt(a, targetSize), clipsB = other.ClipsAt(b, targetSize);
    for (size_t k = 0; k < a.end - a.begin; ++k) {
        const DrawCommand& x = commands_[a.begin + k];
        const DrawCommand& y = other.commands_[b.begin + k];
        if (x.kind != y.kind) return {true, {}};
        switch (x.kind) {
            case DrawCommand::Kind::Target:
                if (x.textureId != y.textureId) return {true, {}};
                break;
            case DrawCommand::Kind::Clear:
                if (!(x.color == y.color)) return {true, {}};
                break;
            case DrawCommand::Kind::Clip:
                if (x.clipped != y.clipped || (x.clipped && !(x.clip == y.clip))) return {true, {}};
                break;
            case DrawCommand::Kind::Draw:
                if (SameDraw(x, other, y, redrawn)) break;
                if (!hiddenA[k]) damage.Add(Reach(x, clipsA[k]));
                if (!hiddenB[k]) damage.Add(other.Reach(y, clipsB[k]));
                break;
        }
    }
    return damage;
}

bool DrawList::Prescalable(const DrawCommand& c, PixelRect* area) const {
    if (!c.texture || c.textureVersion == 0) return false;
    // Blended, a smooth stretch is made whole first and then blended (so the two steps give the same
    // pixels); a blocky one is not.
    if (c.blend != BlendMode::None && c.texture->filter() != FilterMode::Linear) return false;
    auto vs = Vertices(c);
    if (!IsAxisAlignedQuad(vs, Indices(c))) return false;
    if (!(vs[0].color == vs[1].color && vs[0].color == vs[2].color && vs[0].color == vs[3].color))
        return false;
    Bounds b = VertexBounds(vs);
    auto whole = [](float v) { return v == std::floor(v) && std::abs(v) < (1 << 15); };
    if (!whole(b.x0) || !whole(b.y0) || !whole(b.x1) || !whole(b.y1)) return false;
    float du = std::abs(vs[2].uv.x - vs[0].uv.x) * static_cast<float>(c.texture->width());
    float dv = std::abs(vs[2].uv.y - vs[0].uv.y) * static_cast<float>(c.texture->height());
    if (du == b.x1 - b.x0 && dv == b.y1 - b.y0) return false;  // a copy already
    // The whole picture only: a part of one is cut from it in whole texels, which stretches differently.
    float u0 = std::min(vs[0].uv.x, vs[2].uv.x), u1 = std::max(vs[0].uv.x, vs[2].uv.x);
    float v0 = std::min(vs[0].uv.y, vs[2].uv.y), v1 = std::max(vs[0].uv.y, vs[2].uv.y);
    if (u0 != 0 || v0 != 0 || u1 != 1 || v1 != 1) return false;
    if (area)
        *area = {static_cast<int>(b.x0), static_cast<int>(b.y0), static_cast<int>(b.x1),
                 static_cast<int>(b.y1)};
    return true;
}

bool DrawList::ClipsExactly(const DrawCommand& c) const {
    if (Prescalable(c)) return true;
    if (c.textureId == 0) {
        // A flat rectangle; triangles shade from where they start, which a clip moves.
        auto vs = Vertices(c);
        return IsAxisAlignedQuad(vs, Indices(c)) && vs[0].color == vs[1].color &&
               vs[0].color == vs[2].color && vs[0].color == vs[3].color;
    }
    if (!c.texture || !IsAxisAlignedQuad(Vertices(c), Indices(c))) return false;
    auto vs = Vertices(c);
    Bounds b = VertexBounds(vs);
    float du = std::abs(vs[2].uv.x - vs[0].uv.x) * static_cast<float>(c.texture->width());
    float dv = std::abs(vs[2].uv.y - vs[0].uv.y) * static_cast<float>(c.texture->height());
    auto whole = [](float v) { return v == std::floor(v); };
    return whole(b.x0) && whole(b.y0) && whole(b.x1) && whole(b.y1) && du == b.x1 - b.x0 && dv == b.y1 - b.y0;
}

std::vector<bool> DrawList::Hidden(const DrawSegment& segment, PixelSize targetSize,
                                   const PixelRect* within) const {
    return HiddenInOrder({segment}, targetSize, within)[0];
}

std::vector<std::vector<bool>> DrawList::HiddenInOrder(const std::vector<DrawSegment>& segments,
                                                       PixelSize targetSize, const PixelRect* within) const {
    std::vector<std::vector<bool>> out(segments.size());
    // Walking back: what later opaque rectangles cover, in this run and the later ones (what is drawn
    // into other targets between them leaves this one alone). A few of the largest are enough.
    std::vector<PixelRect> covers;
    bool cleared = false;
    const PixelRect target{0, 0, targetSize.width, targetSize.height};
    for (size_t s = segments.size(); s-- > 0;) {
        const DrawSegment& segment = segments[s];
        size_t n = segment.end - segment.begin;
        std::vector<bool>& hidden = out[s];
        hidden.assign(n, false);
        std::vector<PixelRect> clipAt = ClipsAt(segment, targetSize);
        HideCovered(segment, clipAt, target, within, covers, cleared, hidden);
    }
    return out;
}

void DrawList::HideCovered(const DrawSegment& segment, const std::vector<PixelRect>& clipAt,
                           const PixelRect& target, const PixelRect* within, std::vector<PixelRect>& covers,
                           bool& cleared, std::vector<bool>& hidden) const {
    constexpr size_t kMaxCovers = 8;
    for (size_t k = segment.end - segment.begin; k-- > 0;) {
        const DrawCommand& c = commands_[segment.begin + k];
        if (c.kind == DrawCommand::Kind::Clear) {
            // A clear fills the whole target (the part being redrawn, with `within`).
            PixelRect all = within ? target.Intersect(*within) : target;
            if (cleared || std::any_of(covers.begin(), covers.end(),
                                       [&](const PixelRect& r) { return r.Contains(all); }))
                hidden[k] = true;
            cleared = true;
            continue;
        }
        if (c.kind != DrawCommand::Kind::Draw || c.vertexCount == 0) continue;
        // Generous: a pixel beyond the geometry on every side, whatever the rasteriser's rounding.
        PixelRect reach = Reach(c, clipAt[k]);
        if (within) reach = reach.Intersect(*within);
        if (cleared || reach.empty() || std::any_of(covers.begin(), covers.end(), [&](const PixelRect& r) {
                return r.Contains(reach);
            })) {
            hidden[k] = true;
            continue;
        }
        PixelRect cover;
        if (!CoverOf(c, clipAt[k], target, &cover)) continue;
        covers.push_back(cover);
        if (covers.size() > kMaxCovers) {
            auto smallest =
                std::min_element(covers.begin(), covers.end(),
                                 [](const PixelRect& x, const PixelRect& y) { return x.area() < y.area(); });
            covers.erase(smallest);
        }
    }
}

bool DrawList::CoverOf(const DrawCommand& c, const PixelRect& clip, const PixelRect& target,
                       PixelRect* cover) const {
    if (c.kind != DrawCommand::Kind::Draw || c.vertexCount == 0 || c.blend != BlendMode::None) return false;
    auto vs = Vertices(c);
    if (!IsAxisAlignedQuad(vs, Indices(c))) return false;
    Bounds b = VertexBounds(vs);
    // Sparing: only the pixels well inside the rectangle count as overwritten, unless it is one of
    // whole pixels that the device fills exactly, or it reaches past every edge of the target (a view's
    // picture zoomed in), which covers the whole target however it rounds.
    bool oneColour = vs[0].color == vs[1].color && vs[0].color == vs[2].color && vs[0].color == vs[3].color;
    bool overAll = oneColour && b.x0 <= 0 && b.y0 <= 0 && b.x1 >= static_cast<float>(target.x1) &&
                   b.y1 >= static_cast<float>(target.y1);
    if (overAll)
        *cover = target;
    else if (!WholePixelRect(c, cover))
        *cover = {static_cast<int>(std::ceil(b.x0)) + 1, static_cast<int>(std::ceil(b.y0)) + 1,
                  static_cast<int>(std::floor(b.x1)) - 1, static_cast<int>(std::floor(b.y1)) - 1};
    *cover = cover->Intersect(clip);
    return !cover->empty();
}

PixelRect DrawList::Uncovered(const std::vector<DrawSegment>& segments, size_t from,
                              PixelSize targetSize) const {
    const PixelRect target{0, 0, targetSize.width, targetSize.height};
    std::vector<PixelRect> covers;
    for (const DrawSegment& segment : segments) {
        if (segment.end <= from) continue;
        std::vector<PixelRect> clipAt = ClipsAt(segment, targetSize);
        for (size_t k = std::max(from, segment.begin); k < segment.end; ++k) {
            const DrawCommand& c = commands_[k];
            if (c.kind == DrawCommand::Kind::Clear) return {};
            if (PixelRect cover; CoverOf(c, clipAt[k - segment.begin], target, &cover))
                covers.push_back(cover);
        }
    }
    if (target.empty()) return {};
    // Row by row, how far the covers reach in from the left and from the right edge without a gap; a
    // cover that starts inside what others reach counts once they are known, hence the passes.
    const size_t rows = static_cast<size_t>(target.y1);
    std::vector<int> left(rows, target.x0), right(rows, target.x1);
    for (bool changed = true; changed;) {
        changed = false;
        for (const PixelRect& c : covers)
            for (int y = c.y0; y < c.y1; ++y) {
                int& l = left[static_cast<size_t>(y)];
                int& r = right[static_cast<size_t>(y)];
                if (c.x0 <= l && c.x1 > l) l = c.x1, changed = true;
                if (c.x1 >= r && c.x0 < r) r = c.x0, changed = true;
            }
    }
    PixelRect open{target.x1, target.y1, target.x0, target.y0};
    for (int y = target.y0; y < target.y1; ++y) {
        int l = left[static_cast<size_t>(y)], r = right[static_cast<size_t>(y)];
        if (l >= r) continue;  // the whole row is covered
        open = {std::min(open.x0, l), std::min(open.y0, y), std::max(open.x1, r), std::max(open.y1, y + 1)};
    }
    return open.empty() ? PixelRect{} : open;
}

}  // namespace eng
