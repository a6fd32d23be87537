/*
 * Scores how visible a change is and judges the score. Measuring goes from softened pictures to a
 * per-pixel colour difference, then to counts, a mean and a box, and a second, coarser blur adds
 * the look at a distance. The fairness check and the difficulty score read only those numbers, and
 * must be given the same whole-picture width that set the blur scales.
 */
#include "levelmaker/Fairness.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <opencv2/imgproc.hpp>

#include "levelmaker/ImageIO.h"

namespace levelmaker {

ChangeMeasure measureChange(const cv::Mat& deltaE, const cv::Mat& mask) {
    CV_Assert(deltaE.type() == CV_32F && mask.type() == CV_8U && deltaE.size() == mask.size());
    ChangeMeasure m;
    double sum = 0;
    int x0 = deltaE.cols, y0 = deltaE.rows, x1 = -1, y1 = -1;
    const FairnessRules rules;
    for (int y = 0; y < deltaE.rows; ++y) {
        const float* d = deltaE.ptr<float>(y);
        const uchar* k = mask.ptr<uchar>(y);
        for (int x = 0; x < deltaE.cols; ++x) {
            // Pixels under the noticeable level stay out of the mean too, so a wide unchanged
            // margin in the mask does not dilute it.
            if (!k[x] || d[x] < rules.noticeableDeltaE) continue;
            ++m.changedPixels;
            sum += d[x];
            if (d[x] >= rules.visibleDeltaE) {
                ++m.visiblePixels;
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    }
    if (m.changedPixels) m.meanDeltaE = sum / m.changedPixels;
    // The far corner of a Rect is exclusive, hence the +1: columns 10 to 19 give width 10. With no
    // visible pixel `x1` is still -1 and the box stays empty.
    if (x1 >= 0) m.visibleBox = cv::Rect(cv::Point(x0, y0), cv::Point(x1 + 1, y1 + 1));
    return m;
}

double coarseDifference(const cv::Mat& bgrA, const cv::Mat& bgrB, const cv::Mat& mask, double sigma) {
    cv::Mat softA, softB;
    cv::GaussianBlur(bgrA, softA, cv::Size(0, 0), sigma);
    cv::GaussianBlur(bgrB, softB, cv::Size(0, 0), sigma);
    return cv::mean(deltaE(softA, softB), mask)[0];
}

ChangeMeasure measureVisibleChange(const cv::Mat& bgrA, const cv::Mat& bgrB, const cv::Mat& mask,
                                   const FairnessRules& rules) {
    // Scales follow the whole picture's width, which the caller's window may not show.
    const double width = rules.pictureWidth > 0 ? rules.pictureWidth : bgrA.cols;
    cv::Mat softA, softB;
    // Width 1000 blurs by 2 pixels; at 500 or less the floor of 1 holds.
    const double fine = std::max(1.0, 0.002 * width);
    cv::GaussianBlur(bgrA, softA, cv::Size(0, 0), fine);
    cv::GaussianBlur(bgrB, softB, cv::Size(0, 0), fine);
    const cv::Mat fineDelta = deltaE(softA, softB);
    ChangeMeasure m = measureChange(fineDelta, mask);
    // The coarse look is judged over what changed and a blur's reach round it, not over the tap margin
    // of the area: a small object in a roomy area is no fainter for the room.
    const double sigma = std::max(1.0, rules.coarseBlurFraction * width);
    // An odd kernel size keeps the growth centred: sigma 10 gives 21, so 10 pixels on each side.
    const int reach = 2 * static_cast<int>(std::ceil(sigma)) + 1;
    cv::Mat footprint;
    cv::dilate(fineDelta >= rules.noticeableDeltaE, footprint,
               cv::getStructuringElement(cv::MORPH_ELLIPSE, {reach, reach}));
    footprint &= mask;
    // With nothing noticeable the footprint is empty, so the whole mask is averaged instead.
    m.coarseDeltaE = coarseDifference(bgrA, bgrB, cv::countNonZero(footprint) ? footprint : mask, sigma);
    return m;
}

// The first rule that falls short decides `why`, so later shortfalls go unreported; on success
// `why` is left untouched.
bool isFair(const ChangeMeasure& m, int pictureWidth, const FairnessRules& rules, std::string* why) {
    const double minSide = rules.minSizeFraction * pictureWidth;
    char buf[160];
    auto fail = [&](const char* text) {
        if (why) *why = text;
        return false;
    };
    if (m.meanDeltaE < rules.minMeanDeltaE) {
        std::snprintf(buf, sizeof buf, "too faint (mean deltaE %.1f < %.1f)", m.meanDeltaE,
                      rules.minMeanDeltaE);
        return fail(buf);
    }
    // Only measureVisibleChange fills the coarse value; a measure straight from measureChange has
    // 0 here and fails under the default rules.
    if (m.coarseDeltaE < rules.minCoarseDeltaE) {
        std::snprintf(buf, sizeof buf, "lost in its surroundings (coarse deltaE %.1f < %.1f)", m.coarseDeltaE,
                      rules.minCoarseDeltaE);
        return fail(buf);
    }
    if (m.visiblePixels < minSide * minSide) {
        std::snprintf(buf, sizeof buf, "too few visible pixels (%d < %.0f)", m.visiblePixels,
                      minSide * minSide);
        return fail(buf);
    }
    // The pixel count alone would let a long thin streak through: at width 1000 the side is 30,
    // and 300x3 pixels reach the 900 needed but are only 3 high.
    if (m.visibleBox.width < minSide || m.visibleBox.height < minSide) {
        std::snprintf(buf, sizeof buf, "too small (%dx%d px < %.0f)", m.visibleBox.width, m.visibleBox.height,
                      minSide);
        return fail(buf);
    }
    return true;
}

double changeDifficulty(const ChangeMeasure& m, int pictureWidth) {
    // The visible area counts as a square's side over the width. Both floors of 1 keep the
    // divisions below defined when nothing is visible or the width is 0.
    const double size = std::sqrt(std::max(1, m.visiblePixels)) / std::max(1, pictureWidth);
    const double contrast = std::max(1.0, m.meanDeltaE);
    // At width 1000, 6400 visible pixels (size 0.08) with mean 30 score 1; a quarter of the pixels
    // at the same contrast scores about 1.62.
    return std::clamp(std::pow(0.08 / size, 0.7) * std::sqrt(30.0 / contrast), 0.2, 4.0);
}

}  // namespace levelmaker
