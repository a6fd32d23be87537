#pragma once
// Recognises picture files by their signature and checks that they are complete. The JPEG decoder
// pads a cut-off file with grey instead of failing, so truncation has to be found before decoding.
#include <cstdint>
#include <span>

namespace eng {

enum class ImageFormat { Unknown, Png, Jpeg };

ImageFormat DetectImageFormat(std::span<const uint8_t> bytes);

// True when the file's structure runs to its end marker (PNG IEND chunk, JPEG EOI marker).
bool IsCompleteImage(std::span<const uint8_t> bytes, ImageFormat format);

struct ImageDimensions {
    int width = 0, height = 0;
};
// The size the header declares (PNG IHDR, JPEG start of frame); zero when there is none. Read before
// decoding, so that a corrupt header cannot make the decoder allocate gigabytes.
ImageDimensions ReadImageDimensions(std::span<const uint8_t> bytes, ImageFormat format);

}  // namespace eng
