#pragma once

#include <opencv2/core.hpp>

namespace levelmaker {

// Paints a hole out of `original` over the window `roi`: the nearby patch whose surroundings match
// the hole's best is blended in across the hole's edge (a Poisson blend), so the fill carries the
// neighbourhood's own texture and meets its colours without a seam. `hole` is CV_8U, roi-sized.
// Returns the window with the hole filled; pixels outside the hole keep the original's values.
cv::Mat fillHole(const cv::Mat& original, const cv::Rect& roi, const cv::Mat& hole);

}  // namespace levelmaker
