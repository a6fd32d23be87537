/*
 * Moves a detail's box-sized mask between its own coordinates and the picture's, as a window mask,
 * a soft alpha or a pixel list; the pixel list in turn shapes the ellipse fitted round it.
 */
#include "levelmaker/Detail.h"

#include <algorithm>

#include <opencv2/imgproc.hpp>

namespace levelmaker {

cv::Mat Detail::maskIn(const cv::Rect& roi) const {
    cv::Mat m(roi.size(), CV_8U, cv::Scalar(0));
    const cv::Rect both = box & roi;
    // The overlap is read relative to the box and written relative to `roi`; the rest stays 0.
    if (!both.empty()) mask(both - box.tl()).copyTo(m(both - roi.tl()));
    return m;
}

cv::Mat Detail::alphaIn(const cv::Rect& roi) const {
    cv::Mat a;
    maskIn(roi).convertTo(a, CV_32F, 1.0 / 255.0);
    cv::GaussianBlur(a, a, cv::Size(0, 0), 0.9);
    return a;
}

std::vector<cv::Point> Detail::pixels() const {
    std::vector<cv::Point> p;
    cv::findNonZero(mask, p);
    for (cv::Point& q : p) q += box.tl();
    return p;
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
    // Room scales first, then the margin adds: semiX 50, room 1.2 and margin 4 give 64.
    e.semiY = e.semiY * room + marginPx;
    return e;
}

}  // namespace levelmaker
