/*
 * Lays out one sheet for comparing two pictures: title and notes on top, A and B side by side with
 * the areas ringed and numbered, then a grid of close-ups. An area's place in the list gives its
 * number in both parts. Areas are in full-resolution pixels of A, and one scale and one set of
 * boxes serve both pictures, so A and B need to be square and equal in size.
 */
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
    // putText places text by its bottom left corner, so near the top edge the number would slide
    // out of view: centre 20 with half-height 15 gives 20 - 15 - 6 = -1, moved down to 18.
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
    // Below the two pictures, every difference close up at full resolution: A, then B.
    const int closeUp = 120;
    const int pairWidth = 2 * closeUp + 4 + gap;
    const int width = 2 * sideSize + 3 * gap;
    // A pair with its gap takes 2 * 120 + 4 + 12 = 256 px. At sideSize 600 the sheet is 1236 wide
    // and (1236 - 12) / 256 gives 4 pairs a row; nine areas then need (9 + 3) / 4 = 3 rows, no
    // areas 0.
    const int perRow = std::max(1, (width - gap) / pairWidth);
    const int rows = (static_cast<int>(areas.size()) + perRow - 1) / perRow;
    const int closeUpTop = header + sideSize + gap;
    cv::Mat sheet(closeUpTop + rows * (closeUp + 22) + gap, width, CV_8UC3, cv::Scalar(40, 40, 40));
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
    for (size_t i = 0; i < areas.size(); ++i) {
        const cv::Point2f h = areas[i].halfExtent();
        const int half = static_cast<int>(std::max(h.x, h.y)) + 4;
        const cv::Rect box = cv::Rect(static_cast<int>(areas[i].centre.x) - half,
                                      static_cast<int>(areas[i].centre.y) - half, 2 * half, 2 * half) &
                             cv::Rect({}, a.size());
        // An area wholly off the picture leaves nothing to resize. Its cell stays blank, and later
        // ones keep their places, which follow from i.
        if (box.empty()) continue;
        const int col = static_cast<int>(i) % perRow, row = static_cast<int>(i) / perRow;
        const cv::Point at(gap + col * pairWidth, closeUpTop + row * (closeUp + 22) + 18);
        cv::putText(sheet, std::to_string(i + 1), at - cv::Point(0, 4), cv::FONT_HERSHEY_SIMPLEX, 0.5,
                    cv::Scalar(0, 255, 255), 1, cv::LINE_AA);
        for (int s = 0; s < 2; ++s) {
            // Cut from the pictures as given, not from the ringed views, so no line covers the
            // difference.
            cv::Mat view;
            cv::resize((*sides[s])(box), view, cv::Size(closeUp, closeUp), 0, 0, cv::INTER_AREA);
            view.copyTo(sheet(cv::Rect(at.x + s * (closeUp + 4), at.y, closeUp, closeUp)));
        }
    }
    return sheet;
}

}  // namespace levelmaker
