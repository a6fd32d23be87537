#pragma once
// The JPEG decoder fills what a file lacks with grey and says nothing: a header that promises more
// picture than the data holds (a size edited in the header, a file cut and given a new end marker)
// decodes "successfully". This walks the compressed data once, at an eighth of the size (cheap), and
// reports what the decoder only warned about.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace eng {

// The decoder's first warning about the data, or nothing when the data is sound.
std::optional<std::string> JpegDataProblem(std::span<const uint8_t> bytes);

}  // namespace eng
