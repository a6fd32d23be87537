#include "levelmaker/Fill.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <opencv2/imgproc.hpp>
#include <opencv2/photo.hpp>
#include <opencv2/xphoto/inpainting.hpp>

namespace levelmaker {

namespace {

constexpr float kPi = 3.14159265358979f;

}  // namespace

cv::Mat fillHole(const cv::Mat& original, const cv::Rect& roi, const cv::Mat& holeIn) {
    CV_Assert(holeIn.size() == roi.size() && holeIn.type() == CV_8U);
    const cv::Mat orig = original(roi);
    // The blend needs a frame of known pixels round the hole.
    cv::Mat hole = holeIn.clone();
    const int frame = 6;
    if (roi.width <= 2 * frame + 2 || roi.height <= 2 * frame + 2) return orig.clone();
    hole.rowRange(0, frame).setTo(0);
    hole.rowRange(hole.rows - frame, hole.rows).setTo(0);
    hole.colRange(0, frame).setTo(0);
    hole.colRange(hole.cols - frame, hole.cols).setTo(0);
    if (cv::countNonZero(hole) == 0) return orig.clone();
    const cv::Rect hb = cv::boundingRect(hole);
    const int size = std::max(hb.width, hb.height);

    // The ring round the hole is what a donor patch must match.
    const int ringWidth = std::max(4, size / 8);
    cv::Mat ring;
    cv::dilate(hole, ring,
               cv::getStructuringElement(cv::MORPH_ELLIPSE, {2 * ringWidth + 1, 2 * ringWidth + 1}));
    ring &= ~hole;
    std::vector<cv::Point> ringPixels;
    cv::findNonZero(ring, ringPixels);

    const cv::Rect picture({}, original.size());
    double best = -1;
    cv::Point bestOffset;
    for (float dist : {1.05f, 1.4f, 1.9f, 2.6f})
        for (int step = 0; step < 24; ++step) {
            const float a = step * 2 * kPi / 24;
            const cv::Point off(static_cast<int>(dist * size * std::cos(a)),
                                static_cast<int>(dist * size * std::sin(a)));
            const cv::Rect donor = roi + off;
            if ((donor & picture) != donor) continue;
            double ssd = 0;
            for (size_t i = 0; i < ringPixels.size(); i += 2) {
                const cv::Point& p = ringPixels[i];
                const cv::Vec3b u = orig.at<cv::Vec3b>(p);
                const cv::Vec3b v = original.at<cv::Vec3b>(donor.y + p.y, donor.x + p.x);
                for (int c = 0; c < 3; ++c) ssd += (u[c] - v[c]) * (u[c] - v[c]);
            }
            // Nearer donors are likelier the same surface.
            ssd *= 1.0 + 0.1 * dist;
            if (best < 0 || ssd < best) {
                best = ssd;
                bestOffset = off;
            }
        }
    cv::Mat filled;
    if (best < 0) {
        cv::inpaint(orig, hole, filled, 5, cv::INPAINT_TELEA);
    } else {
        const cv::Mat donor = original(roi + bestOffset).clone();
        // The blend takes its guidance from a mask eroded by three pixels: grow it by as much, or
        // the hole's own edge leaks into the fill.
        cv::Mat blendMask;
        cv::dilate(hole, blendMask, cv::getStructuringElement(cv::MORPH_RECT, {9, 9}));
        blendMask.rowRange(0, 1).setTo(0);
        blendMask.rowRange(blendMask.rows - 1, blendMask.rows).setTo(0);
        blendMask.colRange(0, 1).setTo(0);
        blendMask.colRange(blendMask.cols - 1, blendMask.cols).setTo(0);
        const cv::Rect bb = cv::boundingRect(blendMask);
        const cv::Point at(bb.x + bb.width / 2, bb.y + bb.height / 2);
        cv::seamlessClone(donor, orig.clone(), blendMask, at, filled, cv::NORMAL_CLONE);
    }
    cv::Mat out = orig.clone();
    filled.copyTo(out, hole);
    return out;
}

cv::Mat fillHoleBy(FillWay way, const cv::Mat& original, const cv::Rect& roi, const cv::Mat& holeIn) {
    CV_Assert(holeIn.size() == roi.size() && holeIn.type() == CV_8U);
    if (way == FillWay::Patch) return fillHole(original, roi, holeIn);
    if (cv::countNonZero(holeIn) == 0) return original(roi).clone();
    // Both ways draw on the ground round the hole: give them as much of it again as the hole is big.
    const cv::Rect hb = cv::boundingRect(holeIn) + roi.tl();
    const int grow = std::max(16, std::max(hb.width, hb.height));
    const cv::Rect context =
        (roi | (hb + cv::Size(2 * grow, 2 * grow) - cv::Point(grow, grow))) & cv::Rect({}, original.size());
    cv::Mat hole(context.size(), CV_8U, cv::Scalar(0));
    holeIn.copyTo(hole(roi - context.tl()));
    const cv::Mat known = hole == 0;
    cv::Mat filled;
    if (way == FillWay::Shifted) {
        // The shift map works on lightness and colour apart.
        cv::Mat lab, out;
        cv::cvtColor(original(context), lab, cv::COLOR_BGR2Lab);
        cv::xphoto::inpaint(lab, known, out, cv::xphoto::INPAINT_SHIFTMAP);
        cv::cvtColor(out, filled, cv::COLOR_Lab2BGR);
    } else {
        cv::xphoto::inpaint(original(context), known, filled, cv::xphoto::INPAINT_FSR_FAST);
    }
    cv::Mat out = original(roi).clone();
    filled(roi - context.tl()).copyTo(out, holeIn);
    return out;
}

}  // namespace levelmaker
