/*
 * Rates every spot of a picture by how well a change would show there, then hands out places from
 * a jittered grid of candidates. The constructor does the costly work once; later calls only
 * filter and rank the candidates. Places for changes and places to copy from are drawn from the
 * same candidates, but each has its own record of what was handed out. Both share one random
 * generator, so the same seed gives the same places only when the calls come in the same order.
 */
#include "levelmaker/Regions.h"

#include <algorithm>
#include <cmath>

#include <opencv2/imgproc.hpp>

#include "levelmaker/ImageIO.h"

namespace levelmaker {

namespace {

// Texture and edges, plus colour that stands out from its neighbourhood: where a change shows.
cv::Mat visibilityMap(const cv::Mat& bgr, float radius) {
    // Capped, so that one very sharp edge cannot outweigh a whole area of moderate texture once
    // the scores are averaged.
    cv::Mat detail = cv::min(detailMap(bgr), 1.0);
    cv::Mat lab = toLab(bgr), surround;
    cv::GaussianBlur(lab, surround, cv::Size(0, 0), std::max(2.0f, radius * 2.0f));
    // A colour distance of 40 or more counts in full; 20 gives 0.5 and so adds 0.175 to the score.
    cv::Mat contrast = cv::min(labDistance(lab, surround) / 40.0, 1.0);
    // Texture carries most weight: a plain patch of unusual colour takes only a blob-like change.
    return detail + 0.35 * contrast;
}

}  // namespace

RegionPicker::RegionPicker(const cv::Mat& bgr, const Settings& settings)
    : settings_(settings), size_(bgr.size()), rng_(settings.seed) {
    const float w = static_cast<float>(size_.width);
    const float r = settings_.radiusFraction * w;
    // The score needs the layout of detail, not its fine print: compute it small.
    const double shrink = std::min(1.0, 512.0 / w);
    cv::Mat small;
    cv::resize(bgr, small, cv::Size(), shrink, shrink, cv::INTER_AREA);
    const cv::Mat vis = visibilityMap(small, static_cast<float>(r * shrink));
    // The window is about as wide as a region, and the lowest bit is set to make it odd and so
    // centred: 1024 px wide with the default radius gives r = 71.68, shrink 0.5, k = 71.
    const int k = std::max(3, static_cast<int>(2 * r * shrink) | 1);
    cv::boxFilter(vis, score_, CV_32F, cv::Size(k, k));
    // Back to full size, because scoreAt looks scores up by the picture's own pixels.
    cv::resize(score_, score_, size_, 0, 0, cv::INTER_LINEAR);

    // Centres keep this far from each edge, so that a region of radius r leaves the border free.
    // In a picture too small for that the loops never run, and next finds nothing.
    const float lo = settings_.borderFraction * w + r;
    const float step = std::max(4.0f, r * 0.5f);
    std::vector<float> scores;
    // A jittered grid, so that the places chosen do not line up.
    std::uniform_real_distribution<float> jitter(-0.45f * step, 0.45f * step);
    for (float gy = lo; gy <= size_.height - lo; gy += step)
        for (float gx = lo; gx <= w - lo; gx += step) {
            // Jitter can push a point over the border, so it is clamped back. The loop conditions
            // ensure lo <= w - lo, which std::clamp requires.
            const float x = std::clamp(gx + jitter(rng_), lo, w - lo);
            const float y = std::clamp(gy + jitter(rng_), lo, size_.height - lo);
            const float s = scoreAt({x, y});
            candidates_.push_back({{x, y}, s});
            scores.push_back(s);
        }
    if (!scores.empty()) {
        // Finds the upper quartile without a full sort. Half of it is the bar: a quartile of 0.6
        // gives 0.3, while 0.3 gives the floor of 0.2.
        std::nth_element(scores.begin(), scores.begin() + scores.size() * 3 / 4, scores.end());
        // Flat places (sky, blur) are left alone: a change there is either glaring or lost.
        minScore_ = std::max(0.2f, 0.5f * scores[scores.size() * 3 / 4]);
    }
}

float RegionPicker::scoreAt(cv::Point2f c) const {
    const int x = std::clamp(static_cast<int>(c.x), 0, size_.width - 1);
    const int y = std::clamp(static_cast<int>(c.y), 0, size_.height - 1);
    return score_.at<float>(y, x);
}

bool RegionPicker::clearOf(cv::Point2f c, float radius, const std::vector<PixelEllipse>& taken) const {
    const float w = static_cast<float>(size_.width);
    // The area fitted round a change reaches a little past the region itself.
    const float reach = radius * 1.1f + 0.02f * w;
    for (const PixelEllipse& t : taken) {
        const float d = static_cast<float>(cv::norm(c - t.centre));
        // The longer semi-axis stands for the whole ellipse, so the test holds at any angle. With
        // w = 1000, radius 70 and a taken semi-axis of 70 the centres must be about 77 + 20 + 70 +
        // 50 = 217 px apart.
        if (d < reach + std::max(t.semiX, t.semiY) + settings_.gapFraction * w) return false;
    }
    return true;
}

// The chosen place is used up at once, whether or not the caller accepts the region, so repeated
// calls move on and end in nullopt.
std::optional<PixelEllipse> RegionPicker::next(const std::vector<PixelEllipse>& taken) {
    const float w = static_cast<float>(size_.width);
    const float r = settings_.radiusFraction * w;
    std::vector<std::pair<float, size_t>> ranked;
    for (size_t i = 0; i < candidates_.size(); ++i) {
        const Candidate& c = candidates_[i];
        if (c.used || c.score < minScore_ || !clearOf(c.centre, r, taken)) continue;
        // With nothing taken this stays at the full width, so spread is 1 for each candidate and
        // the score alone decides.
        float nearest = w;
        for (const PixelEllipse& t : taken)
            nearest = std::min(nearest, static_cast<float>(cv::norm(c.centre - t.centre)));
        // Spread the differences: places near taken ones count for less.
        const float spread = std::min(1.0f, nearest / (0.3f * w));
        // At w = 1000 a candidate 150 px from the nearest taken centre is weighted 0.75, one 300
        // px or more away 1.25.
        ranked.push_back({c.score * (0.25f + spread), i});
    }
    if (ranked.empty()) return std::nullopt;
    const size_t top = std::min<size_t>(6, ranked.size());
    std::partial_sort(ranked.begin(), ranked.begin() + top, ranked.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
    // A draw among the best six rather than the best one, so that different seeds give different
    // levels.
    const size_t pick = std::uniform_int_distribution<size_t>(0, top - 1)(rng_);
    Candidate& chosen = candidates_[ranked[pick].second];
    chosen.used = true;
    // A place tried once is not offered again, nor its near neighbours.
    for (Candidate& c : candidates_)
        if (cv::norm(c.centre - chosen.centre) < r * 0.5f) c.used = true;

    PixelEllipse e;
    e.centre = chosen.centre;
    // At most 1.1 r, the stretch clearOf allows for; semiY never exceeds semiX, so turning the
    // ellipse cannot break that.
    e.semiX = r * std::uniform_real_distribution<float>(0.9f, 1.1f)(rng_);
    e.semiY = e.semiX * std::uniform_real_distribution<float>(0.65f, 1.0f)(rng_);
    e.angleDeg = std::uniform_real_distribution<float>(0.0f, 180.0f)(rng_);
    return e;
}

// Ignores the used flags, since a place tried for a change can still serve as a source.
std::optional<cv::Point2f> RegionPicker::sourceFor(const PixelEllipse& target,
                                                   const std::vector<PixelEllipse>& taken) {
    const float r = std::max(target.semiX, target.semiY);
    std::vector<std::pair<float, cv::Point2f>> ranked;
    for (const Candidate& c : candidates_) {
        if (c.score < minScore_ || cv::norm(c.centre - target.centre) < 2.5f * r) continue;
        // A circle of the target's longer semi-axis must fit in the picture, so that the copied
        // patch has no part outside.
        if (c.centre.x < r || c.centre.y < r || c.centre.x > size_.width - r || c.centre.y > size_.height - r)
            continue;
        bool clear = true;
        for (const PixelEllipse& t : taken)
            if (cv::norm(c.centre - t.centre) < r + std::max(t.semiX, t.semiY)) clear = false;
        for (const cv::Point2f& used : sources_)
            if (cv::norm(c.centre - used) < 2 * r) clear = false;
        if (clear) ranked.push_back({c.score, c.centre});
    }
    if (ranked.empty()) return std::nullopt;
    const size_t top = std::min<size_t>(5, ranked.size());
    std::partial_sort(ranked.begin(), ranked.begin() + top, ranked.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
    const cv::Point2f source = ranked[std::uniform_int_distribution<size_t>(0, top - 1)(rng_)].second;
    sources_.push_back(source);
    return source;
}

}  // namespace levelmaker
