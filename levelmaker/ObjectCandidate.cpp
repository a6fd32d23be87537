/*
 * Compares candidates by shared mask pixels, thins a ranked list of them, tests whether a colour
 * runs off the picture, and scales a candidate up into a SceneObject. Masks are box-sized, so each
 * position is first shifted by its box's corner. Thinning trusts the order it is given, so callers
 * sort first.
 */
#include "levelmaker/ObjectCandidate.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <opencv2/imgproc.hpp>

namespace levelmaker {

double overlap(const ObjectCandidate& a, const ObjectCandidate& b) {
    const cv::Rect both = a.box & b.box;
    if (both.empty()) return 0;
    // Boxes may meet while their shapes do not, so only pixels set in both masks count: 30 shared
    // between areas of 40 and 100 give 0.75.
    const int common = cv::countNonZero(a.mask(both - a.box.tl()) & b.mask(both - b.box.tl()));
    return static_cast<double>(common) / std::min(a.area, b.area);
}

std::vector<ObjectCandidate> withoutNearCopies(std::vector<ObjectCandidate> ranked, size_t most) {
    std::vector<ObjectCandidate> kept;
    for (ObjectCandidate& c : ranked) {
        if (kept.size() >= most) break;
        // Compared with kept candidates only: one resembling a candidate already dropped can still
        // stay.
        const bool same = std::any_of(kept.begin(), kept.end(),
                                      [&](const ObjectCandidate& k) { return overlap(c, k) > 0.6; });
        if (!same) kept.push_back(std::move(c));
    }
    return kept;
}

bool seenThroughStretch(const cv::Mat& nearIn, double thingArea) {
    cv::Mat runs;
    const int n = cv::connectedComponents(nearIn, runs, 8, CV_32S);
    std::vector<int> size(n, 0);
    std::vector<bool> edge(n, false);
    for (int y = 0; y < runs.rows; ++y)
        for (int x = 0; x < runs.cols; ++x) {
            const int r = runs.at<int>(y, x);
            if (r == 0) continue;
            ++size[r];
            if (x == 0 || y == 0 || x == runs.cols - 1 || y == runs.rows - 1) edge[r] = true;
        }
    // Label 0 is the pixels outside the colour, hence the start at 1. On a 96x96 thumbnail the
    // floor is about 368 pixels, which decides for things under 92.
    for (int r = 1; r < n; ++r)
        if (edge[r] && size[r] > std::max(4.0 * thingArea, 0.04 * nearIn.total())) return true;
    return false;
}

std::optional<SceneObject> atPictureSize(const ObjectCandidate& c, double back, cv::Size size) {
    static const cv::Mat smooth = cv::getStructuringElement(cv::MORPH_ELLIPSE, {5, 5});
    const cv::Rect box(static_cast<int>(c.box.x * back), static_cast<int>(c.box.y * back),
                       static_cast<int>(std::ceil(c.box.width * back)),
                       static_cast<int>(std::ceil(c.box.height * back)));
    const cv::Rect clipped = box & cv::Rect({}, size);
    cv::Mat big;
    // Scaled to the unclipped box, so a shape crossing the picture's edge is cropped later rather
    // than squeezed.
    cv::resize(c.mask, big, box.size(), 0, 0, cv::INTER_LINEAR);
    cv::GaussianBlur(big, big, cv::Size(0, 0), 1.5 * back);
    big = big > 127;
    cv::morphologyEx(big, big, cv::MORPH_OPEN, smooth);
    big = big(clipped - box.tl()).clone();
    // Smoothing or clipping can leave nothing; returning here also keeps m00 below from being
    // zero.
    if (cv::countNonZero(big) == 0) return std::nullopt;
    const cv::Rect tight = cv::boundingRect(big);
    SceneObject o;
    o.cut.box = tight + clipped.tl();
    o.cut.mask = big(tight).clone();
    const cv::Moments m = cv::moments(o.cut.mask, true);
    o.cut.centre = {static_cast<float>(o.cut.box.x + m.m10 / m.m00),
                    static_cast<float>(o.cut.box.y + m.m01 / m.m00)};
    o.contrast = c.contrast;
    o.chroma = c.chroma;
    o.ownColour = c.ownColour;
    o.groundSpread = c.groundSpread;
    o.solidity = c.solidity;
    o.edgeCover = c.edgeCover;
    o.colourSpread = c.colourSpread;
    o.texture = c.texture;
    o.skin = c.skin;
    o.seenThrough = c.seenThrough;
    o.part = c.part;
    o.colour = colourWord(c.lab);
    return o;
}

}  // namespace levelmaker
