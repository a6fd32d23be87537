#pragma once
// The pixels the software renderer covers with blended triangles of one colour, found row by row.
// SDL draws each such triangle into a scratch surface of its bounding box, zeroed and then blended over
// the target whole: a fan of a hundred thin triangles (a blob's outline) walks and blends its bounding
// box a hundred times. Covered once, as a mask, the same pixels blend in one pass.
//
// The rule is SDL's own: vertices cut to whole pixels, a pixel covered when its centre passes all three
// edge tests with the top-left bias. Where that cannot give SDL's pixels exactly (two triangles covering
// one pixel, which SDL blends twice; a pair SDL would fill as a rectangle; coordinates large enough to
// overflow its arithmetic) the cover is refused and the triangles go to SDL.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/gfx/DrawTypes.h"
#include "engine/gfx/internal/DrawList.h"

namespace eng {

struct FlatCover {
    PixelRect box;              // the covered pixels lie in here
    std::vector<uint8_t> mask;  // box width x height, row by row: 1 where covered

    // False when the triangles must go to SDL (see above). `clip`: the pixels the target lets through.
    bool Build(std::span<const Vertex> vertices, std::span<const int> indices, const PixelRect& clip);
};

}  // namespace eng
