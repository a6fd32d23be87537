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
    // Mean difference over the area once both pictures are blurred to the scale of a detail: a
    // texture shuffled into a like texture (moss moved over moss) scores low here however much its
    // pixels differ.
    double coarseDeltaE = 0;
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
    // Mean coarse difference a fair change must reach, over what changed and a blur's reach round it.
    double minCoarseDeltaE = 7.0;
    // Blur of the coarse comparison, as a fraction of the picture's width.
    double coarseBlurFraction = 0.01;
    // Width of the whole picture when measuring a window of it (0: the window is the picture).
    int pictureWidth = 0;
};

// Measures a change over the pixels of `mask` (CV_8U, non-zero where the change's area is).
ChangeMeasure measureChange(const cv::Mat& deltaE, const cv::Mat& mask);

// Measures a change between two pictures of one size over `mask` as the eye sees it at a glance:
// colours compared after a slight softening (a fine texture shuffled into another fine texture
// looks the same), and the coarse difference at the scale of a detail. Picture width sets the scales.
ChangeMeasure measureVisibleChange(const cv::Mat& bgrA, const cv::Mat& bgrB, const cv::Mat& mask,
                                   const FairnessRules& rules = {});

// Mean CIE76 difference over `mask` after blurring both pictures by `sigma` pixels.
double coarseDifference(const cv::Mat& bgrA, const cv::Mat& bgrB, const cv::Mat& mask, double sigma);

// True when the change is fair; otherwise `why` says what falls short.
bool isFair(const ChangeMeasure& m, int pictureWidth, const FairnessRules& rules, std::string* why = nullptr);

// How hard one change is to find: small, faint changes score high. About 0.4 for a bold tutorial
// change, 1.5 for a small subtle one.
double changeDifficulty(const ChangeMeasure& m, int pictureWidth);

}  // namespace levelmaker
