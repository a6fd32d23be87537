#pragma once

#include <filesystem>

#include <opencv2/core.hpp>

namespace levelmaker {

// Reads a source photograph for `generate`: a colour JPEG or PNG (or another format OpenCV reads)
// without alpha, of a sensible size, decoded whole. Throws std::runtime_error with one line naming
// the file and what is wrong with it: unreadable, not a picture, grey-scale, CMYK, with alpha,
// too small, too large, truncated or damaged.
cv::Mat readPhoto(const std::filesystem::path& path);

// Limits on a photo's size, in pixels.
inline constexpr int kMinPhotoSide = 256;
inline constexpr int kMaxPhotoSide = 16384;
inline constexpr double kMaxPhotoPixels = 80e6;
inline constexpr std::uintmax_t kMaxPhotoBytes = 256ull << 20;

}  // namespace levelmaker
