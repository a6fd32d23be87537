#pragma once

#include <vector>

#include <opencv2/core.hpp>

#include "levelmaker/Geometry.h"

namespace levelmaker {

// An object of the picture cut out along its own outline: what a player would name ("the cup",
// "the leaf") rather than a patch of the picture.
struct Detail {
    cv::Rect box;  // bounding box in picture pixels
    cv::Mat mask;  // CV_8U, box-sized, 255 on the detail
    cv::Point2f centre;

    bool empty() const { return mask.empty(); }
    // Soft edge (CV_32F 0..1) of the detail over `roi` (picture pixels): the outline is kept tight
    // and only smoothed over a pixel or two, so a pasted or recoloured detail blends without a halo.
    cv::Mat alphaIn(const cv::Rect& roi) const;
    // The detail's mask over `roi` (CV_8U, 255 on the detail).
    cv::Mat maskIn(const cv::Rect& roi) const;
    // The detail's pixels as picture pixels.
    std::vector<cv::Point> pixels() const;
};

// The ellipse round a detail with `room` to spare (1 just holds it), of the detail's own
// proportions and turn.
PixelEllipse regionAround(const Detail& detail, float room, float marginPx);

}  // namespace levelmaker
