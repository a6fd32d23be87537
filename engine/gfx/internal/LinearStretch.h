#pragma once
// A picture of 4-byte pixels stretched with bilinear filtering into another, pixel for pixel what SDL's
// software renderer gives for a linear stretch (SDL_SoftStretchLinear): the same sample positions, the
// same 7-bit weights and one rounding at the end. It interpolates each source row's pixels once for a
// whole output row, about twice as fast; the software renderer's picture stretches go through it.
#include <cstdint>

namespace eng {

// Both sides at least 2 pixels (and at most 65535, as SDL's); the channels are interpolated alike, so
// the byte order does not matter. The rectangles must not overlap.
void StretchLinear(const uint8_t* source, int sourceWidth, int sourceHeight, int sourcePitch, uint8_t* target,
                   int targetWidth, int targetHeight, int targetPitch);

}  // namespace eng
