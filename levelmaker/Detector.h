#pragma once

#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "levelmaker/Fairness.h"
#include "levelmaker/Geometry.h"

namespace levelmaker {

struct DetectSettings {
    // 0: every pixel that differs at all counts (pairs coded alike, as `generate` makes them).
    // Above 0: colour differences (deltaE of slightly softened pictures) up to this are coding
    // noise, for pairs saved apart.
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
    cv::Mat changed;                              // CV_8U, 255 where the pictures were found to differ
};

// Finds where two pictures of one size differ and fits an area round each difference.
DetectResult detectDifferences(const cv::Mat& a, const cv::Mat& b, const DetectSettings& settings = {});

// A hand-made pair made exact: B keeps its own pixels where a difference was found (inside its
// area) and takes A's everywhere else, and both are coded alike, so that they decode equal outside
// the areas (noise from saving B separately is gone).
struct CleanPair {
    std::string jpegA, jpegB;
    cv::Mat a, b;  // decoded
};
CleanPair cleanPair(const cv::Mat& a, const cv::Mat& b, const DetectResult& found, int quality = 90);

}  // namespace levelmaker
