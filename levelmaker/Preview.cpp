#include "levelmaker/Preview.h"

#include <algorithm>

#include <opencv2/imgproc.hpp>

namespace levelmaker {

namespace {

void outline(cv::Mat& img, const PixelEllipse& e, double scale, int number) {
    PixelEllipse s = e;
    s.centre = e.centre * static_cast<float>(scale);
    s.semiX = static_cast<float>(e.semiX * scale);
    s.semiY = static_cast<float>(e.semiY * scale);
    const cv::RotatedRect r = s.toRotatedRect();
    cv::ellipse(img, r, cv::Scalar(0, 0, 0), 4, cv::LINE_AA);
    cv::ellipse(img, r, cv::Scalar(0, 255, 255), 2, cv::LINE_AA);
    const std::string label = std::to_string(number);
    const cv::Point2f h = s.halfExtent();
    cv::Point at(static_cast<int>(s.centre.x - 8), static_cast<int>(s.centre.y - h.y - 6));
    at.y = std::max(at.y, 18);
    cv::putText(img, label, at, cv::FONT_HERSHEY_SIMPLEX, 0.7, cv::Scalar(0, 0, 0), 4, cv::LINE_AA);
    cv::putText(img, label, at, cv::FONT_HERSHEY_SIMPLEX, 0.7, cv::Scalar(0, 255, 255), 2, cv::LINE_AA);
}

}  // namespace

cv::Mat makePreview(const cv::Mat& a, const cv::Mat& b, const std::vector<PixelEllipse>& areas,
                    const std::string& title, const std::vector<std::string>& notes, int sideSize) {
    const int gap = 12;
    const int header = 34 + 20 * static_cast<int>(notes.size());
    const double scale = static_cast<double>(sideSize) / a.cols;
    cv::Mat sheet(header + sideSize + gap, 2 * sideSize + 3 * gap, CV_8UC3, cv::Scalar(40, 40, 40));
    cv::putText(sheet, title, {gap, 24}, cv::FONT_HERSHEY_SIMPLEX, 0.7, cv::Scalar(255, 255, 255), 1,
                cv::LINE_AA);
    for (size_t i = 0; i < notes.size(); ++i)
        cv::putText(sheet, notes[i], {gap, 46 + 20 * static_cast<int>(i)}, cv::FONT_HERSHEY_SIMPLEX, 0.45,
                    cv::Scalar(200, 200, 200), 1, cv::LINE_AA);
    const cv::Mat* sides[2] = {&a, &b};
    for (int s = 0; s < 2; ++s) {
        cv::Mat view;
        cv::resize(*sides[s], view, cv::Size(sideSize, sideSize), 0, 0, cv::INTER_AREA);
        for (size_t i = 0; i < areas.size(); ++i) outline(view, areas[i], scale, static_cast<int>(i) + 1);
        view.copyTo(sheet(cv::Rect(gap + s * (sideSize + gap), header, sideSize, sideSize)));
    }
    return sheet;
}

}  // namespace levelmaker
