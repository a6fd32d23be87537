#include "levelmaker/Changes.h"

#include <algorithm>
#include <cmath>
#include <random>

#include <opencv2/imgproc.hpp>
#include <opencv2/photo.hpp>

namespace levelmaker {

namespace {

constexpr float kPi = 3.14159265358979f;

// Inside this part of the radius the change is whole; it fades to nothing at the rim, so no seam
// shows. Content moved in from elsewhere fades over a wider ring, or its disc would show.
constexpr float kFeatherStart = 0.75f;
constexpr float kFeatherStartMoved = 0.6f;

cv::Mat featherMask(const PixelEllipse& region, const cv::Rect& roi, float start) {
    cv::Mat m(roi.size(), CV_32F);
    for (int y = 0; y < roi.height; ++y) {
        float* row = m.ptr<float>(y);
        for (int x = 0; x < roi.width; ++x) {
            const float r = region.radiusOf({roi.x + x + 0.5f, roi.y + y + 0.5f});
            row[x] = std::clamp((1.0f - r) / (1.0f - start), 0.0f, 1.0f);
        }
    }
    return m;
}

// Content of `original` seen through an affine map from ROI pixel centres to source coordinates.
cv::Mat warped(const cv::Mat& original, const cv::Rect& roi, const cv::Matx23d& roiToSource) {
    cv::Mat out;
    cv::warpAffine(original, out, cv::Mat(roiToSource), roi.size(), cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
                   cv::BORDER_REFLECT101);
    return out;
}

// Affine map about the region centre: source = centre + M * (p - centre) + offset, p in ROI pixels.
cv::Matx23d aboutCentre(const cv::Rect& roi, cv::Point2f centre, const cv::Matx22d& m,
                        cv::Point2d offset = {}) {
    // ROI pixel (x, y) is picture pixel (roi.x + x, roi.y + y); OpenCV samples at integer coordinates,
    // so centres in +0.5 convention shift by half a pixel.
    const cv::Point2d c(centre.x - 0.5, centre.y - 0.5);
    const cv::Point2d t(roi.x - c.x, roi.y - c.y);
    return {m(0, 0), m(0, 1), m(0, 0) * t.x + m(0, 1) * t.y + c.x + offset.x,
            m(1, 0), m(1, 1), m(1, 0) * t.x + m(1, 1) * t.y + c.y + offset.y};
}

cv::Matx22d rotation(float degrees) {
    const double a = degrees * kPi / 180.0;
    return {std::cos(a), -std::sin(a), std::sin(a), std::cos(a)};
}

// Weight (0..1) of each ROI pixel belonging to the detail at the region's heart: pixels of about
// its colour. Recolouring or relighting that detail follows its own outline, not the region's.
cv::Mat detailWeight(const cv::Mat& roiPixels, const PixelEllipse& region, const cv::Rect& roi) {
    cv::Mat f, lab;
    roiPixels.convertTo(f, CV_32FC3, 1.0 / 255.0);
    cv::cvtColor(f, lab, cv::COLOR_BGR2Lab);
    cv::Vec3d sum(0, 0, 0);
    int n = 0;
    for (int y = 0; y < roi.height; ++y)
        for (int x = 0; x < roi.width; ++x)
            if (region.radiusOf({roi.x + x + 0.5f, roi.y + y + 0.5f}) <= 0.35f) {
                sum += cv::Vec3d(lab.at<cv::Vec3f>(y, x));
                ++n;
            }
    const cv::Vec3f heart = n ? cv::Vec3f(sum / n) : lab.at<cv::Vec3f>(roi.height / 2, roi.width / 2);
    cv::Mat w(roi.size(), CV_32F);
    for (int y = 0; y < roi.height; ++y)
        for (int x = 0; x < roi.width; ++x)
            w.at<float>(y, x) = std::clamp(
                1.5f - static_cast<float>(cv::norm(lab.at<cv::Vec3f>(y, x) - heart)) / 20.0f, 0.0f, 1.0f);
    cv::GaussianBlur(w, w, cv::Size(0, 0), 1.5);
    return w;
}

cv::Mat recoloured(const cv::Mat& roiPixels, float strength, std::mt19937& rng) {
    cv::Mat f, hsv;
    roiPixels.convertTo(f, CV_32FC3, 1.0 / 255.0);
    cv::cvtColor(f, hsv, cv::COLOR_BGR2HSV);
    const float shift = (70.0f + 110.0f * strength) * (rng() % 2 ? 1.0f : -1.0f);
    // Faintly coloured details get a little more colour so that the turn of hue shows.
    const float satBoost = 1.1f + 0.3f * strength;
    for (int y = 0; y < hsv.rows; ++y) {
        auto* row = hsv.ptr<cv::Vec3f>(y);
        for (int x = 0; x < hsv.cols; ++x) {
            float h = row[x][0] + shift;
            h = std::fmod(h + 720.0f, 360.0f);
            row[x][0] = h;
            row[x][1] = std::min(1.0f, row[x][1] * satBoost);
        }
    }
    cv::cvtColor(hsv, f, cv::COLOR_HSV2BGR);
    cv::Mat out;
    f.convertTo(out, CV_8UC3, 255.0);
    return out;
}

cv::Mat brightened(const cv::Mat& roiPixels, float strength) {
    // Scaling towards black or blending towards white keeps the hue; shifting lightness in Lab
    // would push saturated colours out of gamut and turn them.
    cv::Mat grey;
    cv::cvtColor(roiPixels, grey, cv::COLOR_BGR2GRAY);
    const bool darken = cv::mean(grey)[0] > 110.0;
    cv::Mat f;
    roiPixels.convertTo(f, CV_32FC3);
    if (darken) {
        f *= 0.62 - 0.22 * strength;
    } else {
        const double t = 0.3 + 0.25 * strength;
        f = f * (1.0 - t) + cv::Scalar(255, 255, 255) * t;
    }
    cv::Mat out;
    f.convertTo(out, CV_8UC3);
    return out;
}

// Paints out whatever stands out inside the region: the nearby patch whose rim best matches the
// region's rim takes its place, so the fill carries the surroundings' own texture.
cv::Mat removed(const cv::Mat& original, const cv::Rect& roi, const PixelEllipse& region) {
    std::vector<cv::Point> rim;
    for (int y = 0; y < roi.height; y += 2)
        for (int x = 0; x < roi.width; x += 2) {
            const float r = region.radiusOf({roi.x + x + 0.5f, roi.y + y + 0.5f});
            if (r > 0.8f && r <= 1.05f) rim.push_back({x, y});
        }
    const float reach = std::max(region.semiX, region.semiY);
    const cv::Rect picture({}, original.size());
    double best = -1;
    cv::Point bestOffset(0, 0);
    for (float dist : {1.6f, 2.2f, 2.9f})
        for (int step = 0; step < 24; ++step) {
            const float a = step * 2 * kPi / 24;
            const cv::Point off(static_cast<int>(dist * reach * std::cos(a)),
                                static_cast<int>(dist * reach * std::sin(a)));
            if (((roi + off) & picture) != roi + off) continue;
            double ssd = 0;
            for (const cv::Point& p : rim) {
                const cv::Vec3b u = original.at<cv::Vec3b>(roi.y + p.y, roi.x + p.x);
                const cv::Vec3b v = original.at<cv::Vec3b>(roi.y + p.y + off.y, roi.x + p.x + off.x);
                for (int c = 0; c < 3; ++c) ssd += (u[c] - v[c]) * (u[c] - v[c]);
            }
            if (best < 0 || ssd < best) {
                best = ssd;
                bestOffset = off;
            }
        }
    if (best < 0) {
        // Nowhere to borrow from: fall back to painting the hole in from its rim.
        cv::Mat hole(roi.size(), CV_8U, cv::Scalar(0));
        for (int y = 0; y < roi.height; ++y)
            for (int x = 0; x < roi.width; ++x)
                if (region.radiusOf({roi.x + x + 0.5f, roi.y + y + 0.5f}) <= 0.9f) hole.at<uchar>(y, x) = 255;
        cv::Mat filled;
        cv::inpaint(original(roi), hole, filled, 9, cv::INPAINT_TELEA);
        return filled;
    }
    return original(roi + bestOffset).clone();
}

}  // namespace

const char* changeName(ChangeKind kind) {
    switch (kind) {
        case ChangeKind::Remove:
            return "remove";
        case ChangeKind::Recolour:
            return "recolour";
        case ChangeKind::Mirror:
            return "mirror";
        case ChangeKind::Duplicate:
            return "duplicate";
        case ChangeKind::Shift:
            return "shift";
        case ChangeKind::Brightness:
            return "brightness";
        case ChangeKind::Resize:
            return "resize";
        case ChangeKind::Rotate:
            return "rotate";
    }
    return "?";
}

std::optional<ChangeKind> changeFromName(const std::string& name) {
    for (ChangeKind k : kAllChangeKinds)
        if (name == changeName(k)) return k;
    return std::nullopt;
}

cv::Rect regionBounds(const PixelEllipse& region, cv::Size picture) {
    const cv::Point2f h = region.halfExtent();
    const int x0 = static_cast<int>(std::floor(region.centre.x - h.x)) - 1;
    const int y0 = static_cast<int>(std::floor(region.centre.y - h.y)) - 1;
    const int x1 = static_cast<int>(std::ceil(region.centre.x + h.x)) + 1;
    const int y1 = static_cast<int>(std::ceil(region.centre.y + h.y)) + 1;
    return cv::Rect(cv::Point(x0, y0), cv::Point(x1, y1)) & cv::Rect({}, picture);
}

bool suits(ChangeKind kind, const cv::Mat& original, const PixelEllipse& region) {
    if (kind != ChangeKind::Recolour && kind != ChangeKind::Brightness) return true;
    const cv::Rect roi = regionBounds(region, original.size());
    if (roi.empty()) return false;
    const cv::Mat w = detailWeight(original(roi), region, roi);
    double inside = 0, sum = 0;
    for (int y = 0; y < roi.height; ++y)
        for (int x = 0; x < roi.width; ++x)
            if (region.radiusOf({roi.x + x + 0.5f, roi.y + y + 0.5f}) <= 0.9f) {
                inside += 1;
                sum += w.at<float>(y, x);
            }
    // The detail at the heart must leave part of the region out, or the change has no outline.
    const double share = inside > 0 ? sum / inside : 1.0;
    return share >= 0.15 && share <= 0.8;
}

void applyChange(const cv::Mat& original, cv::Mat& picture, const ChangeRequest& request) {
    CV_Assert(original.type() == CV_8UC3 && picture.size() == original.size() && picture.type() == CV_8UC3);
    const PixelEllipse& region = request.region;
    const cv::Rect roi = regionBounds(region, picture.size());
    if (roi.empty()) return;
    std::mt19937 rng(request.seed);
    const float s = std::clamp(request.strength, 0.0f, 1.0f);
    const cv::Mat orig = original(roi);
    cv::Mat changed;
    // The region's own axes: x along the ellipse, y across it.
    const cv::Matx22d axes = rotation(region.angleDeg);
    const cv::Matx22d axesInv = axes.t();
    switch (request.kind) {
        case ChangeKind::Remove:
            changed = removed(original, roi, region);
            break;
        case ChangeKind::Recolour:
            changed = recoloured(orig, s, rng);
            break;
        case ChangeKind::Brightness:
            changed = brightened(orig, s);
            break;
        case ChangeKind::Mirror: {
            // Flip across the region's minor axis: its x coordinate changes sign.
            const cv::Matx22d flip(-1, 0, 0, 1);
            changed = warped(original, roi, aboutCentre(roi, region.centre, axes * flip * axesInv));
            break;
        }
        case ChangeKind::Rotate: {
            const float degrees = (35.0f + 55.0f * s) * (rng() % 2 ? 1.0f : -1.0f);
            changed = warped(original, roi, aboutCentre(roi, region.centre, rotation(degrees)));
            break;
        }
        case ChangeKind::Resize: {
            // Inverse map: sampling nearer the centre enlarges the detail.
            const double k = rng() % 3 ? 1.0 / (1.3 + 0.35 * s) : 1.3 + 0.35 * s;
            changed = warped(original, roi, aboutCentre(roi, region.centre, cv::Matx22d(k, 0, 0, k)));
            break;
        }
        case ChangeKind::Shift: {
            const float angle = std::uniform_real_distribution<float>(0, 2 * kPi)(rng);
            const float dist = std::min(region.semiX, region.semiY) * (0.3f + 0.25f * s);
            const cv::Point2d offset(-dist * std::cos(angle), -dist * std::sin(angle));
            changed = warped(original, roi, aboutCentre(roi, region.centre, cv::Matx22d::eye(), offset));
            break;
        }
        case ChangeKind::Duplicate: {
            const cv::Point2d offset(request.source.x - region.centre.x, request.source.y - region.centre.y);
            changed = warped(original, roi, aboutCentre(roi, region.centre, cv::Matx22d::eye(), offset));
            break;
        }
    }
    const bool moved = request.kind == ChangeKind::Duplicate || request.kind == ChangeKind::Remove ||
                       request.kind == ChangeKind::Shift;
    cv::Mat m = featherMask(region, roi, moved ? kFeatherStartMoved : kFeatherStart);
    if (request.kind == ChangeKind::Recolour || request.kind == ChangeKind::Brightness)
        m = m.mul(detailWeight(orig, region, roi));
    if (request.kind == ChangeKind::Duplicate) {
        // Copy the detail at the source's heart with its own outline, not a disc of its surroundings.
        PixelEllipse atSource = region;
        atSource.centre = request.source;
        const cv::Rect sourceRoi =
            roi + cv::Point(static_cast<int>(std::lround(request.source.x - region.centre.x)),
                            static_cast<int>(std::lround(request.source.y - region.centre.y)));
        if ((sourceRoi & cv::Rect({}, original.size())) == sourceRoi) {
            cv::Mat w = detailWeight(original(sourceRoi), atSource, sourceRoi);
            // A little of the rest comes along, so the copy does not look cut out.
            m = m.mul(0.25 + 0.75 * w);
        }
    }
    cv::Mat out = picture(roi);
    for (int y = 0; y < roi.height; ++y) {
        const float* mr = m.ptr<float>(y);
        const auto* cr = changed.ptr<cv::Vec3b>(y);
        auto* orow = out.ptr<cv::Vec3b>(y);
        for (int x = 0; x < roi.width; ++x) {
            // Pixels outside the ellipse are never written.
            if (mr[x] <= 0.0f) continue;
            const cv::Vec3b o = orig.at<cv::Vec3b>(y, x);
            for (int c = 0; c < 3; ++c)
                orow[x][c] = cv::saturate_cast<uchar>(o[c] + (cr[x][c] - o[c]) * mr[x]);
        }
    }
}

}  // namespace levelmaker
