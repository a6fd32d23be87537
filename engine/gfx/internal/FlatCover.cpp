#include "engine/gfx/internal/FlatCover.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Coordinates in half pixels, as SDL keeps them (a pixel's centre falls on a whole number).
struct Fixed {
    int64_t x, y;
};

// Beyond this SDL's int arithmetic on the edge functions could overflow.
constexpr float kLimit = 4096;

int64_t Cross(Fixed a, Fixed b, int64_t cx, int64_t cy) {
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

bool TopLeft(Fixed a, Fixed b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// One triangle as SDL's software renderer sets it up to fill.
struct Setup {
    bool empty = true;
    PixelRect rows;  // the bounding box it walks, within the clip
    // Edge k passes at pixel (x, y) when step[k] * x + rise[k] * y + base[k] >= 0.
    int64_t step[3], rise[3], base[3];

    Setup(Fixed d0, Fixed d1, Fixed d2, const PixelRect& clip) {
        const int64_t area = Cross(d0, d1, d2.x, d2.y);
        if (area == 0) return;
        const int64_t minX = std::min({d0.x, d1.x, d2.x}), maxX = std::max({d0.x, d1.x, d2.x});
        const int64_t minY = std::min({d0.y, d1.y, d2.y}), maxY = std::max({d0.y, d1.y, d2.y});
        const int x = static_cast<int>(minX >> 1), y = static_cast<int>(minY >> 1);
        rows = PixelRect{x, y, x + static_cast<int>((maxX - minX) >> 1),
                         y + static_cast<int>((maxY - minY) >> 1)}
                   .Intersect(clip);
        if (rows.empty()) return;
        empty = false;
        const bool clockwise = area > 0;
        const int64_t sign = clockwise ? 1 : -1;
        const Fixed from[3] = {d1, d2, d0}, to[3] = {d2, d0, d1};
        for (int k = 0; k < 3; ++k) {
            // The edge function at the pixel's centre (2x + 1, 2y + 1), linear in x and y.
            const Fixed a = from[k], b = to[k];
            const int64_t atOrigin = Cross(a, b, 1, 1);
            step[k] = sign * 2 * -(b.y - a.y);
            rise[k] = sign * 2 * (b.x - a.x);
            base[k] = sign * atOrigin + (TopLeft(a, b, clockwise) ? 0 : -1);
        }
    }

    // The covered pixels of row y: [x0, x1).
    void Span(int y, int& x0, int& x1) const {
        int64_t lo = rows.x0, hi = rows.x1;
        for (int k = 0; k < 3 && lo < hi; ++k) {
            const int64_t c = rise[k] * y + base[k];
            if (step[k] == 0) {
                if (c < 0) hi = lo;
            } else if (step[k] > 0) {
                lo = std::max(lo, -FloorDiv(c, step[k]));  // smallest x with step * x >= -c
            } else {
                hi = std::min(hi, FloorDiv(c, -step[k]) + 1);
            }
        }
        x0 = static_cast<int>(lo);
        x1 = static_cast<int>(std::max(lo, hi));
    }
};

// A pair of triangles sharing an edge whose corners take only two x and two y values: SDL fills such a
// pair as a rectangle, by other rules.
bool LooksLikeRectangle(std::span<const Vertex> v, const int* a, const int* b) {
    int corners[4], n = 0, shared = 0;
    for (int i = 0; i < 3; ++i) corners[n++] = a[i];
    for (int i = 0; i < 3; ++i) {
        if (std::find(a, a + 3, b[i]) != a + 3)
            ++shared;
        else if (n < 4)
            corners[n++] = b[i];
    }
    if (shared != 2 || n != 4) return false;
    std::vector<float> xs, ys;
    for (int c : corners) {
        xs.push_back(v[static_cast<size_t>(c)].position.x);
        ys.push_back(v[static_cast<size_t>(c)].position.y);
    }
    auto distinct = [](std::vector<float>& values) {
        std::sort(values.begin(), values.end());
        return std::unique(values.begin(), values.end()) - values.begin();
    };
    return distinct(xs) <= 2 && distinct(ys) <= 2;
}

}  // namespace

bool FlatCover::Build(std::span<const Vertex> vertices, std::span<const int> indices, const PixelRect& clip) {
    box = {};
    mask.clear();
    const size_t count = indices.size() - indices.size() % 3;
    if (count == 0) return false;
    for (size_t i = 0; i < count; ++i)
        if (indices[i] < 0 || static_cast<size_t>(indices[i]) >= vertices.size()) return false;
    for (const Vertex& v : vertices)
        if (!(std::abs(v.position.x) < kLimit && std::abs(v.position.y) < kLimit)) return false;
    for (size_t t = 3; t < count; t += 3)
        if (LooksLikeRectangle(vertices, &indices[t - 3], &indices[t])) return false;

    // Whole pixels, cut towards zero as SDL cuts them, then in half pixels.
    auto fixed = [&](int index) {
        const Vec2 p = vertices[static_cast<size_t>(index)].position;
        return Fixed{static_cast<int64_t>(static_cast<int>(p.x)) * 2,
                     static_cast<int64_t>(static_cast<int>(p.y)) * 2};
    };
    std::vector<Setup> triangles;
    triangles.reserve(count / 3);
    for (size_t t = 0; t < count; t += 3) {
        Setup s(fixed(indices[t]), fixed(indices[t + 1]), fixed(indices[t + 2]), clip);
        if (s.empty) continue;
        box = box.Union(s.rows);
        triangles.push_back(s);
    }
    if (box.empty()) return true;
    const int w = box.x1 - box.x0;
    mask.assign(static_cast<size_t>(w) * static_cast<size_t>(box.y1 - box.y0), 0);
    for (const Setup& s : triangles)
        for (int y = s.rows.y0; y < s.rows.y1; ++y) {
            int x0 = 0, x1 = 0;
            s.Span(y, x0, x1);
            uint8_t* row = mask.data() + static_cast<size_t>(y - box.y0) * w - box.x0;
            for (int x = x0; x < x1; ++x) {
                if (row[x]) return false;  // SDL would blend this pixel twice
                row[x] = 1;
            }
        }
    return true;
}

}  // namespace eng
