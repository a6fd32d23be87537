#pragma once
// One frame's drawing as the render device recorded it, before any pixel is touched: target switches,
// clears, clip changes and draws. Kept so that the device can tell what changed since the frame before
// (an unchanged screen is neither drawn nor presented, an unchanged render texture keeps its pixels) and
// what cannot be seen (a draw that a later opaque rectangle or clear covers completely is left out).
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/gfx/DrawTypes.h"

namespace eng {

class TextureBase;
class RenderTexture;

// Whole pixels, half-open: [x0, x1) x [y0, y1).
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long area() const { return empty() ? 0 : static_cast<long>(x1 - x0) * (y1 - y0); }
    bool Contains(const PixelRect& o) const { return o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1; }
    PixelRect Intersect(const PixelRect& o) const;
    PixelRect Union(const PixelRect& o) const;
};

// What changed on a target between two frames drawn alike command for command.
struct Damage {
    // A few separate rectangles: two pictures changing far apart are redrawn without what lies between.
    static constexpr size_t kMaxAreas = 4;

    bool whole = false;  // something that touches everything changed (a clear, a clip, the order)
    // Else: the pixels that may differ. Rectangles that overlap are one, unless their union is larger than
    // the two together (a change at the top of the screen and one at the bottom, both reaching a picture
    // between them): each part is drawn afresh from the screen's clear up, so a pixel drawn in two parts
    // comes out the same.
    std::vector<PixelRect> areas;

    bool empty() const { return !whole && areas.empty(); }
    // The pixels to draw again, those in two parts counted twice.
    long area() const;
    // Takes `r` in; rectangles it overlaps become one with it where that draws hardly more than the two
    // apart (and beyond kMaxAreas, all become one).
    void Add(const PixelRect& r);
};

struct DrawCommand {
    enum class Kind : uint8_t { Target, Clear, Clip, Draw };
    Kind kind = Kind::Draw;
    BlendMode blend = BlendMode::Alpha;
    bool clipped = false;  // Clip: a clip rectangle is set (else none)
    Rect clip;             // Clip: in target pixels
    Color color;           // Clear
    // Target: the render texture drawn into from here on (null: the screen), and its size.
    std::shared_ptr<RenderTexture> target;
    PixelSize targetSize;
    // Draw: what is sampled (null: vertex colours only), and which picture it held.
    std::shared_ptr<const TextureBase> texture;
    uint64_t textureId = 0;
    uint64_t textureVersion = 0;
    uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
};

// A run of commands that draw into one target.
struct DrawSegment {
    size_t begin = 0, end = 0;  // command indices
    uint64_t targetId = 0;      // 0: the screen
};

class DrawList {
  public:
    void Reset();
    // Lets go of the textures and targets once drawn: comparing with the next frame needs their ids only,
    // and a scene's pictures must not outlive it by a frame.
    void ReleaseResources();
    bool empty() const { return commands_.empty(); }
    size_t size() const { return commands_.size(); }
    const DrawCommand& operator[](size_t i) const { return commands_[i]; }

    void AddTarget(std::shared_ptr<RenderTexture> target);
    void AddClear(const Color& color);
    void AddClip(const Rect* clip);
    void AddDraw(std::shared_ptr<const TextureBase> texture, std::span<const Vertex> vertices,
                 std::span<const int> indices, BlendMode blend);

    std::span<const Vertex> Vertices(const DrawCommand& c) const {
        return {vertices_.data() + c.firstVertex, c.vertexCount};
    }
    std::span<const int> Indices(const DrawCommand& c) const {
        return {indices_.data() + c.firstIndex, c.indexCount};
    }

    // Commands from `from` on, split where the target changes; `first` is the target in force at `from`.
    std::vector<DrawSegment> Segments(size_t from, uint64_t firstTargetId) const;

    // Whether segment `a` of this list draws exactly what segment `b` of `other` drew. Draws that sample
    // a render texture listed in `redrawn` differ (its pixels changed this frame).
    bool SameDrawing(const DrawSegment& a, const DrawList& other, const DrawSegment& b,
                     const std::vector<uint64_t>& redrawn) const;

    // Where segment `a` of this list and segment `b` of `other` may draw different pixels, given which
    // commands of each are hidden.
    Damage DamageAgainst(const DrawSegment& a, const std::vector<bool>& hiddenA, const DrawList& other,
                         const DrawSegment& b, const std::vector<bool>& hiddenB,
                         const std::vector<uint64_t>& redrawn, PixelSize targetSize) const;
    // The pixels a draw may touch: its geometry with a pixel to spare (exactly its rectangle when it is
    // one of whole pixels in one colour, which the device fills exactly), within `clip`.
    PixelRect Reach(const DrawCommand& draw, const PixelRect& clip) const;

    // Whether a clip cuts the draw's pixels without changing them: flat colour, a picture copied one
    // texel to a pixel on whole pixels, or one the device stretches once ahead (see Prescalable).
    bool ClipsExactly(const DrawCommand& draw) const;
    // A picture stretched over whole pixels (a background, a shadow): the device stretches it once into
    // a texture of that size and then copies it (blends it, when it is translucent) texel for pixel, as
    // it would stretch it in one draw. Its pixels in `area`.
    bool Prescalable(const DrawCommand& draw, PixelRect* area = nullptr) const;

    // For each command of the segment, whether it can be left out: a draw whose pixels a later opaque
    // rectangle (a copy, no blending) or clear of the same segment overwrites completely. With `within`,
    // only the draw's pixels inside that rectangle count (the part of the screen being redrawn).
    std::vector<bool> Hidden(const DrawSegment& segment, PixelSize targetSize,
                             const PixelRect* within = nullptr) const;
    // The same for several runs into one target, in drawing order: what a later run covers hides draws
    // and clears of the earlier ones too (the screen's clear before the cameras, say).
    std::vector<std::vector<bool>> HiddenInOrder(const std::vector<DrawSegment>& segments,
                                                 PixelSize targetSize,
                                                 const PixelRect* within = nullptr) const;

    // The smallest rectangle of the target outside which every pixel is overwritten, whatever it held, by
    // an opaque rectangle or a clear of these runs from command `from` on (empty when nothing is left).
    PixelRect Uncovered(const std::vector<DrawSegment>& segments, size_t from, PixelSize targetSize) const;

  private:
    // The pixels an opaque rectangle overwrites for sure, within `clip`; false for a draw that blends.
    bool CoverOf(const DrawCommand& draw, const PixelRect& clip, const PixelRect& target,
                 PixelRect* cover) const;
    // An axis-aligned rectangle of whole pixels in one colour: the device touches exactly its pixels.
    bool WholePixelRect(const DrawCommand& draw, PixelRect* rect) const;
    // One run of HiddenInOrder, walked back with what the later runs covered.
    void HideCovered(const DrawSegment& segment, const std::vector<PixelRect>& clipAt,
                     const PixelRect& target, const PixelRect* within, std::vector<PixelRect>& covers,
                     bool& cleared, std::vector<bool>& hidden) const;
    bool SameDraw(const DrawCommand& x, const DrawList& other, const DrawCommand& y,
                  const std::vector<uint64_t>& redrawn) const;
    std::vector<PixelRect> ClipsAt(const DrawSegment& segment, PixelSize targetSize) const;

    std::vector<DrawCommand> commands_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace eng
