/*
 * Each drawing function returns a Drawing whose lambda holds the parameters by value and paints a
 * new image when called. Most shapes start as a distance field, which Edge turns into coverage and
 * Paint blends in a colour over the image, so layers must be painted back to front. SoftShadow
 * gives Paint a coverage of its own, while Glow and VerticalGradient set their pixels directly.
 */
#include "game/ui/Shapes.h"

#include <algorithm>
#include <cmath>

namespace ui_kit {
namespace {

using eng::Color;
using eng::Vec2;

// Shapes are functions of a pixel centre: a coverage (0..1) or a signed distance in pixels (negative
// inside). They are plain lambdas, so that the painter's loop inlines them: the kit's shapes are drawn
// at start, where every pixel's cost counts.
template <class Field>
auto Edge(Field field) {
    // The ramp is one pixel wide and centred on the shape's edge: a distance of -0.5 or less gives
    // 1, 0 gives 0.5, and 0.5 or more gives 0.
    return [=](Vec2 p) { return std::clamp(0.5f - field(p), 0.f, 1.f); };
}

// Paints `color` over the image where the shape covers it, blending over what is there. Most pixels of a
// shape are wholly inside it or wholly outside: the result of the last pixel is kept for the next one
// with the same cover and the same colour beneath, which spares rounding four channels again.
template <class Coverage>
void Paint(eng::Image& img, const Coverage& coverage, Color color) {
    // Only values above 0 reach the comparison below, so -1 forces the first painted pixel to be
    // computed before lastOut is used.
    float lastA = -1;
    eng::Rgba8 lastUnder, lastOut;
    for (int y = 0; y < img.height(); ++y) {
        uint8_t* row = img.Row(y);
        for (int x = 0; x < img.width(); ++x) {
            float a = coverage(Vec2{x + 0.5f, y + 0.5f}) * color.a;
            if (a <= 0) continue;
            uint8_t* px = row + static_cast<size_t>(x) * 4;
            const eng::Rgba8 underPixel{px[0], px[1], px[2], px[3]};
            if (a != lastA || underPixel != lastUnder) {
                lastA = a;
                lastUnder = underPixel;
                Color under = underPixel.ToColor();
                if (under.a <= 0) {
                    lastOut = eng::Rgba8::From({color.r, color.g, color.b, a});
                } else {
                    // Colours are not premultiplied, so each is weighted by its alpha and divided
                    // by the total. White at 0.5 over opaque black gives outA = 0.5 + 1 * 0.5 = 1
                    // and a grey of 0.5.
                    float outA = a + under.a * (1 - a);
                    auto mix = [&](float top, float bottom) {
                        return (top * a + bottom * under.a * (1 - a)) / outA;
                    };
                    lastOut = eng::Rgba8::From(
                        {mix(color.r, under.r), mix(color.g, under.g), mix(color.b, under.b), outA});
                }
            }
            px[0] = lastOut.r;
            px[1] = lastOut.g;
            px[2] = lastOut.b;
            px[3] = lastOut.a;
        }
    }
}

// A rounded rectangle of half size `half` centred at `c`.
auto RoundedBoxField(Vec2 c, Vec2 half, float r) {
    return [=](Vec2 p) {
        // Distances are taken from an inner box whose corners are the arcs' centres, so r must not
        // exceed the smaller half side. With half = {50, 20} and r = 10, a point 45 to the right
        // of c has qx = 5 and qy = -10, giving 5 + 0 - 10 = -5: five pixels inside.
        float qx = std::fabs(p.x - c.x) - (half.x - r), qy = std::fabs(p.y - c.y) - (half.y - r);
        float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
        // Off the corners one of the two is zero and the length is the other, exactly.
        float outside = ox == 0 ? oy : oy == 0 ? ox : std::hypot(ox, oy);
        return outside + std::min(std::max(qx, qy), 0.f) - r;
    };
}

auto CircleField(Vec2 c, float r) {
    return [=](Vec2 p) { return Vec2::Distance(p, c) - r; };
}

auto AnnulusField(Vec2 c, float r, float halfWidth) {
    // The band reaches halfWidth to both sides of the circle, so it is twice that wide.
    return [=](Vec2 p) { return std::fabs(Vec2::Distance(p, c) - r) - halfWidth; };
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    // t is the nearest place on the segment, and clamping it to the ends makes the caps round. The
    // ends must differ, or the divisor is 0.
    float t = std::clamp(Vec2::Dot(p - a, ab) / Vec2::Dot(ab, ab), 0.f, 1.f);
    return Vec2::Distance(p, a + ab * t);
}

auto CapsuleField(Vec2 a, Vec2 b, float r) {
    return [=](Vec2 p) { return SegmentDistance(p, a, b) - r; };
}

template <class F, class G>
auto Union(F f, G g) {
    // Merging the shapes into one field keeps a translucent colour from being blended twice where
    // they overlap.
    return [=](Vec2 p) { return std::min(f(p), g(p)); };
}

template <class F>
auto Grow(F f, float by) {
    return [=](Vec2 p) { return f(p) - by; };
}

Vec2 Centre(int w, int h) {
    // Dividing as float keeps odd sizes exact: 101 gives 50.5, the centre of the middle pixel.
    return {w / 2.f, h / 2.f};
}

}  // namespace

Drawing RoundedRect(int w, int h, float radius, Color fill, float inset) {
    return Drawing(w, h, [=] {
        eng::Image img(w, h);
        Paint(img, Edge(RoundedBoxField(Centre(w, h), Centre(w, h) - Vec2{inset, inset}, radius)), fill);
        return img;
    });
}

Drawing RoundedOutline(int w, int h, float radius, float thickness) {
    return Drawing(w, h, [=] {
        eng::Image img(w, h);
        auto box = RoundedBoxField(Centre(w, h), Centre(w, h) - Vec2{1, 1}, radius);
        // The band lies inside the box's edge, over distances from -thickness to 0. With thickness
        // 4, a box distance of -2 gives -2 (mid-band) and 0 gives 0 (the edge).
        Paint(img, Edge([=](Vec2 p) { return std::fabs(box(p) + thickness / 2) - thickness / 2; }),
              Color::White());
        return img;
    });
}

Drawing SoftShadow(int w, int h, float radius, float blur) {
    return Drawing(w, h, [=] {
        eng::Image img(w, h);
        auto box = RoundedBoxField(Centre(w, h), Centre(w, h) - Vec2{blur, blur}, radius);
        Paint(
            img,
            [=](Vec2 p) {
                // t is 1 up to the box's edge and falls to 0 at blur pixels outside it, so blur
                // must be above 0. The curve below eases both ends: t = 0.5 gives 0.25 * 2 = 0.5.
                float t = std::clamp(1 - box(p) / blur, 0.f, 1.f);
                return t * t * (3 - 2 * t);
            },
            Color::White());
        return img;
    });
}

Drawing Disk(int px, Color fill, float rimWidth, Color rim) {
    return Drawing(px, px, [=] {
        eng::Image img(px, px);
        Vec2 c = Centre(px, px);
        float r = px / 2.f - 1;
        if (rimWidth > 0) {
            Paint(img, Edge(CircleField(c, r)), rim);
            // The fill lies over a full disk of the rim's colour, so no gap opens between them; a
            // translucent fill lets the rim's colour through.
            Paint(img, Edge(CircleField(c, r - rimWidth)), fill);
        } else {
            Paint(img, Edge(CircleField(c, r)), fill);
        }
        return img;
    });
}

Drawing Ring(int px, float thickness, Color fill, Color outline) {
    return Drawing(px, px, [=] {
        eng::Image img(px, px);
        Vec2 c = Centre(px, px);
        // The outline reaches r + half + 2.5 = px / 2 - 0.5 from the centre, which leaves just the
        // half pixel that the edge's ramp needs.
        float half = thickness / 2, r = px / 2.f - half - 3;
        Paint(img, Edge(AnnulusField(c, r, half + 2.5f)), outline);
        Paint(img, Edge(AnnulusField(c, r, half)), fill);
        return img;
    });
}

Drawing Glow(int px, Color color) {
    return Drawing(px, px, [=] {
        eng::Image img(px, px);
        float r = px / 2.f;
        for (int y = 0; y < px; ++y)
            for (int x = 0; x < px; ++x) {
                // Corners lie beyond d = 1, where 1 - d * d is negative and squaring would light
                // them up again, hence the test below. Halfway out, a = 0.75 * 0.75 = 0.5625.
                float d = Vec2::Distance({x + 0.5f, y + 0.5f}, {r, r}) / r;
                // A bright core that fades smoothly to nothing at the rim.
                float a = d >= 1 ? 0 : std::pow(1 - d * d, 2.f);
                img.SetPixel(x, y, eng::Rgba8::From({color.r, color.g, color.b, color.a * a}));
            }
        return img;
    });
}

Drawing HintGlow(int px, Color color) {
    return Drawing(px, px, [=] {
        // The glow's alpha is fixed, so color.a affects the bright ring alone.
        eng::Image img = Glow(px, Color{color.r, color.g, color.b, 0.6f});
        Vec2 c = Centre(px, px);
        // At px = 100 the bright band reaches 2.2 to each side of radius 36 and the dark one 3.4,
        // so 1.2 pixels of dark show along both edges.
        float r = px * 0.36f, half = px * 0.022f;
        Paint(img, Edge(AnnulusField(c, r, half + px * 0.012f)), Color{0, 0, 0, 0.55f});
        Paint(img, Edge(AnnulusField(c, r, half)), color);
        return img;
    });
}

Drawing Cross(int px, Color fill, Color outline) {
    return Drawing(px, px, [=] {
        eng::Image img(px, px);
        // At px = 100 the arms' ends are centred 22 from the picture's sides with radius 9, so the
        // fill stops 13 short of them and the outline 9.
        float m = px * 0.22f, w = px * 0.09f;
        auto x = Union(CapsuleField({m, m}, {px - m, px - m}, w), CapsuleField({px - m, m}, {m, px - m}, w));
        Paint(img, Edge(Grow(x, px * 0.04f)), outline);
        Paint(img, Edge(x), fill);
        return img;
    });
}

Drawing Magnifier(int px) {
    return Drawing(px, px, [=] {
        eng::Image img(px, px);
        // Coordinates are laid out on a 100 by 100 grid. The handle starts about 28 from the
        // lens's centre, within its band of 20 to 32, so the two join; the plus reaches 16 and
        // stays clear of the band.
        float s = px / 100.f;
        Vec2 c{42 * s, 42 * s};
        Paint(img, Edge(AnnulusField(c, 26 * s, 6 * s)), Color::White());
        Paint(img, Edge(CapsuleField({62 * s, 62 * s}, {84 * s, 84 * s}, 8 * s)), Color::White());
        Paint(img, Edge(CapsuleField({30 * s, 42 * s}, {54 * s, 42 * s}, 4 * s)), Color::White());
        Paint(img, Edge(CapsuleField({42 * s, 30 * s}, {42 * s, 54 * s}, 4 * s)), Color::White());
        return img;
    });
}

Drawing VerticalGradient(int w, int h, Color top, Color bottom) {
    return Drawing(w, h, [=] {
        eng::Image img(w, h);
        for (int y = 0; y < h; ++y) {
            // Dividing by h - 1 gives the last row exactly the bottom colour; a single row takes
            // the top colour instead of dividing by zero.
            eng::Rgba8 p = eng::Rgba8::From(eng::Lerp(top, bottom, h > 1 ? y / float(h - 1) : 0.f));
            for (int x = 0; x < w; ++x) img.SetPixel(x, y, p);
        }
        return img;
    });
}

}  // namespace ui_kit
