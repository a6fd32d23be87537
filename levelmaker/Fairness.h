#pragma once

#include <string>

#include <opencv2/core.hpp>

namespace levelmaker {

// What a change does to the eye, measured on the decoded pictures.
struct ChangeMeasure {
    double meanDeltaE = 0;  // mean CIE76 difference over the changed pixels
    int changedPixels = 0;  // pixels whose difference is above the just-noticeable level
    int visiblePixels = 0;  // pixels whose difference is plainly visible
    cv::Rect visibleBox;    // bounding box of the visible pixels
};

struct FairnessRules {
    // Differences below this are not counted as changed at all (about one just-noticeable step).
    double noticeableDeltaE = 2.3;
    // A pixel whose difference reaches this is plainly visible at a glance.
    double visibleDeltaE = 10.0;
    // Mean difference over the changed pixels that a fair change must reach.
    double minMeanDeltaE = 12.0;
    // The visible part must span this fraction of the picture's width in both directions.
    double minSizeFraction = 0.03;
};

// Measures a change over the pixels of `mask` (CV_8U, non-zero where the change's area is).
ChangeMeasure measureChange(const cv::Mat& deltaE, const cv::Mat& mask);

// True when the change is fair; otherwise `why` says what falls short.
bool isFair(const ChangeMeasure& m, int pictureWidth, const FairnessRules& rules, std::string* why = nullptr);

// How hard one change is to find: small, faint changes score high. About 0.4 for a bold tutorial
// change, 1.5 for a small subtle one.
double changeDifficulty(const ChangeMeasure& m, int pictureWidth);

}  // namespace levelmaker
