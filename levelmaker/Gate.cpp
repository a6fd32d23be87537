#include "levelmaker/Gate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "levelmaker/ImageIO.h"

namespace levelmaker {

namespace {

// A pixel changed by less than this is coding noise, not part of the change.
constexpr double kChangedDeltaE = 4.0;

cv::Mat kernel(int size) {
    return cv::getStructuringElement(cv::MORPH_ELLIPSE, {size, size});
}

cv::Mat lightness(const cv::Mat& lab) {
    cv::Mat l;
    cv::extractChannel(lab, l, 0);
    return l;
}

cv::Mat fineDetail(const cv::Mat& l) {
    cv::Mat lap;
    cv::Laplacian(l, lap, CV_32F, 1);
    return cv::abs(lap);
}

cv::Mat textureOf(const cv::Mat& l) {
    cv::Mat blur;
    cv::GaussianBlur(l, blur, cv::Size(0, 0), 2.5);
    return cv::abs(l - blur);
}

double meanOver(const cv::Mat& values, const cv::Mat& mask) {
    return cv::countNonZero(mask) ? cv::mean(values, mask)[0] : 0.0;
}

// How much an outline stands above the gradient a few pixels to either side of it: near 1 inside a
// texture, well above 1 along a real edge (or a seam).
double ridgeOf(const cv::Mat& gradient, const cv::Mat& line, double floor) {
    cv::Mat wide, narrow;
    cv::dilate(line, wide, kernel(9));
    cv::dilate(line, narrow, kernel(5));
    const cv::Mat beside = wide & ~narrow;
    return meanOver(gradient, line) / std::max(meanOver(gradient, beside), floor);
}

}  // namespace

GateReference referenceOf(const cv::Mat& bgr, const cv::Mat& interior, const cv::Mat& outline) {
    const cv::Mat lab = toLab(bgr);
    const cv::Mat l = lightness(lab);
    GateReference r;
    r.outline = ridgeOf(colourGradient(lab), outline, GateRules{}.outlineFloor);
    r.fine = meanOver(fineDetail(l), interior);
    r.texture = meanOver(textureOf(l), interior);
    return r;
}

GateMeasure measureGate(const cv::Mat& bgrA, const cv::Mat& bgrB, const GateReference& reference,
                        const GateRules& rules) {
    CV_Assert(bgrA.size() == bgrB.size() && bgrA.type() == CV_8UC3 && bgrB.type() == CV_8UC3);
    GateMeasure m;
    const cv::Mat labA = toLab(bgrA), labB = toLab(bgrB);
    const cv::Mat e = labDistance(labA, labB);
    cv::Mat changed = e >= kChangedDeltaE;
    cv::morphologyEx(changed, changed, cv::MORPH_OPEN, kernel(3));
    if (cv::countNonZero(changed) == 0) return m;
    // The change's shape, not its speckle: where moved texture happens to match the old one, a pixel
    // is unchanged, yet it lies inside the change and its border is the shape's.
    cv::morphologyEx(changed, changed, cv::MORPH_CLOSE, kernel(11));
    fillHoles(changed);

    cv::Mat grown, shrunk;
    cv::dilate(changed, grown, kernel(3));
    cv::erode(changed, shrunk, kernel(3));
    const cv::Mat border = grown & ~shrunk;
    m.seam = ridgeOf(colourGradient(labB), border, rules.outlineFloor) / std::max(reference.outline, 1.0);

    // Well inside: coding ringing spreads up to a block's width in from a sharp border.
    cv::Mat inside;
    cv::erode(changed, inside, kernel(15));
    if (cv::countNonZero(inside) < 50) cv::erode(changed, inside, kernel(5));
    const cv::Mat l = lightness(labB);
    if (cv::countNonZero(inside) > 0) {
        m.soft = meanOver(fineDetail(l), inside) / std::max(reference.fine, 1e-3);
        m.flat = meanOver(textureOf(l), inside) / std::max(reference.texture, 1e-3);
    }

    // How wide the change fades out round its plainly changed part: a pixel or two for an edit with
    // an outline, many for a feather. Faint differences there that the eye does not see stay out.
    std::vector<float> values;
    for (int y = 0; y < e.rows; ++y)
        for (int x = 0; x < e.cols; ++x)
            if (changed.at<uchar>(y, x)) values.push_back(e.at<float>(y, x));
    const size_t at = values.size() * 9 / 10;
    std::nth_element(values.begin(), values.begin() + at, values.end());
    const float high = values[at];
    cv::Mat strong = e >= 0.5f * high;
    cv::morphologyEx(strong, strong, cv::MORPH_CLOSE, kernel(11));
    fillHoles(strong);
    cv::Mat strongEdge, reach;
    cv::morphologyEx(strong, strongEdge, cv::MORPH_GRADIENT, kernel(3));
    strongEdge &= strong;
    cv::dilate(strong, reach, kernel(15));
    const cv::Mat fading =
        reach & ~strong & (e >= std::max(static_cast<float>(kChangedDeltaE), 0.25f * high));
    const int perimeter = cv::countNonZero(strongEdge);
    m.halo = perimeter ? cv::countNonZero(fading) / (7.0 * perimeter) : 1.0;
    return m;
}

FillLook lookOfFill(const cv::Mat& bgrA, const cv::Mat& bgrB, const cv::Mat& hole, const cv::Mat& ground,
                    const GateRules& rules) {
    CV_Assert(hole.size() == bgrB.size() && ground.size() == bgrB.size() && bgrA.size() == bgrB.size());
    FillLook look;
    cv::Mat core;
    cv::erode(hole, core, kernel(5));
    std::vector<cv::Point> groundPx, corePx;
    cv::findNonZero(ground, groundPx);
    cv::findNonZero(core, corePx);
    if (groundPx.size() < 60 || corePx.size() < 20) return look;
    const cv::Rect hb = cv::boundingRect(hole);
    const double cx = hb.x + hb.width * 0.5, cy = hb.y + hb.height * 0.5;
    const double scale = std::max(1.0, 0.5 * std::max(hb.width, hb.height));
    auto basis = [&](const cv::Point& p, double* row) {
        const double u = (p.x - cx) / scale, v = (p.y - cy) / scale;
        const double terms[6] = {1, u, v, u * u, u * v, v * v};
        std::copy(terms, terms + 6, row);
    };
    const cv::Mat labA = toLab(bgrA), labB = toLab(bgrB);
    // The ground's surface: a quadratic in x and y per channel, fitted to a few thousand of its pixels.
    const size_t step = std::max<size_t>(1, groundPx.size() / 4000);
    const int rows = static_cast<int>((groundPx.size() + step - 1) / step);
    cv::Mat a(rows, 6, CV_64F), b(rows, 3, CV_64F);
    for (int i = 0; i < rows; ++i) {
        const cv::Point& p = groundPx[i * step];
        basis(p, a.ptr<double>(i));
        const cv::Vec3f v = labB.at<cv::Vec3f>(p);
        for (int c = 0; c < 3; ++c) b.at<double>(i, c) = v[c];
    }
    cv::Mat fit;
    if (!cv::solve(a, b, fit, cv::DECOMP_SVD)) return look;
    const cv::Mat off = a * fit - b;
    const double groundRms = std::sqrt(off.dot(off) / rows);
    // Off the surface, per pixel of the place: the thing that stood there (A), and its fill (B).
    std::vector<cv::Vec3d> offA, offB;
    offA.reserve(corePx.size());
    offB.reserve(corePx.size());
    std::vector<float> strays;
    strays.reserve(corePx.size());
    cv::Vec3d meanA(0, 0, 0), meanB(0, 0, 0);
    double row[6];
    for (const cv::Point& p : corePx) {
        basis(p, row);
        const cv::Vec3f va = labA.at<cv::Vec3f>(p), vb = labB.at<cv::Vec3f>(p);
        cv::Vec3d da, db;
        for (int c = 0; c < 3; ++c) {
            double f = 0;
            for (int k = 0; k < 6; ++k) f += row[k] * fit.at<double>(k, c);
            da[c] = va[c] - f;
            db[c] = vb[c] - f;
        }
        offA.push_back(da);
        offB.push_back(db);
        meanA += da;
        meanB += db;
        strays.push_back(static_cast<float>(cv::norm(db)));
    }
    const double n = static_cast<double>(corePx.size());
    meanA *= 1.0 / n;
    meanB *= 1.0 / n;
    // The thing's shape in the fill: its pattern (off its mean, so a fill a shade darker than the ground
    // is not taken for it) and the share of that pattern the fill keeps, times how strong it was.
    double kept = 0, own = 0;
    for (size_t i = 0; i < offA.size(); ++i) {
        const cv::Vec3d a = offA[i] - meanA, b = offB[i] - meanB;
        kept += a.dot(b);
        own += a.dot(a);
    }
    look.ghost = own > 0 ? std::max(0.0, kept / own) * std::sqrt(own / n) : 0.0;
    if (groundRms <= rules.maxSmoothGround) {
        const size_t at = strays.size() * 9 / 10;
        std::nth_element(strays.begin(), strays.begin() + at, strays.end());
        look.haze = strays[at];
    }
    return look;
}

bool passesGate(const GateMeasure& m, const GateReference& reference, const GateRules& rules,
                std::string* why) {
    auto fail = [&](const char* what, const char* name, double value, const char* cmp, double limit) {
        char buf[120];
        std::snprintf(buf, sizeof buf, "%s (%s %.2f %s %.2f)", what, name, value, cmp, limit);
        if (why) *why = buf;
        return false;
    };
    if (m.seam > rules.maxSeam) return fail("a seam at its border", "seam", m.seam, ">", rules.maxSeam);
    if (reference.fine >= rules.minReferenceFine && m.soft < rules.minSoft)
        return fail("a smear", "soft", m.soft, "<", rules.minSoft);
    if (reference.texture >= rules.minReferenceTexture && m.flat < rules.minFlat)
        return fail("a flat patch", "flat", m.flat, "<", rules.minFlat);
    if (m.halo > rules.maxHalo) return fail("a feathered halo", "halo", m.halo, ">", rules.maxHalo);
    if (m.ghost > rules.maxGhost)
        return fail("a ghost of what was taken away", "ghost", m.ghost, ">", rules.maxGhost);
    if (m.haze > rules.maxHaze) return fail("a haze in smooth ground", "haze", m.haze, ">", rules.maxHaze);
    return true;
}

std::string describeGate(const GateMeasure& m) {
    char buf[128];
    const int n = std::snprintf(buf, sizeof buf, "seam %.2f soft %.2f flat %.2f halo %.2f", m.seam, m.soft,
                                m.flat, m.halo);
    int more = 0;
    if (m.ghost >= 0 && n > 0 && n < static_cast<int>(sizeof buf))
        more = std::snprintf(buf + n, sizeof buf - n, " ghost %.1f", m.ghost);
    if (m.haze >= 0 && more >= 0 && n + more < static_cast<int>(sizeof buf))
        std::snprintf(buf + n + more, sizeof buf - n - more, " haze %.1f", m.haze);
    return buf;
}

}  // namespace levelmaker
