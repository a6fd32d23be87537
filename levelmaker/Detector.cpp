/*
 * Turns two pictures into a list of tap areas: a map of differing pixels is grown so that near
 * ones connect, split into groups, and each group gets an ellipse, merged with others until none
 * overlap. Each surviving ellipse is then measured and the list sorted. Cleaning a pair needs that
 * result for the same two pictures, because it uses both the ellipses and the map of changed
 * pixels to choose what B keeps.
 */
#include "levelmaker/Detector.h"

#include <algorithm>
#include <cmath>

#include <opencv2/imgproc.hpp>

#include "levelmaker/ImageIO.h"

namespace levelmaker {

namespace {

// An ellipse round a group of pixels: its box's orientation, grown to hold every pixel.
PixelEllipse fitGroup(const std::vector<cv::Point>& pixels, float margin, float minSemi) {
    const cv::RotatedRect box = cv::minAreaRect(pixels);
    PixelEllipse shape;
    // Half a pixel moves the centre from pixel corners to pixel middles.
    shape.centre = box.center + cv::Point2f(0.5f, 0.5f);
    // Ellipse round the box has axes sqrt(2) times its half sides; covering shrinks it to fit.
    shape.semiX = std::max(2.0f, box.size.width * 0.7072f);
    shape.semiY = std::max(2.0f, box.size.height * 0.7072f);
    shape.angleDeg = box.angle;
    PixelEllipse e = coverPixels(shape, pixels, margin);
    // The floor comes after covering, so a tiny or thin group still gets an area of at least
    // `minSemi` each way.
    e.semiX = std::max(e.semiX, minSemi);
    e.semiY = std::max(e.semiY, minSemi);
    return e;
}

bool overlap(const PixelEllipse& a, const PixelEllipse& b, cv::Size size) {
    // Cheap way out before painting masks: ellipses whose centres lie farther apart than their
    // longer semi-axes together cannot meet. The 2 spare pixels allow for rounding when they are
    // drawn.
    if (cv::norm(a.centre - b.centre) > std::max(a.semiX, a.semiY) + std::max(b.semiX, b.semiY) + 2)
        return false;
    cv::Mat ma(size, CV_8U, cv::Scalar(0)), mb(size, CV_8U, cv::Scalar(0));
    drawEllipse(ma, a, 1.0f);
    drawEllipse(mb, b, 1.0f);
    return cv::countNonZero(ma & mb) > 0;
}

}  // namespace

DetectResult detectDifferences(const cv::Mat& a, const cv::Mat& b, const DetectSettings& settings) {
    CV_Assert(a.size() == b.size() && a.type() == CV_8UC3 && b.type() == CV_8UC3);
    DetectResult result;
    const int w = a.cols;
    cv::Mat diff;
    if (settings.tolerance <= 0) {
        diff = differingPixels(a, b);
    } else {
        // A pair saved apart differs everywhere by coding noise: compare softened colours, and drop
        // the specks that survive.
        cv::Mat softA, softB;
        cv::GaussianBlur(a, softA, cv::Size(0, 0), 1.5);
        cv::GaussianBlur(b, softB, cv::Size(0, 0), 1.5);
        diff = deltaE(softA, softB) > settings.tolerance;
        cv::morphologyEx(diff, diff, cv::MORPH_OPEN,
                         cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(3, 3)));
    }
    // Every differing pixel grows by `join` on all sides, so two changes connect across a gap of
    // about twice that: width 1000 at 0.02 gives 20, a 41-pixel kernel, and gaps of about 40.
    const int join = std::max(1, static_cast<int>(settings.joinFraction * w));
    cv::Mat grouped;
    cv::dilate(diff, grouped,
               cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(2 * join + 1, 2 * join + 1)));
    cv::Mat labels;
    const int n = cv::connectedComponents(grouped, labels, 8, CV_32S);
    // Label 0 is the background and stays empty, since each differing pixel lies inside its own
    // grown blob. Only original pixels are collected, so the growth inflates neither the group
    // sizes nor the ellipses.
    std::vector<std::vector<cv::Point>> groups(n);
    for (int y = 0; y < diff.rows; ++y) {
        const uchar* d = diff.ptr<uchar>(y);
        const int* l = labels.ptr<int>(y);
        for (int x = 0; x < diff.cols; ++x)
            if (d[x]) groups[l[x]].push_back({x, y});
    }
    // The margin is 6 pixels up to width 500, then follows the width: 12 at 1000, where `minSemi`
    // is 15.
    const float margin = std::max(6.0f, 0.012f * w);
    const float minSemi = 0.015f * w;
    std::vector<std::vector<cv::Point>> kept;
    for (int i = 1; i < n; ++i) {
        if (static_cast<int>(groups[i].size()) < settings.minPixels) {
            result.ignoredPixels += static_cast<int>(groups[i].size());
            continue;
        }
        kept.push_back(std::move(groups[i]));
    }
    // Fitted areas must not overlap, or a tap could find two at once: merge until none do.
    std::vector<PixelEllipse> areas;
    for (const auto& g : kept) areas.push_back(fitGroup(g, margin, minSemi));
    // A refitted area may reach one that was already checked, so the scan starts over after each
    // merge. It ends because every merge leaves one area fewer.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < areas.size() && !merged; ++i)
            for (size_t j = i + 1; j < areas.size() && !merged; ++j)
                if (overlap(areas[i], areas[j], a.size())) {
                    kept[i].insert(kept[i].end(), kept[j].begin(), kept[j].end());
                    // `kept` and `areas` share their indexes, so both must lose entry j together.
                    // As j is above i, entry i stays in place for the refit.
                    kept.erase(kept.begin() + static_cast<long>(j));
                    areas.erase(areas.begin() + static_cast<long>(j));
                    areas[i] = fitGroup(kept[i], margin, minSemi);
                    merged = true;
                }
    }
    result.changed = diff;
    for (const PixelEllipse& e : areas) {
        cv::Mat mask(a.size(), CV_8U, cv::Scalar(0));
        drawEllipse(mask, e);
        result.differences.push_back({e, measureVisibleChange(a, b, mask)});
    }
    std::sort(result.differences.begin(), result.differences.end(), [&](const auto& p, const auto& q) {
        // Reading order by bands a tenth of the picture high.
        const int bp = static_cast<int>(p.area.centre.y * 10 / a.rows),
                  bq = static_cast<int>(q.area.centre.y * 10 / a.rows);
        // At height 1000, centres at y 110 and 190 share band 1 and go by x, while 95 and 105 fall
        // in different bands.
        return bp != bq ? bp < bq : p.area.centre.x < q.area.centre.x;
    });
    return result;
}

CleanPair cleanPair(const cv::Mat& a, const cv::Mat& b, const DetectResult& found, int quality) {
    CV_Assert(a.size() == b.size() && a.type() == CV_8UC3 && b.type() == CV_8UC3);
    cv::Mat inside(a.size(), CV_8U, cv::Scalar(0));
    for (const DetectedDifference& d : found.differences) drawEllipse(inside, d.area);
    // A little round what differs, so the soft rim of a change stays with it.
    cv::Mat keep;
    cv::dilate(found.changed, keep, cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(7, 7)));
    // A pixel comes from B only when it is both in an area and within about 3 pixels of a change;
    // ignored specks outside the areas revert to A.
    inside &= keep;
    cv::Mat composed = a.clone();
    b.copyTo(composed, inside);
    CleanPair out;
    out.jpegA = encodeJpeg444(a, quality);
    out.jpegB = encodeJpeg444(composed, quality);
    out.a = decodeImage(out.jpegA);
    out.b = decodeImage(out.jpegB);
    return out;
}

}  // namespace levelmaker
