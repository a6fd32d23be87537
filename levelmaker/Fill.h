#pragma once

#include <opencv2/core.hpp>

namespace levelmaker {

// Paints a hole out of `original` over the window `roi`: the nearby patch whose surroundings match
// the hole's best is blended in across the hole's edge (a Poisson blend), so the fill carries the
// neighbourhood's own texture and meets its colours without a seam. `hole` is CV_8U, roi-sized.
// Returns the window with the hole filled; pixels outside the hole keep the original's values.
cv::Mat fillHole(const cv::Mat& original, const cv::Rect& roi, const cv::Mat& hole);

// Other ways to paint a hole out, for where the blended patch leaves a smudge or a ghost.
enum class FillWay {
    Patch,        // fillHole: one nearby patch, Poisson-blended
    Shifted,      // pieces of the ground round it, each shifted in from where the ground goes on alike
    Reconstruct,  // the ground's own frequencies carried across the hole (smooth and regular grounds)
};

// Like fillHole, the way asked (Patch is fillHole itself).
cv::Mat fillHoleBy(FillWay way, const cv::Mat& original, const cv::Rect& roi, const cv::Mat& hole);

}  // namespace levelmaker
