#include "levelmaker/Detail.h"

#include <algorithm>
#include <cmath>

#include <opencv2/imgproc.hpp>

#include "levelmaker/ImageIO.h"

namespace levelmaker {

namespace {

cv::Rect boundsOf(const PixelEllipse& region, cv::Size picture) {
    const cv::Point2f h = region.halfExtent();
    const cv::Point tl(static_cast<int>(std::floor(region.centre.x - h.x)) - 1,
                       static_cast<int>(std::floor(region.centre.y - h.y)) - 1);
    const cv::Point br(static_cast<int>(std::ceil(region.centre.x + h.x)) + 1,
                       static_cast<int>(std::ceil(region.centre.y + h.y)) + 1);
    return cv::Rect(tl, br) & cv::Rect({}, picture);
}

cv::Mat radii(const PixelEllipse& region, const cv::Rect& roi) {
    cv::Mat r(roi.size(), CV_32F);
    for (int y = 0; y < roi.height; ++y)
        for (int x = 0; x < roi.width; ++x)
            r.at<float>(y, x) = region.radiusOf({roi.x + x + 0.5f, roi.y + y + 0.5f});
    return r;
}

// Closes the holes of a shape: whatever the outside cannot reach belongs to it.
void fillHoles(cv::Mat& shape) {
    cv::Mat outside;
    cv::copyMakeBorder(shape, outside, 1, 1, 1, 1, cv::BORDER_CONSTANT, cv::Scalar(0));
    cv::floodFill(outside, cv::Point(0, 0), cv::Scalar(128));
    shape.setTo(255, outside(cv::Rect(1, 1, shape.cols, shape.rows)) != 128);
}

}  // namespace

cv::Mat Detail::alphaIn(const cv::Rect& roi) const {
    cv::Mat a(roi.size(), CV_32F, cv::Scalar(0));
    const cv::Rect both = box & roi;
    if (!both.empty()) mask(both - box.tl()).convertTo(a(both - roi.tl()), CV_32F, 1.0 / 255.0);
    cv::GaussianBlur(a, a, cv::Size(0, 0), 0.9);
    return a;
}

std::vector<cv::Point> Detail::pixels() const {
    std::vector<cv::Point> p;
    cv::findNonZero(mask, p);
    for (cv::Point& q : p) q += box.tl();
    return p;
}

namespace {

// The detail of one region as it is; `cutOff` tells that the object runs on past the rim.
std::optional<Detail> detailIn(const cv::Mat& bgr, const PixelEllipse& region, float sureHeart,
                               bool* cutOff) {
    const cv::Rect roi = boundsOf(region, bgr.size());
    if (roi.width < 16 || roi.height < 16) return std::nullopt;
    const cv::Mat r = radii(region, roi);
    // The heart is probably the object, the rim certainly not: the object must end inside. The cut
    // is made on a smaller copy (it costs by the pixel) and its outline scaled back.
    const double shrink = std::min(1.0, 180.0 / std::max(roi.width, roi.height));
    cv::Mat small, smallR;
    cv::resize(bgr(roi), small, cv::Size(), shrink, shrink, cv::INTER_AREA);
    cv::resize(r, smallR, small.size(), 0, 0, cv::INTER_LINEAR);
    cv::Mat seeds(small.size(), CV_8U);
    for (int y = 0; y < small.rows; ++y)
        for (int x = 0; x < small.cols; ++x) {
            const float v = smallR.at<float>(y, x);
            seeds.at<uchar>(y, x) = v > 0.93f       ? cv::GC_BGD
                                    : v > 0.55f     ? cv::GC_PR_BGD
                                    : v < sureHeart ? cv::GC_FGD
                                                    : cv::GC_PR_FGD;
        }
    cv::Mat bgModel, fgModel;
    // GrabCut's colour models start from k-means on the thread's generator: seed it, so that a plan
    // entry gives the same pictures whichever thread of a batch makes it, after whatever else.
    cv::theRNG() = cv::RNG(0x5eed);
    cv::grabCut(small, seeds, cv::Rect(), bgModel, fgModel, 4, cv::GC_INIT_WITH_MASK);
    cv::Mat fgSmall = (seeds == cv::GC_FGD) | (seeds == cv::GC_PR_FGD), fg;
    cv::resize(fgSmall, fg, roi.size(), 0, 0, cv::INTER_LINEAR);
    fg = fg > 127;
    cv::morphologyEx(fg, fg, cv::MORPH_OPEN, cv::getStructuringElement(cv::MORPH_ELLIPSE, {3, 3}));
    cv::morphologyEx(fg, fg, cv::MORPH_CLOSE, cv::getStructuringElement(cv::MORPH_ELLIPSE, {5, 5}));

    // The piece that holds most of the heart is the detail.
    cv::Mat labels;
    const int n = cv::connectedComponents(fg, labels, 8, CV_32S);
    std::vector<int> atHeart(n, 0);
    for (int y = 0; y < roi.height; ++y)
        for (int x = 0; x < roi.width; ++x)
            if (r.at<float>(y, x) <= 0.4f) ++atHeart[labels.at<int>(y, x)];
    int best = 0;
    for (int i = 1; i < n; ++i)
        if (atHeart[i] > (best ? atHeart[best] : 0)) best = i;
    if (best == 0) return std::nullopt;
    cv::Mat shape = labels == best;
    fillHoles(shape);

    double inside = 0, area = 0;
    for (int y = 0; y < roi.height; ++y)
        for (int x = 0; x < roi.width; ++x) {
            if (r.at<float>(y, x) <= 0.9f) inside += 1;
            if (shape.at<uchar>(y, x)) area += 1;
        }
    const double share = inside > 0 ? area / inside : 0;
    // An object that fills the region has no outline here; a speck is no object.
    if (share > 0.7 && cutOff) *cutOff = true;
    if (share < 0.04 || share > 0.7) return std::nullopt;
    // Nor has one that the rim cuts: part of its outline would be the region's.
    cv::Mat edge;
    cv::morphologyEx(shape, edge, cv::MORPH_GRADIENT, cv::getStructuringElement(cv::MORPH_RECT, {3, 3}));
    edge &= shape;
    const cv::Mat nearRim = r > 0.88f;
    const int outline = cv::countNonZero(edge), cut = cv::countNonZero(edge & nearRim);
    if (cut > 0.06 * outline) {
        if (cutOff) *cutOff = true;
        return std::nullopt;
    }
    const cv::Rect box = cv::boundingRect(shape);
    const float minSide = std::max(6.0f, 0.025f * bgr.cols);
    if (box.width < minSide || box.height < minSide) return std::nullopt;

    // It must stand out from what surrounds it, or it is only a shade of the same surface.
    cv::Mat ring;
    cv::dilate(shape, ring, cv::getStructuringElement(cv::MORPH_ELLIPSE, {9, 9}));
    ring &= ~shape;
    cv::Mat f, lab;
    bgr(roi).convertTo(f, CV_32FC3, 1.0 / 255.0);
    cv::cvtColor(f, lab, cv::COLOR_BGR2Lab);
    const cv::Scalar in = cv::mean(lab, shape), out = cv::mean(lab, ring);
    const double contrast =
        std::sqrt((in[0] - out[0]) * (in[0] - out[0]) + (in[1] - out[1]) * (in[1] - out[1]) +
                  (in[2] - out[2]) * (in[2] - out[2]));
    if (contrast < 10.0) return std::nullopt;
    // A glint of light is no object: recoloured or moved it only looks like a fault of the picture.
    const bool glint = in[0] > out[0] + 15.0 && std::hypot(in[1], in[2]) <= std::hypot(out[1], out[2]) + 5.0;
    if (glint || (in[0] > 85.0 && std::hypot(in[1], in[2]) < 20.0)) return std::nullopt;
    // Nor is a sliver (a rim's reflection, a crack): an object has some body.
    std::vector<cv::Point> points;
    cv::findNonZero(shape, points);
    const cv::RotatedRect body = cv::minAreaRect(points);
    if (std::min(body.size.width, body.size.height) <
        std::max(minSide, 0.25f * std::max(body.size.width, body.size.height)))
        return std::nullopt;

    Detail d;
    d.box = box + roi.tl();
    d.mask = shape(box).clone();
    const cv::Moments m = cv::moments(shape, true);
    d.centre = {static_cast<float>(roi.x + m.m10 / m.m00), static_cast<float>(roi.y + m.m01 / m.m00)};
    return d;
}

}  // namespace

std::optional<Detail> findDetail(const cv::Mat& bgr, const PixelEllipse& region, bool onCandidate) {
    // On a candidate the heart certainly is the thing: the cut only has to find where it ends.
    const float sureHeart = onCandidate ? 0.25f : 0.0f;
    bool cut = false;
    if (std::optional<Detail> d = detailIn(bgr, region, sureHeart, &cut)) return d;
    if (!cut) return std::nullopt;
    // An object larger than the region: look again round it, once.
    PixelEllipse grown = region;
    grown.semiX *= 1.6f;
    grown.semiY *= 1.6f;
    return detailIn(bgr, grown, sureHeart, nullptr);
}

PixelEllipse regionAround(const Detail& detail, float room, float marginPx) {
    const std::vector<cv::Point> p = detail.pixels();
    const cv::RotatedRect rect = cv::minAreaRect(p);
    PixelEllipse shape;
    shape.centre = rect.center;
    shape.semiX = std::max(2.0f, rect.size.width * 0.5f);
    shape.semiY = std::max(2.0f, rect.size.height * 0.5f);
    shape.angleDeg = rect.angle;
    PixelEllipse e = coverPixels(shape, p, 0.0f);
    e.semiX = e.semiX * room + marginPx;
    e.semiY = e.semiY * room + marginPx;
    return e;
}

}  // namespace levelmaker
