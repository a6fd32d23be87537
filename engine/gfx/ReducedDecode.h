#pragma once
// Pictures decoded for showing small. A JPEG can be decoded at a half, a quarter or an eighth of its
// size inside its own transform, for a fraction of the full decode; the data is checked in the same
// pass, so no second walk over it is needed.
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/gfx/Image.h"

namespace eng {

// The picture at the smallest of those fractions that keeps both sides at least `side` pixels. A PNG,
// a JPEG that cannot shrink so, and any bad data go through Image::Decode (same result, same lines).
Image DecodeForSide(std::span<const uint8_t> bytes, std::string_view what, int side);

}  // namespace eng
