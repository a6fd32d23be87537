#pragma once
// Picture files checked before decoding and decoded once, straight into the pixels that keep them (a
// CPU image or a device texture), in the byte order those want: no intermediate surface, no second pass.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "engine/gfx/ImageFormat.h"

namespace eng {

// What a file's header says, once it is known to be a complete PNG or JPEG of a usable size.
struct PictureInfo {
    ImageFormat format = ImageFormat::Unknown;
    int width = 0, height = 0;
};

// Nothing (and one log line naming `what`) for data that is not a complete PNG or JPEG, or whose
// header declares an unusable size.
std::optional<PictureInfo> InspectPicture(std::span<const uint8_t> bytes, std::string_view what);

// Four bytes a pixel in memory order: R G B A, or B G R A (the device's ARGB8888 on little-endian).
enum class PixelOrder { Rgba, Bgra };

// Where the rows go: called once with the size the data decodes to; returns the first row and sets the
// pitch, or null to refuse that size (the decode then fails).
using PixelSink = std::function<uint8_t*(int width, int height, int& pitch)>;

// Decodes inspected data into the sink. False (logged, naming `what`) when it cannot be decoded. Data that
// decodes with gaps (a header promising more than the data holds) is shown, and said once.
bool DecodePicture(std::span<const uint8_t> bytes, const PictureInfo& info, PixelOrder order,
                   const PixelSink& sink, std::string_view what);

}  // namespace eng
