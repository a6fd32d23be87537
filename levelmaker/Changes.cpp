#include "levelmaker/Changes.h"

#include <algorithm>
#include <cmath>
#include <random>

#include <opencv2/imgproc.hpp>
#include <opencv2/photo.hpp>

#include "levelmaker/Fill.h"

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

cv::Mat recoloured(const cv::Mat& roiPixels, float strength, std::mt19937& rng, float minSaturation = 0) {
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
            // A pale object takes a little colour, or turning its hue would not show; black stays black.
            if (row[x][2] > 0.15f) row[x][1] = std::max(row[x][1], minSaturation);
        }
    }
    cv::cvtColor(hsv, f, cv::COLOR_HSV2BGR);
    cv::Mat out;
    f.convertTo(out, CV_8UC3, 255.0);
    return out;
}

bool lightPixels(const cv::Mat& roiPixels, const cv::Mat& mask = {}) {
    cv::Mat grey;
    cv::cvtColor(roiPixels, grey, cv::COLOR_BGR2GRAY);
    return cv::mean(grey, mask)[0] > 110.0;
}

cv::Mat brightened(const cv::Mat& roiPixels, float strength, bool darken) {
    // Scaling towards black or blending towards white keeps the hue; shifting lightness in Lab
    // would push saturated colours out of gamut and turn them.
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

bool worksOnObject(ChangeKind kind) {
    return kind == ChangeKind::Recolour || kind == ChangeKind::Brightness || kind == ChangeKind::Remove ||
           kind == ChangeKind::Duplicate;
}

bool suitsTexture(ChangeKind kind, const cv::Mat& original, const PixelEllipse& region) {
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
    // The colour at the heart must leave part of the region out, or the change has no outline.
    const double share = inside > 0 ? sum / inside : 1.0;
    return share >= 0.15 && share <= 0.8;
}

namespace {

// A region without an object: its content is moved, recoloured or relit as a whole, feathered
// towards the rim.
void applyTextureChange(const cv::Mat& original, cv::Mat& picture, const ChangeRequest& request) {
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
            changed = brightened(orig, s, lightPixels(orig));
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

// A detail moved by p' = centre + a (p - centre) + t.
struct Move {
    cv::Point2f centre;
    cv::Matx22d a = cv::Matx22d::eye();
    cv::Point2d t;
};

cv::Matx23d inverseMap(const cv::Rect& roi, const Move& m) {
    const cv::Matx22d inv = m.a.inv();
    const cv::Matx21d back = inv * cv::Matx21d(m.t.x, m.t.y);
    return aboutCentre(roi, m.centre, inv, {-back(0), -back(1)});
}

// The moved detail stays well inside the region, so nothing of it is cut at the rim.
bool fits(const Detail& d, const PixelEllipse& region, const Move& m) {
    const std::vector<cv::Point> p = d.pixels();
    const size_t stride = std::max<size_t>(1, p.size() / 4000);
    for (size_t i = 0; i < p.size(); i += stride) {
        const cv::Point2d q(p[i].x + 0.5 - m.centre.x, p[i].y + 0.5 - m.centre.y);
        const cv::Point2f to(static_cast<float>(m.centre.x + m.a(0, 0) * q.x + m.a(0, 1) * q.y + m.t.x),
                             static_cast<float>(m.centre.y + m.a(1, 0) * q.x + m.a(1, 1) * q.y + m.t.y));
        if (region.radiusOf(to) > 0.88f) return false;
    }
    return true;
}

// The detail moved into the region's window, and its soft edge there.
void movedDetail(const cv::Mat& original, const cv::Rect& roi, const Detail& d, const Move& m,
                 cv::Mat& pixels, cv::Mat& alpha) {
    const cv::Matx23d map = inverseMap(roi, m);
    pixels = warped(original, roi, map);
    const cv::Rect around = (d.box + cv::Size(8, 8) - cv::Point(4, 4)) & cv::Rect({}, original.size());
    const cv::Mat a = d.alphaIn(around);
    cv::Matx23d local = map;
    local(0, 2) -= around.x;
    local(1, 2) -= around.y;
    cv::warpAffine(a, alpha, cv::Mat(local), roi.size(), cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
                   cv::BORDER_CONSTANT, cv::Scalar(0));
}

// Where the detail was, grown a little so no fringe of it survives, and kept off the region's rim.
cv::Mat holeOf(const Detail& d, const PixelEllipse& region, const cv::Rect& roi) {
    cv::Mat hole = d.alphaIn(roi) > 0.05f;
    cv::dilate(hole, hole, cv::getStructuringElement(cv::MORPH_ELLIPSE, {7, 7}));
    for (int y = 0; y < roi.height; ++y)
        for (int x = 0; x < roi.width; ++x)
            if (region.radiusOf({roi.x + x + 0.5f, roi.y + y + 0.5f}) > 0.97f) hole.at<uchar>(y, x) = 0;
    return hole;
}

cv::Mat blend(const cv::Mat& under, const cv::Mat& over, const cv::Mat& alpha) {
    cv::Mat out = under.clone();
    for (int y = 0; y < out.rows; ++y) {
        const float* ar = alpha.ptr<float>(y);
        const auto* o = over.ptr<cv::Vec3b>(y);
        auto* u = out.ptr<cv::Vec3b>(y);
        for (int x = 0; x < out.cols; ++x)
            for (int c = 0; c < 3; ++c)
                u[x][c] = cv::saturate_cast<uchar>(u[x][c] + (o[x][c] - u[x][c]) * ar[x]);
    }
    return out;
}

// The change worked out on the region's window, or nothing when it needs a fit the region lacks.
std::optional<cv::Mat> objectChange(const cv::Mat& original, const cv::Rect& roi,
                                    const ChangeRequest& request, const Detail& d) {
    std::mt19937 rng(request.seed);
    const float s = std::clamp(request.strength, 0.0f, 1.0f);
    const cv::Mat orig = original(roi);
    const PixelEllipse& region = request.region;
    switch (request.kind) {
        case ChangeKind::Recolour:
            return blend(orig, recoloured(orig, s, rng, 0.2f + 0.15f * s), d.alphaIn(roi));
        case ChangeKind::Brightness: {
            const cv::Mat a = d.alphaIn(roi);
            return blend(orig, brightened(orig, s, lightPixels(orig, a > 0.5f)), a);
        }
        case ChangeKind::Remove: {
            const cv::Mat hole = holeOf(d, region, roi);
            cv::Mat soft;
            hole.convertTo(soft, CV_32F, 1.0 / 255.0);
            cv::GaussianBlur(soft, soft, cv::Size(0, 0), 1.0);
            soft.setTo(0, hole == 0);
            return blend(orig, fillHole(original, roi, hole), soft);
        }
        case ChangeKind::Duplicate: {
            const Detail& from = request.sourceDetail ? *request.sourceDetail : d;
            // `source` is the point of the copied detail that lands on the region's centre.
            const Move m{from.centre,
                         cv::Matx22d::eye(),
                         {region.centre.x - request.source.x, region.centre.y - request.source.y}};
            // A copy lost in a much larger region would leave most of its area unchanged.
            const double regionArea = kPi * region.semiX * region.semiY;
            if (!request.sourceDetail || cv::countNonZero(from.mask) < 0.15 * regionArea ||
                !fits(from, region, m))
                return std::nullopt;
            cv::Mat pixels, alpha;
            movedDetail(original, roi, from, m, pixels, alpha);
            return blend(orig, pixels, alpha);
        }
        default:
            // Moving kinds work on the region as a whole: a part of an object moved on its own
            // looks broken rather than edited.
            return std::nullopt;
    }
}

}  // namespace

void applyChange(const cv::Mat& original, cv::Mat& picture, const ChangeRequest& request) {
    CV_Assert(original.type() == CV_8UC3 && picture.size() == original.size() && picture.type() == CV_8UC3);
    const PixelEllipse& region = request.region;
    const cv::Rect roi = regionBounds(region, picture.size());
    if (roi.empty()) return;
    ChangeRequest r = request;
    if (!r.detailKnown) r.detail = findDetail(original, region);
    if (r.kind == ChangeKind::Duplicate && !r.detailKnown && !r.sourceDetail) {
        PixelEllipse atSource = region;
        atSource.centre = r.source;
        r.sourceDetail = findDetail(original, atSource);
    }
    std::optional<cv::Mat> changed;
    if (worksOnObject(r.kind) && (r.detail || (r.kind == ChangeKind::Duplicate && r.sourceDetail)))
        changed = objectChange(original, roi, r, r.detail ? *r.detail : *r.sourceDetail);
    if (!changed) {
        if (r.textureFallback || !(r.detail || r.sourceDetail)) applyTextureChange(original, picture, r);
        return;
    }
    // Only the ellipse is written: everything outside it stays as in the original.
    cv::Mat out = picture(roi);
    for (int y = 0; y < roi.height; ++y)
        for (int x = 0; x < roi.width; ++x)
            if (region.radiusOf({roi.x + x + 0.5f, roi.y + y + 0.5f}) <= 1.0f)
                out.at<cv::Vec3b>(y, x) = changed->at<cv::Vec3b>(y, x);
}

}  // namespace levelmaker
