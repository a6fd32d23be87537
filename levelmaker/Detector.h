#pragma once

#include <vector>

#include <opencv2/core.hpp>

#include "levelmaker/Fairness.h"
#include "levelmaker/Geometry.h"

namespace levelmaker {

struct DetectSettings {
    // Channel differences up to this are taken as coding noise (0: every differing pixel counts).
    int tolerance = 0;
    // Changes closer than this fraction of the width are one difference.
    float joinFraction = 0.02f;
    // Groups of fewer differing pixels are noise, not differences.
    int minPixels = 16;
};

struct DetectedDifference {
    PixelEllipse area;
    ChangeMeasure measure;
};

struct DetectResult {
    std::vector<DetectedDifference> differences;  // top to bottom, then left to right
    int ignoredPixels = 0;                        // differing pixels left out as noise
};

// Finds where two pictures of one size differ and fits an area round each difference.
DetectResult detectDifferences(const cv::Mat& a, const cv::Mat& b, const DetectSettings& settings = {});

}  // namespace levelmaker
