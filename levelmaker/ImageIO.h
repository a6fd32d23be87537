#pragma once

#include <filesystem>
#include <string>

#include <opencv2/core.hpp>

namespace levelmaker {

// JPEG without chroma subsampling: every 8x8 block is coded and decoded on its own, so blocks whose
// pixels are equal in two pictures decode to equal pixels in both. Throws on failure.
std::string encodeJpeg444(const cv::Mat& bgr, int quality);
std::string encodePng(const cv::Mat& bgr);
// Decodes JPEG or PNG bytes to 8-bit BGR; an empty Mat when they do not decode.
cv::Mat decodeImage(const std::string& bytes);
// Reads and decodes a picture file; throws std::runtime_error naming it when it cannot.
cv::Mat loadImage(const std::filesystem::path& path);

// An 8-bit BGR picture as CIELAB in floats (L 0..100).
cv::Mat toLab(const cv::Mat& bgr);
// Per-pixel Euclidean distance (CV_32F) of two CIELAB pictures of one size: CIE76 colour difference.
cv::Mat labDistance(const cv::Mat& labA, const cv::Mat& labB);
// Colour gradient magnitude (CV_32F, CIELAB units per pixel) over the three channels of a CIELAB
// picture, slightly softened first: where one thing ends and another begins.
cv::Mat colourGradient(const cv::Mat& lab);
// Per-pixel CIE76 colour difference (CV_32F) of two BGR pictures of one size.
cv::Mat deltaE(const cv::Mat& bgrA, const cv::Mat& bgrB);
// CV_8U mask, 255 where any channel differs by more than `tolerance`.
cv::Mat differingPixels(const cv::Mat& bgrA, const cv::Mat& bgrB, int tolerance = 0);

// Closes the holes of a shape (255 inside): whatever the outside cannot reach belongs to it.
void fillHoles(cv::Mat& shape);

}  // namespace levelmaker
