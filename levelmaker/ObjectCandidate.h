#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include <opencv2/core.hpp>

#include "levelmaker/Objects.h"

namespace levelmaker {

// A thing found on the finders' work-size copy of the picture, with the measures changes are judged by;
// both finders gather these and hand the ones they keep on as SceneObjects.
struct ObjectCandidate {
    cv::Rect box;  // work pixels, the mask's
    cv::Mat mask;  // box-sized
    int area = 0;
    double score = 0;  // the object finder's ranking; the segment finder ranks by contrast
    double contrast = 0, chroma = 0, ownColour = 0, groundSpread = 0, solidity = 0;
    double edgeCover = 0, colourSpread = 0, texture = 0;
    bool skin = false, seenThrough = false, part = false;
    cv::Scalar lab;
};

// The share of the smaller one's pixels that the two have in common.
double overlap(const ObjectCandidate& a, const ObjectCandidate& b);

// The candidates in their given order, each near-copy of one kept before it left out (over 0.6 of the
// smaller one's pixels shared), at most `most` of them.
std::vector<ObjectCandidate> withoutNearCopies(std::vector<ObjectCandidate> ranked, size_t most);

// Whether the thing's colour (`nearIn`, on the finders' thumbnail) fills a stretch that runs off the
// picture and is far larger than the thing (`thingArea` thumbnail pixels): a surface seen through or
// between things (sky through an arch, water between boats), which recoloured is a stain rather than a
// thing painted.
bool seenThroughStretch(const cv::Mat& nearIn, double thingArea);

// The candidate on the picture of `size`: its mask scaled back by `back` (picture pixels per work
// pixel), smoothed, clipped and cut tight, with its measures; nothing when no pixel of it is left.
// Firmness is left to the caller.
std::optional<SceneObject> atPictureSize(const ObjectCandidate& c, double back, cv::Size size);

}  // namespace levelmaker
