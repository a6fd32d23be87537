#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include <opencv2/core.hpp>

#include "levelmaker/Geometry.h"

namespace levelmaker {

// Picks places for changes: where the picture has texture, edges or colour that stands out, away
// from the border, spread over the picture and apart from the places taken already.
class RegionPicker {
  public:
    struct Settings {
        float radiusFraction = 0.07f;  // semi-major axis of a region, as a fraction of the width
        float borderFraction = 0.04f;  // free border around every region
        float gapFraction = 0.05f;     // free space between the areas of two regions
        uint32_t seed = 1;
    };

    RegionPicker(const cv::Mat& bgr, const Settings& settings);

    // Next place to try, or nothing when the picture offers no more. `taken` are the areas accepted
    // so far; places tried before are not offered again.
    std::optional<PixelEllipse> next(const std::vector<PixelEllipse>& taken);

    // A detailed place, far from `target` and outside `taken`, to copy a detail from; never near a
    // place handed out before, so that copies differ.
    std::optional<cv::Point2f> sourceFor(const PixelEllipse& target, const std::vector<PixelEllipse>& taken);

    // Score of a place (0 flat .. about 1 busy); exposed for tests and tuning.
    float scoreAt(cv::Point2f centre) const;

  private:
    struct Candidate {
        cv::Point2f centre;
        float score;
        bool used = false;
    };
    bool clearOf(cv::Point2f c, float radius, const std::vector<PixelEllipse>& taken) const;

    Settings settings_;
    cv::Size size_;
    cv::Mat score_;  // per-pixel visibility score, averaged over a region's size
    std::vector<Candidate> candidates_;
    std::vector<cv::Point2f> sources_;
    float minScore_ = 0;
    std::mt19937 rng_;
};

}  // namespace levelmaker
