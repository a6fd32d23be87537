#include "levelmaker/Proposals.h"

#include <algorithm>
#include <cmath>

#include <opencv2/imgproc.hpp>

#include "levelmaker/ImageIO.h"

namespace levelmaker {

namespace {

// How far each pixel's colour lies from that of its neighbourhood (CIE76 on a softened copy).
cv::Mat localContrast(const cv::Mat& bgr, double neighbourhood) {
    cv::Mat lab = toLab(bgr), near, surround;
    cv::GaussianBlur(lab, near, cv::Size(0, 0), 1.0);
    cv::GaussianBlur(lab, surround, cv::Size(0, 0), neighbourhood);
    return labDistance(near, surround);
}

}  // namespace

std::vector<PixelEllipse> objectProposals(const cv::Mat& bgr, const PixelEllipse& region, size_t most) {
    const cv::Point2f h = region.halfExtent();
    const cv::Rect roi =
        cv::Rect(cv::Point(static_cast<int>(region.centre.x - h.x), static_cast<int>(region.centre.y - h.y)),
                 cv::Point(static_cast<int>(region.centre.x + h.x) + 1,
                           static_cast<int>(region.centre.y + h.y) + 1)) &
        cv::Rect({}, bgr.size());
    if (roi.width < 16 || roi.height < 16) return {};
    const double side = std::max(roi.width, roi.height);
    const cv::Mat contrast = localContrast(bgr(roi), side / 4.0);
    // A thing stands out by more than the texture around it does.
    cv::Mat c8;
    contrast.convertTo(c8, CV_8U, 2.0);
    cv::Mat blobs;
    const double otsu = cv::threshold(c8, blobs, 0, 255, cv::THRESH_BINARY | cv::THRESH_OTSU);
    blobs = c8 > std::max(otsu, 24.0);
    cv::morphologyEx(blobs, blobs, cv::MORPH_CLOSE, cv::getStructuringElement(cv::MORPH_ELLIPSE, {5, 5}));
    cv::morphologyEx(blobs, blobs, cv::MORPH_OPEN, cv::getStructuringElement(cv::MORPH_ELLIPSE, {3, 3}));

    const float minSide = std::max(6.0f, 0.025f * bgr.cols);
    std::vector<std::vector<cv::Point>> contours;
    cv::findContours(blobs, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_NONE);
    std::vector<std::pair<double, PixelEllipse>> ranked;
    for (const auto& contour : contours) {
        const cv::Rect b = cv::boundingRect(contour);
        // A thing the region's edge cuts is not whole here; one as big as the region is its ground.
        if (b.x == 0 || b.y == 0 || b.br().x == roi.width || b.br().y == roi.height) continue;
        if (b.width < minSide || b.height < minSide || b.width > 0.8 * roi.width ||
            b.height > 0.8 * roi.height)
            continue;
        const cv::RotatedRect body = cv::minAreaRect(contour);
        if (std::min(body.size.width, body.size.height) < 0.25f * std::max(body.size.width, body.size.height))
            continue;
        cv::Mat shape(roi.size(), CV_8U, cv::Scalar(0));
        cv::drawContours(shape, std::vector<std::vector<cv::Point>>{contour}, 0, cv::Scalar(255), cv::FILLED);
        const double area = cv::countNonZero(shape);
        const double strength = cv::mean(contrast, shape)[0];
        PixelEllipse e;
        e.centre = body.center + cv::Point2f(roi.tl());
        // Room enough that the rim, the cut-out's background, lies clear of the thing.
        e.semiX = std::max(body.size.width, minSide) * 0.9f + 0.01f * bgr.cols;
        e.semiY = std::max(body.size.height, minSide) * 0.9f + 0.01f * bgr.cols;
        e.angleDeg = body.angle;
        ranked.push_back({area * strength, e});
    }
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<PixelEllipse> out;
    for (size_t i = 0; i < ranked.size() && i < most; ++i) out.push_back(ranked[i].second);
    return out;
}

}  // namespace levelmaker
