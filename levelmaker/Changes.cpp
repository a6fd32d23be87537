#include "levelmaker/Changes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <opencv2/imgproc.hpp>

#include "levelmaker/Fill.h"
#include "levelmaker/ImageIO.h"

namespace levelmaker {

namespace {

constexpr float kPi = 3.14159265358979f;

cv::Mat kernel(int size) {
    return cv::getStructuringElement(cv::MORPH_ELLIPSE, {size, size});
}

cv::Rect padded(const cv::Rect& r, int pad, cv::Size picture) {
    return cv::Rect(r.x - pad, r.y - pad, r.width + 2 * pad, r.height + 2 * pad) & cv::Rect({}, picture);
}

// Affine map about a centre: source = centre + M * (p - centre) + offset, p in ROI pixels.
cv::Matx23d aboutCentre(const cv::Rect& roi, cv::Point2f centre, const cv::Matx22d& m,
                        cv::Point2d offset = {}) {
    // ROI pixel (x, y) is picture pixel (roi.x + x, roi.y + y); OpenCV samples at integer coordinates,
    // so centres in +0.5 convention shift by half a pixel.
    const cv::Point2d c(centre.x - 0.5, centre.y - 0.5);
    const cv::Point2d t(roi.x - c.x, roi.y - c.y);
    return {m(0, 0), m(0, 1), m(0, 0) * t.x + m(0, 1) * t.y + c.x + offset.x,
            m(1, 0), m(1, 1), m(1, 0) * t.x + m(1, 1) * t.y + c.y + offset.y};
}

// An object moved by p' = centre + a (p - centre) + t.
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

cv::Rect movedBox(const cv::Rect& box, const Move& m) {
    std::vector<cv::Point2f> corners;
    for (cv::Point p : {box.tl(), cv::Point(box.br().x, box.y), box.br(), cv::Point(box.x, box.br().y)}) {
        const cv::Point2d q(p.x - m.centre.x, p.y - m.centre.y);
        corners.emplace_back(static_cast<float>(m.centre.x + m.a(0, 0) * q.x + m.a(0, 1) * q.y + m.t.x),
                             static_cast<float>(m.centre.y + m.a(1, 0) * q.x + m.a(1, 1) * q.y + m.t.y));
    }
    return cv::boundingRect(corners);
}

// The object moved into the window, and its soft edge there.
void movedObject(const cv::Mat& original, const cv::Rect& roi, const Detail& d, const Move& m,
                 cv::Mat& pixels, cv::Mat& alpha) {
    const cv::Matx23d map = inverseMap(roi, m);
    cv::warpAffine(original, pixels, cv::Mat(map), roi.size(), cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
                   cv::BORDER_REFLECT101);
    const cv::Rect around = padded(d.box, 4, original.size());
    const cv::Mat a = d.alphaIn(around);
    cv::Matx23d local = map;
    local(0, 2) -= around.x;
    local(1, 2) -= around.y;
    cv::warpAffine(a, alpha, cv::Mat(local), roi.size(), cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
                   cv::BORDER_CONSTANT, cv::Scalar(0));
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

// Whether a filled hole looks like the ground round it: of its colour (no haze of a blend's drift in
// a sky, no smudge darker than the wall) and about as busy (no smooth patch on gravel).
bool fillLooksLikeGround(const cv::Mat& ground, const cv::Mat& filled, const cv::Mat& hole) {
    const int reach = std::max(9, std::max(hole.cols, hole.rows) / 5) | 1;
    cv::Mat ring, core;
    cv::dilate(hole, ring, kernel(reach));
    ring &= ~hole;
    cv::erode(hole, core, kernel(5));
    if (cv::countNonZero(core) < 20 || cv::countNonZero(ring) < 20) return true;
    const cv::Mat labG = toLab(ground), labF = toLab(filled);
    cv::Scalar ringMean, ringDev, fillMean, fillDev;
    cv::meanStdDev(labG, ringMean, ringDev, ring);
    cv::meanStdDev(labF, fillMean, fillDev, core);
    const double gap = std::sqrt((ringMean[0] - fillMean[0]) * (ringMean[0] - fillMean[0]) +
                                 (ringMean[1] - fillMean[1]) * (ringMean[1] - fillMean[1]) +
                                 (ringMean[2] - fillMean[2]) * (ringMean[2] - fillMean[2]));
    // On a varied ground the fill may take any of its colours; on a plain one (a sky, a wall) it must
    // keep to it, and be no patchier than it: a blend that drew in a piece of the thing leaves a haze.
    if (gap > std::max(6.0, 1.5 * ringDev[0])) return false;
    if (fillDev[0] > 2.0 * ringDev[0] + 3.0) return false;
    auto busy = [](const cv::Mat& lab, const cv::Mat& where) {
        cv::Mat l, blur;
        cv::extractChannel(lab, l, 0);
        cv::GaussianBlur(l, blur, cv::Size(0, 0), 1.5);
        return cv::mean(cv::abs(l - blur), where)[0];
    };
    const double around = busy(labG, ring);
    return around < 1.5 || busy(labF, core) >= 0.45 * around;
}

// The window with the object painted out: grown a little so no fringe of it survives. `fits` (when
// given) says whether the fill looks like the ground round it.
cv::Mat paintedOut(const cv::Mat& original, const cv::Rect& roi, const Detail& d, FillWay way, int grow,
                   cv::Mat* holeOut = nullptr, bool* fits = nullptr) {
    cv::Mat hole;
    cv::dilate(d.maskIn(roi), hole, kernel(2 * grow + 1));
    if (holeOut) *holeOut = hole;
    cv::Mat soft;
    hole.convertTo(soft, CV_32F, 1.0 / 255.0);
    cv::GaussianBlur(soft, soft, cv::Size(0, 0), 1.0);
    soft.setTo(0, hole == 0);
    const cv::Mat out = blend(original(roi), fillHoleBy(way, original, roi, hole), soft);
    if (fits) *fits = fillLooksLikeGround(original(roi), out, hole);
    return out;
}

// Turns the hue only: a pale stone pushed to a vivid colour looks painted, so it stays pale (and the
// fairness rules refuse the change when that is too faint to see).
cv::Mat recoloured(const cv::Mat& roiPixels, float hueShift) {
    cv::Mat f, hsv;
    roiPixels.convertTo(f, CV_32FC3, 1.0 / 255.0);
    cv::cvtColor(f, hsv, cv::COLOR_BGR2HSV);
    for (int y = 0; y < hsv.rows; ++y) {
        auto* row = hsv.ptr<cv::Vec3f>(y);
        for (int x = 0; x < hsv.cols; ++x) row[x][0] = std::fmod(row[x][0] + hueShift + 720.0f, 360.0f);
    }
    cv::cvtColor(hsv, f, cv::COLOR_HSV2BGR);
    cv::Mat out;
    f.convertTo(out, CV_8UC3, 255.0);
    return out;
}

// Turns the colour in CIELAB: each pixel keeps its lightness and its chroma and its hue turns by
// `turnDeg`, so the thing keeps its shading and grain, and the new paint is as strong as the old one
// (turned in HSV, a muted orange becomes a glaring green).
cv::Mat turnedInLab(const cv::Mat& roiPixels, double turnDeg) {
    cv::Mat f, lab;
    roiPixels.convertTo(f, CV_32FC3, 1.0 / 255.0);
    cv::cvtColor(f, lab, cv::COLOR_BGR2Lab);
    const float c = static_cast<float>(std::cos(turnDeg * CV_PI / 180.0));
    const float sn = static_cast<float>(std::sin(turnDeg * CV_PI / 180.0));
    for (int y = 0; y < lab.rows; ++y) {
        auto* row = lab.ptr<cv::Vec3f>(y);
        for (int x = 0; x < lab.cols; ++x) {
            const float a = row[x][1], b = row[x][2];
            row[x][1] = a * c - b * sn;
            row[x][2] = a * sn + b * c;
        }
    }
    cv::cvtColor(lab, f, cv::COLOR_Lab2BGR);
    cv::Mat out;
    f.convertTo(out, CV_8UC3, 255.0);
    return out;
}

// The turn of CIELAB hue that takes a colour where a turn of `hsvShift` in HSV takes it: the HSV turn
// names the colour to land on, the CIELAB one keeps the shading on the way.
double labTurnFor(const cv::Scalar& bgr, float hsvShift) {
    const cv::Mat one(1, 1, CV_8UC3, bgr);
    const cv::Vec3f from = toLab(one).at<cv::Vec3f>(0, 0);
    const cv::Vec3f to = toLab(recoloured(one, hsvShift)).at<cv::Vec3f>(0, 0);
    const double turn = (std::atan2(to[2], to[1]) - std::atan2(from[2], from[1])) * 180.0 / CV_PI;
    return std::remainder(turn, 360.0);
}

// The object's own look: inside it, and along its outline.
GateReference objectReference(const cv::Mat& original, const Detail& d) {
    const cv::Rect roi = padded(d.box, 4, original.size());
    const cv::Mat m = d.maskIn(roi);
    cv::Mat inside, outline;
    cv::erode(m, inside, kernel(5));
    cv::morphologyEx(m, outline, cv::MORPH_GRADIENT, kernel(3));
    return referenceOf(original(roi), inside, outline);
}

// The surroundings a hole is filled from.
GateReference surroundingsReference(const cv::Mat& original, const cv::Rect& roi, const cv::Mat& hole) {
    const int reach = std::max(7, std::max(hole.cols, hole.rows) / 6) | 1;
    cv::Mat ring;
    cv::dilate(hole, ring, kernel(reach));
    ring &= ~hole;
    return referenceOf(original(roi), ring, ring);
}

cv::Scalar meanLab(const cv::Mat& original, const cv::Rect& roi, const cv::Mat& mask,
                   double* spread = nullptr) {
    const cv::Mat lab = toLab(original(roi));
    cv::Scalar mean, dev;
    cv::meanStdDev(lab, mean, dev, mask);
    if (spread) *spread = dev[0];
    return mean;
}

double labGap(const cv::Scalar& a, const cv::Scalar& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}

// The ring of ground within 6 px round a shape.
cv::Mat ringRound(const cv::Mat& shape) {
    cv::Mat ring;
    cv::dilate(shape, ring, kernel(13));
    return ring & ~shape;
}

// The four quarters of a picture of `size` split at `mid`.
std::array<cv::Rect, 4> quartersAt(cv::Size size, cv::Point mid) {
    std::array<cv::Rect, 4> out;
    for (int q = 0; q < 4; ++q)
        out[q] = cv::Rect(q % 2 ? mid.x : 0, q / 2 ? mid.y : 0, q % 2 ? size.width - mid.x : mid.x,
                          q / 2 ? size.height - mid.y : mid.y) &
                 cv::Rect({}, size);
    return out;
}

// Where a thing stands, for setting it down elsewhere: its box padded, its shape and the ring of ground
// round it there, its larger side, and the part of the picture a copy's box must keep inside.
struct Footing {
    cv::Rect src;
    cv::Mat mask, ring;
    int size = 0;
    cv::Rect inner;
};

Footing footingOf(const Detail& d, cv::Size picture) {
    Footing f;
    f.size = std::max(d.box.width, d.box.height);
    const int border = static_cast<int>(0.04f * picture.width);
    f.inner = cv::Rect(border, border, picture.width - 2 * border, picture.height - 2 * border);
    f.src = padded(d.box, 8, picture);
    f.mask = d.maskIn(f.src);
    f.ring = ringRound(f.mask);
    return f;
}

}  // namespace

namespace {

// How a part may be changed: recoloured when it is a patch of one clear colour with its own outline
// all round (a shutter, a sign, a stripe), painted out when what is round it is one surface the fill
// can take on (a window in a plain wall); a part in a busy neighbourhood is neither (a face in a crowd
// painted out is a smudge, half a lantern recoloured a stain).
struct DetailWays {
    bool recolour = false;
    bool paintOut = false;
};

// Recoloured, a thing of one colour with a clear outline (a cup, a sign, a door) looks painted another
// colour; a textured stretch (grass, stone, foliage) only looks smeared with dye. Leaves, grass and moss
// in another hue only look painted: green things keep their colour.
bool oneClearColour(const SceneObject& o, bool greyPicture) {
    const bool green =
        o.colour.find("green") != std::string::npos || o.colour.find("teal") != std::string::npos;
    return !greyPicture && !green && !o.seenThrough && o.chroma >= 15.0 && o.edgeCover >= 0.75 &&
           o.colourSpread <= 18.0 && o.texture <= 9.0;
}

DetailWays detailWays(const SceneObject& o, bool greyPicture) {
    DetailWays w;
    w.recolour = oneClearColour(o, greyPicture);
    w.paintOut = o.groundSpread <= 12.0;
    return w;
}

}  // namespace

const char* changeName(ChangeKind kind) {
    switch (kind) {
        case ChangeKind::Remove:
            return "remove";
        case ChangeKind::Add:
            return "add";
        case ChangeKind::Recolour:
            return "recolour";
        case ChangeKind::Resize:
            return "resize";
        case ChangeKind::Mirror:
            return "mirror";
        case ChangeKind::Move:
            return "move";
        case ChangeKind::Detail:
            return "detail";
    }
    return "?";
}

std::optional<ChangeKind> changeFromName(const std::string& name) {
    for (ChangeKind k : kAllChangeKinds)
        if (name == changeName(k)) return k;
    return std::nullopt;
}

bool suits(ChangeKind kind, const SceneObject& object, bool greyPicture) {
    // A face or a hand belongs to its person: cut out, moved or tinted it only looks maimed.
    if (object.skin) return false;
    // A whole thing recoloured must also stand apart in colour from what is round it.
    const bool paintable = oneClearColour(object, greyPicture) && object.ownColour >= 8.0;
    if (kind == ChangeKind::Detail) {
        const DetailWays w = detailWays(object, greyPicture);
        return object.part && (w.recolour || w.paintOut);
    }
    if (object.part) return false;
    if (kind == ChangeKind::Recolour) return paintable;
    // Only a thing that stands on one ground comes away whole: pieces among other things stay put.
    if (object.groundSpread > std::min(22.0, 0.9 * object.contrast)) return false;
    if (kind == ChangeKind::Remove) return object.contrast >= 14.0;
    // What is moved, copied, turned or resized must be plainly a thing of its own: a firm, closed
    // outline, a compact body, and ground round it of one kind (not the rest of an animal or a
    // person, whose piece it would likely be). A faint or ragged piece pasted elsewhere looks cut out.
    return object.contrast >= 18.0 && object.solidity >= 0.82 && object.edgeCover >= 0.75 &&
           object.groundSpread <= std::min(20.0, 0.8 * object.contrast);
}

std::optional<cv::Point2f> placeFor(const cv::Mat& original, const SceneObject& object, ChangeKind kind,
                                    const std::vector<PixelEllipse>& avoid, std::mt19937& rng,
                                    double maxMismatch) {
    const Detail& d = object.cut;
    const cv::Size picture = original.size();
    // The ground the object stands on, and the look of its own body.
    const auto [src, mask, ring, size, inner] = footingOf(d, picture);
    double srcSpread = 0;
    const cv::Scalar ground = meanLab(original, src, ring, &srcSpread);
    std::uniform_real_distribution<float> turn(0, 2 * kPi);
    std::uniform_real_distribution<float> reach = kind == ChangeKind::Move
                                                      ? std::uniform_real_distribution<float>(0.7f, 1.2f)
                                                      : std::uniform_real_distribution<float>(1.4f, 5.0f);
    double best = -1;
    cv::Point2f bestAt;
    for (int i = 0; i < 64; ++i) {
        const float a = turn(rng), dist = reach(rng) * size;
        const cv::Point off(static_cast<int>(dist * std::cos(a)), static_cast<int>(dist * std::sin(a)));
        const cv::Rect box = d.box + off;
        if ((box & inner) != box) continue;
        const cv::Rect there = src + off;
        if ((there & cv::Rect({}, picture)) != there) continue;
        bool clear = true;
        for (const PixelEllipse& e : avoid) {
            const cv::Point2f h = e.halfExtent();
            const cv::Rect eb(
                cv::Point(static_cast<int>(e.centre.x - h.x), static_cast<int>(e.centre.y - h.y)),
                cv::Point(static_cast<int>(e.centre.x + h.x), static_cast<int>(e.centre.y + h.y)));
            if ((eb & there).area() > 0) {
                clear = false;
                break;
            }
        }
        if (!clear) continue;
        double spread = 0;
        const cv::Scalar groundThere = meanLab(original, there, ring, &spread);
        const cv::Scalar under = meanLab(original, there, mask);
        // The ground there like the object's own, and nothing else under it (a copy laid over another
        // thing looks pasted on).
        const double score =
            labGap(groundThere, ground) + labGap(under, ground) + 0.5 * std::abs(spread - srcSpread);
        if (best < 0 || score < best) {
            best = score;
            bestAt = object.cut.centre + cv::Point2f(off);
        }
    }
    // On ground unlike its own the copy would look pasted on.
    if (best < 0 || best > maxMismatch) return std::nullopt;
    return bestAt;
}

bool skinToned(const cv::Mat& square, const SceneObject& o) {
    const cv::Scalar lab = cv::mean(toLab(square(o.cut.box)), o.cut.mask);
    const double chroma = std::hypot(lab[1], lab[2]);
    const double hue = std::atan2(lab[2], lab[1]) * 180.0 / CV_PI;
    return lab[0] >= 20.0 && lab[0] <= 80.0 && chroma >= 8.0 && chroma <= 45.0 && hue >= 25.0 &&
           hue <= 75.0 && o.texture < 9.0;
}

bool pieceOfASurface(const cv::Mat& square, const SceneObject& o) {
    const cv::Rect box = o.cut.box;
    const cv::Rect around = cv::Rect(box.x - box.width, box.y - box.height, 3 * box.width, 3 * box.height) &
                            cv::Rect({}, square.size());
    const cv::Mat lab = toLab(square(around));
    const cv::Mat inside = o.cut.maskIn(around);
    // Its most common colour, not the mean: a chair leg or a stand across a stretch of floor shifts a
    // mean off the floor's colour.
    std::array<std::vector<float>, 3> channels;
    for (int y = 0; y < lab.rows; ++y)
        for (int x = 0; x < lab.cols; ++x)
            if (inside.at<uchar>(y, x))
                for (int c = 0; c < 3; ++c) channels[c].push_back(lab.at<cv::Vec3f>(y, x)[c]);
    if (channels[0].empty()) return false;
    cv::Scalar own;
    for (int c = 0; c < 3; ++c) {
        std::vector<float>& v = channels[c];
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        own[c] = v[v.size() / 2];
    }
    const cv::Mat alike =
        labDistance(lab, cv::Mat(lab.size(), CV_32FC3, cv::Scalar(own[0], own[1], own[2]))) < 15.0f;
    const int outside = cv::countNonZero(alike & ~inside);
    if (outside > cv::countNonZero(inside)) return true;
    // Or the surface goes on past its outline: on some side of it most of the ground round it is of
    // its own colour (a stretch of floor between two musicians runs on behind them).
    const cv::Mat ring = ringRound(inside);
    const cv::Point mid(cvRound(o.cut.centre.x) - around.x, cvRound(o.cut.centre.y) - around.y);
    for (const cv::Rect& side : quartersAt(ring.size(), mid)) {
        const int there = cv::countNonZero(ring(side));
        if (there >= 20 && cv::countNonZero(ring(side) & alike(side)) >= 0.5 * there) return true;
    }
    return false;
}

bool standsFree(const cv::Mat& picture, const SceneObject& o) {
    const cv::Rect src = padded(o.cut.box, 8, picture.size());
    const cv::Mat ring = ringRound(o.cut.maskIn(src));
    const cv::Mat lab = toLab(picture(src));
    const cv::Scalar ground = cv::mean(lab, ring);
    const cv::Point mid(cvRound(o.cut.centre.x) - src.x, cvRound(o.cut.centre.y) - src.y);
    for (const cv::Rect& side : quartersAt(ring.size(), mid)) {
        cv::Mat part = cv::Mat::zeros(ring.size(), CV_8U);
        ring(side).copyTo(part(side));
        if (cv::countNonZero(part) >= 8 && labGap(cv::mean(lab, part), ground) > 12.0) return false;
    }
    return true;
}

std::vector<cv::Point2f> placesFor(const cv::Mat& original, const SceneObject& object, ChangeKind kind,
                                   const std::vector<PixelEllipse>& avoid, double maxMismatch, size_t most) {
    const Detail& d = object.cut;
    const cv::Size picture = original.size();
    const auto [src, mask, ring, size, inner] = footingOf(d, picture);
    const cv::Mat lab = toLab(original);
    cv::Scalar ground, groundDev;
    cv::meanStdDev(lab(src), ground, groundDev, ring);
    // The ground must be like its own all round, not only on average: half on a wall and half on a
    // window a copy looks pasted on.
    std::vector<cv::Mat> quarters;
    const cv::Point mid(cvRound(d.centre.x) - src.x, cvRound(d.centre.y) - src.y);
    for (const cv::Rect& r : quartersAt(ring.size(), mid)) {
        cv::Mat part = cv::Mat::zeros(ring.size(), CV_8U);
        ring(r).copyTo(part(r));
        if (cv::countNonZero(part) >= 8) quarters.push_back(part);
    }
    // A thing between other things (a sheet held against a coat, a cloth over a leg) is not standing
    // free: copied or moved off them it floats.
    if (!standsFree(original, object)) return {};
    struct Place {
        double mismatch;
        cv::Point off;
    };
    std::vector<Place> found;
    auto consider = [&](cv::Point off) {
        const cv::Rect box = d.box + off;
        const cv::Rect there = src + off;
        if ((box & inner) != box || (there & cv::Rect({}, picture)) != there) return;
        for (const PixelEllipse& e : avoid) {
            const cv::Point2f h = e.halfExtent();
            const cv::Rect eb(
                cv::Point(static_cast<int>(e.centre.x - h.x), static_cast<int>(e.centre.y - h.y)),
                cv::Point(static_cast<int>(e.centre.x + h.x), static_cast<int>(e.centre.y + h.y)));
            if ((eb & there).area() > 0) return;
        }
        cv::Scalar groundThere, devThere;
        cv::meanStdDev(lab(there), groundThere, devThere, ring);
        double all = 0;
        for (const cv::Mat& q : quarters) all += labGap(cv::mean(lab(there), q), ground);
        const double round = quarters.empty() ? labGap(groundThere, ground) : all / quarters.size();
        // Nothing else under it either: what it covers is of the ground's colour and no busier.
        cv::Scalar under, underDev;
        cv::meanStdDev(lab(there), under, underDev, mask);
        found.push_back({round + labGap(under, ground) + 0.5 * std::abs(devThere[0] - groundDev[0]) +
                             0.5 * std::max(0.0, underDev[0] - groundDev[0]),
                         off});
    };
    if (kind == ChangeKind::Move) {
        for (float reach : {0.7f, 0.95f, 1.2f})
            for (int step = 0; step < 32; ++step) {
                const float a = step * 2 * kPi / 32;
                consider(cv::Point(static_cast<int>(reach * size * std::cos(a)),
                                   static_cast<int>(reach * size * std::sin(a))));
            }
    } else {
        // Far things look smaller: a copy keeps near its own height in the picture.
        const int rise = std::max(size / 2, static_cast<int>(0.15f * picture.height));
        const int step = std::max(8, size / 4);
        for (int dy = -rise; dy <= rise; dy += step)
            for (int dx = -picture.width; dx <= picture.width; dx += step)
                if (std::hypot(dx, dy) >= 1.4 * size) consider({dx, dy});
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Place& a, const Place& b) { return a.mismatch < b.mismatch; });
    std::vector<cv::Point2f> out;
    std::vector<cv::Point> offs;
    for (const Place& p : found) {
        if (p.mismatch > maxMismatch || out.size() >= most) break;
        if (std::any_of(offs.begin(), offs.end(), [&](cv::Point o) { return cv::norm(o - p.off) < size; }))
            continue;
        offs.push_back(p.off);
        out.push_back(d.centre + cv::Point2f(p.off));
    }
    return out;
}

ChangeResult applyChange(const cv::Mat& original, cv::Mat& picture, const ChangeRequest& request) {
    CV_Assert(original.type() == CV_8UC3 && picture.size() == original.size() && picture.type() == CV_8UC3);
    CV_Assert(request.object);
    const SceneObject& o = *request.object;
    const Detail& d = o.cut;
    const cv::Size size = original.size();
    std::mt19937 rng(request.seed);
    const float s = std::clamp(request.strength, 0.0f, 1.0f);
    const int extent = std::max(d.box.width, d.box.height);
    ChangeResult r;
    char note[64] = "";
    cv::Rect roi;
    cv::Mat out;

    auto recolourIn = [&](const cv::Rect& window) {
        // A turn of hue that lands on a colour things are painted or dyed in: not the cyan or the violet
        // that no stone, food, grass or fur takes (a warm colour turned by a third lands on violet).
        cv::Mat f, hsv;
        original(d.box).convertTo(f, CV_32FC3, 1.0 / 255.0);
        cv::cvtColor(f, hsv, cv::COLOR_BGR2HSV);
        // Hue is an angle: reds sit on both sides of 0, so it is averaged as a direction.
        double cs = 0, sn = 0;
        for (int y = 0; y < hsv.rows; ++y)
            for (int x = 0; x < hsv.cols; ++x)
                if (d.mask.at<uchar>(y, x)) {
                    const double a = hsv.at<cv::Vec3f>(y, x)[0] * CV_PI / 180.0;
                    cs += std::cos(a);
                    sn += std::sin(a);
                }
        const double hue = std::fmod(std::atan2(sn, cs) * 180.0 / CV_PI + 360.0, 360.0);
        float shift = 0;
        if (request.hue) {
            std::snprintf(note, sizeof note, "hue %+.0f", *request.hue);
            return blend(original(window), recoloured(original(window), *request.hue), d.alphaIn(window));
        }
        const float size = std::uniform_real_distribution<float>(70.0f, 110.0f + 50.0f * s)(rng);
        const float first = rng() % 2 ? 1.0f : -1.0f;
        for (float candidate : {first * size, -first * size, first * (size + 40.0f), -first * (size + 40.0f),
                                first * (size - 40.0f), -first * (size - 40.0f)}) {
            const double to = std::fmod(hue + candidate + 720.0, 360.0);
            shift = candidate;
            if ((to < 150.0 || to > 205.0) && (to < 255.0 || to > 330.0)) break;
        }
        std::snprintf(note, sizeof note, "hue %+.0f", shift);
        if (request.keepShade)
            return blend(original(window),
                         turnedInLab(original(window), labTurnFor(cv::mean(original(d.box), d.mask), shift)),
                         d.alphaIn(window));
        return blend(original(window), recoloured(original(window), shift), d.alphaIn(window));
    };
    ChangeKind kind = request.kind;
    switch (kind) {
        case ChangeKind::Recolour:
            roi = padded(d.box, 4, size);
            out = recolourIn(roi);
            r.reference = objectReference(original, d);
            break;
        case ChangeKind::Detail: {
            const DetailWays ways = detailWays(o, request.greyPicture);
            if (!request.hue && !ways.recolour && !ways.paintOut) {
                r.why = "a part that can be neither recoloured nor painted out";
                return r;
            }
            if (request.hue || (ways.recolour && (!ways.paintOut || rng() % 2 == 0))) {
                roi = padded(d.box, 4, size);
                out = recolourIn(roi);
                std::snprintf(note + std::strlen(note), sizeof note - std::strlen(note), ", recoloured");
                r.reference = objectReference(original, d);
            } else {
                roi = padded(d.box, std::max(12, extent), size);
                cv::Mat hole;
                bool fits = true;
                out = paintedOut(original, roi, d, request.fill, request.holeGrow, &hole, &fits);
                if (!fits) {
                    r.why = "the fill does not look like the ground round it";
                    return r;
                }
                std::snprintf(note, sizeof note, "painted out");
                r.reference = surroundingsReference(original, roi, hole);
                r.paintedOut = hole;
            }
            break;
        }
        case ChangeKind::Remove: {
            roi = padded(d.box, std::max(16, extent * 7 / 10), size);
            cv::Mat hole;
            bool fits = true;
            out = paintedOut(original, roi, d, request.fill, request.holeGrow, &hole, &fits);
            if (!fits) {
                r.why = "the fill does not look like the ground round it";
                return r;
            }
            r.reference = surroundingsReference(original, roi, hole);
            r.paintedOut = hole;
            break;
        }
        case ChangeKind::Add:
        case ChangeKind::Move:
        case ChangeKind::Resize:
        case ChangeKind::Mirror: {
            Move m;
            m.centre = d.centre;
            if (kind == ChangeKind::Add || kind == ChangeKind::Move) {
                m.t = {request.target.x - d.centre.x, request.target.y - d.centre.y};
                std::snprintf(note, sizeof note, "by (%+.0f, %+.0f)", m.t.x, m.t.y);
            } else if (kind == ChangeKind::Resize) {
                const double k = request.scale ? *request.scale
                                 : rng() % 3   ? 1.3 + 0.25 * s
                                               : 0.72 - 0.12 * s;
                m.a = cv::Matx22d(k, 0, 0, k);
                std::snprintf(note, sizeof note, "x%.2f", k);
            } else {
                m.a = cv::Matx22d(-1, 0, 0, 1);
            }
            const cv::Rect moved = movedBox(d.box, m);
            const int border = static_cast<int>(0.02f * size.width);
            const cv::Rect inner(border, border, size.width - 2 * border, size.height - 2 * border);
            if ((moved & inner) != moved) {
                r.why = "no room for the object there";
                return r;
            }
            roi = padded(moved, 6, size);
            if (kind != ChangeKind::Add) roi |= padded(d.box, std::max(16, extent * 7 / 10), size);
            bool fits = true;
            cv::Mat hole;
            const cv::Mat base = kind == ChangeKind::Add ? original(roi).clone()
                                                         : paintedOut(original, roi, d, request.fill,
                                                                      request.holeGrow, &hole, &fits);
            // The old place shows where a moved or shrunk thing no longer covers it.
            if (!fits && kind == ChangeKind::Move) {
                r.why = "the fill does not look like the ground round it";
                return r;
            }
            cv::Mat pixels, alpha;
            movedObject(original, roi, d, m, pixels, alpha);
            out = blend(base, pixels, alpha);
            r.reference = objectReference(original, d);
            // Where a moved thing stood shows its fill; a resized or mirrored one mostly covers its own.
            // A shrunk or mirrored thing leaves part of its old place uncovered too (a minaret flipped
            // against the sky): that part is measured as well where asked.
            const bool uncovers =
                request.measureUncovered && (kind == ChangeKind::Resize || kind == ChangeKind::Mirror);
            if (kind == ChangeKind::Move || (uncovers && !hole.empty())) r.paintedOut = hole & (alpha < 0.5f);
            break;
        }
    }
    // Only pixels the change alters are written, so earlier changes nearby stay as they are.
    const cv::Mat orig = original(roi);
    cv::Mat target = picture(roi);
    for (int y = 0; y < roi.height; ++y)
        for (int x = 0; x < roi.width; ++x)
            if (out.at<cv::Vec3b>(y, x) != orig.at<cv::Vec3b>(y, x))
                target.at<cv::Vec3b>(y, x) = out.at<cv::Vec3b>(y, x);
    r.ok = true;
    r.window = roi;
    r.note = note;
    return r;
}

}  // namespace levelmaker
