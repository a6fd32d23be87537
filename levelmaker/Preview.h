#pragma once

#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "levelmaker/Geometry.h"

namespace levelmaker {

// A review sheet: A and B side by side, every area outlined and numbered on both, a title above.
cv::Mat makePreview(const cv::Mat& a, const cv::Mat& b, const std::vector<PixelEllipse>& areas,
                    const std::string& title, const std::vector<std::string>& notes = {}, int sideSize = 640);

}  // namespace levelmaker
