/*
 * Gathers the outlines of proposals while a search runs and lays them out as a grid of panels over
 * the dimmed work picture. Each mask is reduced to its largest outer contour when it comes in, so
 * no masks are held. Refusals are filed under their reason, with a count beside the outlines.
 * Drawing changes nothing, puts the kept things first and then the reasons, the most frequent
 * first.
 */
#include "levelmaker/ProposalSheet.h"

#include <algorithm>
#include <utility>

#include <opencv2/imgproc.hpp>

namespace levelmaker {

namespace {

// The outer outline of a shape, in work pixels.
std::vector<cv::Point> outlineOf(const cv::Mat& shape, cv::Point at) {
    std::vector<std::vector<cv::Point>> contours;
    cv::findContours(shape.clone(), contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE, at);
    if (contours.empty()) return {};
    return *std::max_element(contours.begin(), contours.end(), [](const auto& a, const auto& b) {
        return cv::contourArea(a) < cv::contourArea(b);
    });
}

// Outlines side by side in many hues, so that neighbours tell apart.
cv::Scalar hueOf(size_t i) {
    // The step of 47 shares no factor with OpenCV's 180 hues, so 180 outlines pass before a hue
    // repeats: 0, 47, 94, 141, then 188 wraps to 8.
    cv::Mat hsv(1, 1, CV_8UC3, cv::Scalar((i * 47) % 180, 255, 255)), bgr;
    cv::cvtColor(hsv, bgr, cv::COLOR_HSV2BGR);
    const cv::Vec3b c = bgr.at<cv::Vec3b>(0, 0);
    return cv::Scalar(c[0], c[1], c[2]);
}

}  // namespace

void ProposalSheet::refused(const std::string& why, const cv::Mat& shape, cv::Point at) {
    // Counted before the outline is sought, so a refusal with an empty mask still shows in its
    // panel's title.
    ++counts_[why];
    std::vector<cv::Point> o = outlineOf(shape, at);
    if (!o.empty()) refused_[why].push_back(std::move(o));
}

void ProposalSheet::kept(const cv::Mat& shape, cv::Point at) {
    std::vector<cv::Point> o = outlineOf(shape, at);
    if (!o.empty()) kept_.push_back(std::move(o));
}

cv::Mat ProposalSheet::draw(const cv::Mat& work) const {
    // Dimmed, so that the outlines stand out.
    cv::Mat dim;
    work.convertTo(dim, -1, 0.55, 20);
    auto panel = [&](const std::string& title, const Outlines& outlines, bool numbered) {
        cv::Mat p = dim.clone();
        for (size_t i = 0; i < outlines.size(); ++i) {
            cv::polylines(p, outlines[i], true, hueOf(i), 1, cv::LINE_AA);
            if (numbered) {
                const cv::Rect b = cv::boundingRect(outlines[i]);
                cv::putText(p, std::to_string(i + 1), b.tl() + cv::Point(1, 10), cv::FONT_HERSHEY_PLAIN, 0.8,
                            hueOf(i), 1, cv::LINE_AA);
            }
        }
        // Drawn after the outlines, so that the title stays readable over any that reach the top
        // 18 rows.
        cv::rectangle(p, cv::Rect(0, 0, p.cols, 18), cv::Scalar(0, 0, 0), cv::FILLED);
        cv::putText(p, title, {4, 13}, cv::FONT_HERSHEY_PLAIN, 1.0, cv::Scalar(255, 255, 255), 1,
                    cv::LINE_AA);
        return p;
    };
    std::vector<cv::Mat> panels{panel("kept " + std::to_string(kept_.size()), kept_, true)};
    std::vector<std::pair<int, std::string>> reasons;
    for (const auto& [why, n] : counts_) reasons.push_back({n, why});
    // The map hands the reasons over in alphabetical order, and the stable sort keeps that order
    // among equal counts.
    std::stable_sort(reasons.begin(), reasons.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [n, why] : reasons) {
        const auto it = refused_.find(why);
        panels.push_back(
            panel(why + " " + std::to_string(n), it == refused_.end() ? Outlines{} : it->second, false));
    }
    // Rounds up: 7 panels give (7 + 2) / 3 = 3 rows, and the two cells left over stay grey.
    const int columns = 3, rows = static_cast<int>((panels.size() + columns - 1) / columns);
    cv::Mat sheet(rows * work.rows, columns * work.cols, CV_8UC3, cv::Scalar(40, 40, 40));
    for (size_t i = 0; i < panels.size(); ++i)
        panels[i].copyTo(sheet(cv::Rect(static_cast<int>(i % columns) * work.cols,
                                        static_cast<int>(i / columns) * work.rows, work.cols, work.rows)));
    return sheet;
}

}  // namespace levelmaker
