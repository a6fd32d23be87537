#pragma once

#include <vector>

#include <opencv2/core.hpp>

#include "levelmaker/Geometry.h"

namespace levelmaker {

// Places round the things inside a region that stand out from their surroundings (blobs of a colour
// or lightness of their own), each sized so the thing sits well inside it: where a cut-out seeded
// from the heart lands on a whole object instead of on a patch of texture. The most striking first.
std::vector<PixelEllipse> objectProposals(const cv::Mat& bgr, const PixelEllipse& region, size_t most = 4);

}  // namespace levelmaker
