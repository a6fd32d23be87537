#include "levelmaker/ObjectFinder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/saliency.hpp>
#include <opencv2/ximgproc/segmentation.hpp>

#include "levelmaker/ImageIO.h"
#include "levelmaker/ObjectCandidate.h"
#include "levelmaker/PeopleFinder.h"
#include "levelmaker/ProposalSheet.h"

namespace levelmaker {

const char* finderName(Finder finder) {
    return finder == Finder::Objects ? "objects" : "segments";
}

std::optional<Finder> finderFromName(const std::string& name) {
    if (name == "objects") return Finder::Objects;
    if (name == "segments") return Finder::Segments;
    return std::nullopt;
}

namespace {

// Proposals are made and judged on a copy of this width: objects smaller than a difference may be are
// lost anyway, and selective search and GrabCut cost by the pixel.
constexpr int kWorkWidth = 512;
// Region proposals cut by GrabCut, the most salient first: each cut costs a few milliseconds.
constexpr size_t kMaxCuts = 160;
// Objects handed to the level maker: far more than a level uses, so that refusals leave enough.
constexpr size_t kMaxObjects = 90;
// How tall or wide for its breadth a thing may be, and how little of its hull a concave one may keep,
// where its outline is firm.
constexpr double kMaxAspect = 6.0;
constexpr double kMinConcaveSolidity = 0.45;

// Why proposals were given up: counted for the trace, drawn where a proposal sheet is asked for.
struct Refusals {
    std::map<std::string, int> count;
    ProposalSheet* sheet = nullptr;
    void note(const std::string& why, const cv::Mat& shape, cv::Point at) {
        ++count[why];
        if (sheet) sheet->refused(why, shape, at);
    }
};

double labGap(const cv::Scalar& a, const cv::Scalar& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}

// One graph segmentation of the work picture.
struct Segmentation {
    cv::Mat labels;
    std::vector<int> area;
    std::vector<cv::Rect> box;
    std::vector<bool> touchesBorder;
    std::vector<cv::Vec3d> labSum;
};

// What every proposal is judged against, measured once.
struct Scene {
    cv::Mat small, lab, softLab, gradient, texture, saliency, thumbLab;
    cv::Mat blurLab;  // the grain smoothed away: a surface's colour runs on unbroken
    bool grey = false;
    int ws = 0, hs = 0;
    std::vector<Segmentation> scales;  // the coarsest first
};

Segmentation segment(const Scene& s, float k) {
    auto seg = cv::ximgproc::segmentation::createGraphSegmentation(0.8, k, 30);
    Segmentation out;
    seg->processImage(s.small, out.labels);
    double most = 0;
    cv::minMaxLoc(out.labels, nullptr, &most);
    const int n = static_cast<int>(most) + 1;
    std::vector<cv::Point> lo(n, {s.ws, s.hs}), hi(n, {-1, -1});
    out.area.assign(n, 0);
    out.labSum.assign(n, cv::Vec3d(0, 0, 0));
    for (int y = 0; y < s.hs; ++y) {
        const int* row = out.labels.ptr<int>(y);
        const cv::Vec3f* l = s.lab.ptr<cv::Vec3f>(y);
        for (int x = 0; x < s.ws; ++x) {
            const int i = row[x];
            ++out.area[i];
            out.labSum[i] += cv::Vec3d(l[x][0], l[x][1], l[x][2]);
            lo[i] = {std::min(lo[i].x, x), std::min(lo[i].y, y)};
            hi[i] = {std::max(hi[i].x, x), std::max(hi[i].y, y)};
        }
    }
    out.box.resize(n);
    out.touchesBorder.assign(n, false);
    for (int i = 0; i < n; ++i) {
        if (!out.area[i]) continue;
        out.box[i] = cv::Rect(lo[i], hi[i] + cv::Point(1, 1));
        out.touchesBorder[i] = lo[i].x == 0 || lo[i].y == 0 || hi[i].x == s.ws - 1 || hi[i].y == s.hs - 1;
    }
    return out;
}

Scene sceneOf(const cv::Mat& bgr) {
    Scene s;
    const double f = std::min(1.0, static_cast<double>(kWorkWidth) / bgr.cols);
    cv::resize(bgr, s.small, cv::Size(), f, f, cv::INTER_AREA);
    s.ws = s.small.cols;
    s.hs = s.small.rows;
    s.lab = toLab(s.small);
    s.gradient = colourGradient(s.lab);
    cv::boxFilter(s.lab, s.softLab, -1, cv::Size(5, 5));
    cv::GaussianBlur(s.lab, s.blurLab, cv::Size(0, 0), 3.0);
    s.grey = isGreyPicture(bgr);
    cv::Mat l, blur;
    cv::extractChannel(s.lab, l, 0);
    cv::GaussianBlur(l, blur, cv::Size(0, 0), 1.5);
    s.texture = cv::abs(l - blur);
    cv::Mat thumb;
    cv::resize(bgr, thumb, cv::Size(96, 96), 0, 0, cv::INTER_AREA);
    s.thumbLab = toLab(thumb);
    // Saliency: what draws the eye against the rest of the picture, 0..1.
    cv::Mat sal;
    auto fine = cv::saliency::StaticSaliencyFineGrained::create();
    if (!fine->computeSaliency(s.small, sal) || sal.empty())
        sal = cv::Mat(s.small.size(), CV_8U, cv::Scalar(0));
    sal.convertTo(s.saliency, CV_32F);
    double top = 0;
    cv::minMaxLoc(s.saliency, nullptr, &top);
    if (top > 0) s.saliency /= top;
    cv::GaussianBlur(s.saliency, s.saliency, cv::Size(0, 0), 2.0);
    for (float k : {1200.0f, 500.0f, 220.0f, 100.0f, 45.0f}) s.scales.push_back(segment(s, k));
    return s;
}

// A surface showing between things (floor, wall, sky, water): its colour covers much of the picture,
// or goes on past the things round it in most directions.
bool isSurface(const Scene& s, const cv::Scalar& in, const cv::Rect& box, cv::Mat* nearInOut) {
    const cv::Mat nearIn = labDistance(s.thumbLab, cv::Mat(s.thumbLab.size(), CV_32FC3,
                                                           cv::Scalar(in[0], in[1], in[2]))) < 12.0f;
    *nearInOut = nearIn;
    if (!s.grey && cv::countNonZero(nearIn) > 0.3 * s.thumbLab.total()) return true;
    const cv::Point2f mid(box.x + box.width * 0.5f, box.y + box.height * 0.5f);
    const float reach = 0.5f * std::max(box.width, box.height);
    int goesOn = 0;
    for (int dir = 0; dir < 8; ++dir) {
        const float a = dir * static_cast<float>(CV_PI) / 4;
        for (float far : {1.6f, 2.4f}) {
            const cv::Point q(static_cast<int>(mid.x + std::cos(a) * reach * far),
                              static_cast<int>(mid.y + std::sin(a) * reach * far));
            if (q.x < 0 || q.y < 0 || q.x >= s.ws || q.y >= s.hs) continue;
            const cv::Vec3f v = s.softLab.at<cv::Vec3f>(q);
            if (labGap(cv::Scalar(v[0], v[1], v[2]), in) < 10.0) {
                ++goesOn;
                break;
            }
        }
    }
    return goesOn >= 5;
}

// A stretch of ground seen between things (grass between legs, a floor between chairs, water between
// boats): pixels of its colour run on from it, unbroken, far past the things round it to the edge of
// the picture. A thing's own colour stops at its outline, or spreads only into like things beside it.
bool runsOnBehind(const Scene& s, const cv::Mat& shape, cv::Point at, double contrast, int filled) {
    const cv::Scalar in = cv::mean(s.blurLab(cv::Rect(at, shape.size())), shape);
    const float near = static_cast<float>(std::min(12.0, 0.6 * contrast));
    cv::Mat like =
        labDistance(s.blurLab, cv::Mat(s.blurLab.size(), CV_32FC3, cv::Scalar(in[0], in[1], in[2]))) < near;
    like(cv::Rect(at, shape.size())) |= shape;
    cv::Mat runs, stats, centres;
    cv::connectedComponentsWithStats(like, runs, stats, centres, 4, CV_32S);
    std::vector<cv::Point> inside;
    cv::findNonZero(shape, inside);
    const int run = runs.at<int>(inside[inside.size() / 2] + at);
    const cv::Rect box(stats.at<int>(run, cv::CC_STAT_LEFT), stats.at<int>(run, cv::CC_STAT_TOP),
                       stats.at<int>(run, cv::CC_STAT_WIDTH), stats.at<int>(run, cv::CC_STAT_HEIGHT));
    const bool toTheEdge = box.x == 0 || box.y == 0 || box.br().x == s.ws || box.br().y == s.hs;
    return toTheEdge && stats.at<int>(run, cv::CC_STAT_AREA) >= 3 * filled;
}

// A shadow or a shading of the ground (under a thing, a fold of fur, a dip in a lawn): darker than
// the ground round it, of its hue, greyer as much as darker (light taken away, not a paint of its
// own), with the ground's grain going on inside it.
bool shadeOfItsGround(const cv::Scalar& in, const cv::Scalar& out, double textureIn, double textureOut) {
    if (in[0] > out[0] - 8.0 || textureOut < 1.0) return false;
    // Shade dims the grain with the light.
    const double darker = in[0] / std::max(1.0, out[0]);
    if (textureIn < 0.6 * darker * textureOut || textureIn > 1.6 * textureOut) return false;
    const double chromaIn = std::hypot(in[1], in[2]), chromaOut = std::hypot(out[1], out[2]);
    if (chromaOut < 5.0) return chromaIn < 5.0;  // grey on grey: a shadow on stone or tarmac
    if (chromaIn < 0.25 * chromaOut) return false;
    const double hueGap =
        std::abs(std::remainder(std::atan2(in[2], in[1]) - std::atan2(out[2], out[1]), 2 * CV_PI));
    const double greyer = chromaIn / chromaOut;
    return hueGap < 20.0 * CV_PI / 180.0 && std::abs(greyer - darker) < 0.25;
}

// Whether a shape's outline is smooth, as a thing's is, rather than frayed like a patch of texture the
// segmentation traced: the outline, drawn with its pixel steps smoothed away, is not much longer than a
// disc's of the same area would be several times over (a person with arms and legs out is about 3).
bool smoothOutline(const cv::Mat& shape, int filled) {
    std::vector<std::vector<cv::Point>> contours;
    cv::findContours(shape.clone(), contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_NONE);
    double length = 0;
    for (const auto& c : contours) {
        std::vector<cv::Point> plain;
        cv::approxPolyDP(c, plain, 1.5, true);
        length += cv::arcLength(plain, true);
    }
    const double disc = 2.0 * std::sqrt(CV_PI * filled);
    return length <= 3.2 * disc;
}

// Judges one proposal (a shape over `padded`, work pixels): nothing when it is no whole thing.
std::optional<ObjectCandidate> judge(const Scene& s, const cv::Rect& padded, cv::Mat shape,
                                     Refusals* refusals, bool region = false) {
    auto refuse = [&](const char* why) -> std::optional<ObjectCandidate> {
        if (refusals) refusals->note(std::string(region ? "region " : "") + why, shape, padded.tl());
        return std::nullopt;
    };
    fillHoles(shape);
    const int filled = cv::countNonZero(shape);
    if (filled < 16) return refuse("tiny");
    const cv::Rect tight = cv::boundingRect(shape) + padded.tl();
    const double minSide = 0.03 * s.ws, maxSide = 0.25 * s.ws, border = 0.02 * s.ws;
    if (tight.width < minSide || tight.height < minSide || tight.width > maxSide || tight.height > maxSide)
        return refuse("size");
    if (tight.x < border || tight.y < border || tight.br().x > s.ws - border || tight.br().y > s.hs - border)
        return refuse("border");
    // A standing person, a lamp post or a lancet window may be up to six times as tall as wide, but only
    // where its outline is firm (below): a long sliver is more often a strip of wall or sky between things.
    const double aspect =
        static_cast<double>(std::max(tight.width, tight.height)) / std::min(tight.width, tight.height);
    if (aspect > kMaxAspect) return refuse("aspect");
    // The visible part of a change must be at least 3 % of the width across: a thing thinner than that
    // everywhere (a pole, a wire) only makes a faint change.
    if (filled < 0.0008 * s.ws * s.ws) return refuse("thin");

    std::vector<cv::Point> points, hull;
    cv::findNonZero(shape, points);
    cv::convexHull(points, hull);
    const double hullArea = cv::contourArea(hull);
    // Ragged or hollow: a stretch of texture, or ground showing between things. A thing with limbs (a
    // person with an arm out, a horse, a chair) is concave too: it may keep less of its hull where its
    // outline is smooth and firm (below).
    if (hullArea <= 0 || filled / hullArea < kMinConcaveSolidity) return refuse("solidity");
    const double solidity = std::min(1.0, filled / hullArea);

    cv::Mat ring;
    cv::dilate(shape, ring, cv::getStructuringElement(cv::MORPH_ELLIPSE, {7, 7}));
    ring &= ~shape;
    if (cv::countNonZero(ring) < 12) return refuse("ring");
    const cv::Mat lab = s.lab(padded);
    const cv::Scalar in = cv::mean(lab, shape), out = cv::mean(lab, ring);
    const double contrast = labGap(in, out);
    if (contrast < 10.0) return refuse("contrast");

    cv::Mat nearIn;
    if (isSurface(s, in, tight, &nearIn)) return refuse("surface");

    // A thing has an outline of its own nearly all round. On grainy ground (grass, gravel, stone) there
    // are edges everywhere: the outline must stand above the grain round it, not only
    // above a fixed floor (a blotch of the ground, or a piece of it beside a thing, has the grain's
    // edges all round and the thing's along one side only).
    cv::Mat outline, beyond, away;
    cv::morphologyEx(shape, outline, cv::MORPH_GRADIENT, cv::getStructuringElement(cv::MORPH_RECT, {3, 3}));
    outline &= shape;
    cv::dilate(shape, beyond, cv::getStructuringElement(cv::MORPH_ELLIPSE, {11, 11}));
    cv::dilate(shape, away, cv::getStructuringElement(cv::MORPH_ELLIPSE, {5, 5}));
    beyond &= ~away;
    const cv::Mat gradient = s.gradient(padded);
    // The grain of the ground round it: a thing may be detailed inside (a lattice window, a face).
    const double grain = cv::mean(gradient, beyond)[0];
    const int outlinePixels = cv::countNonZero(outline);
    const float edgeFloor = static_cast<float>(std::max(4.0, grain));
    const double edgeCover =
        outlinePixels
            ? static_cast<double>(cv::countNonZero(outline & (gradient >= edgeFloor))) / outlinePixels
            : 0.0;
    if (edgeCover < 0.6) return refuse("edge");
    const double edgeLift = cv::mean(gradient, outline)[0] / std::max(1.5, grain);
    if (edgeLift < 1.6) return refuse("outline in the grain");
    const bool firmOutline = edgeCover >= 0.8 && edgeLift >= 2.2;
    if (aspect > 4 && !firmOutline) return refuse("aspect");
    if (solidity < 0.65 && (!firmOutline || !smoothOutline(shape, filled))) return refuse("solidity");
    // A thing's edge is a step; a blotch of the ground (a shade of the grass, a stain on a wall) ramps
    // over several pixels: across its outline the colour changes far less than a few pixels further.
    {
        auto band = [&](int from, int to, bool inside) {
            cv::Mat a, b;
            const auto k = [](int r) {
                return cv::getStructuringElement(cv::MORPH_ELLIPSE, {2 * r + 1, 2 * r + 1});
            };
            if (inside) {
                cv::erode(shape, a, k(from));
                cv::erode(shape, b, k(to));
            } else {
                cv::dilate(shape, b, k(from));
                cv::dilate(shape, a, k(to));
            }
            return cv::Mat(a & ~b);
        };
        const cv::Mat nearIn = band(0, 2, true), nearOut = band(0, 2, false);
        const cv::Mat farIn = band(3, 6, true), farOut = band(3, 6, false);
        if (cv::countNonZero(farIn) > 8 && cv::countNonZero(farOut) > 8) {
            const double step = labGap(cv::mean(lab, nearIn), cv::mean(lab, nearOut));
            const double across = labGap(cv::mean(lab, farIn), cv::mean(lab, farOut));
            if (step < 0.4 * across) return refuse("soft edge");
        }
    }

    // A slice of a larger surface: most of it in one far larger segment of the coarsest scale whose
    // rest is of much its colour (a darker tuft of grass, a stone of a wall, a fold of water).
    {
        const Segmentation& coarse = s.scales.front();
        std::map<int, int> tally;
        for (int y = 0; y < shape.rows; ++y)
            for (int x = 0; x < shape.cols; ++x)
                if (shape.at<uchar>(y, x)) ++tally[coarse.labels.at<int>(y + padded.y, x + padded.x)];
        const auto top = std::max_element(tally.begin(), tally.end(),
                                          [](const auto& a, const auto& b) { return a.second < b.second; });
        const int big = coarse.area[top->first];
        if (top->second >= 0.8 * filled && big >= 4 * filled) {
            const cv::Vec3d rest =
                (coarse.labSum[top->first] - cv::Vec3d(in[0], in[1], in[2]) * top->second) /
                std::max(1, big - top->second);
            if (labGap(cv::Scalar(rest[0], rest[1], rest[2]), in) < 10.0) return refuse("slice");
        }
    }

    const double textureIn = cv::mean(s.texture(padded), shape)[0];
    const double textureOut = cv::mean(s.texture(padded), ring)[0];
    const double ownColour = std::hypot(in[1] - out[1], in[2] - out[2]);
    // Texture on like texture (a clump of leaves in foliage, a patch of a stone wall): the outline
    // the segmentation drew is a shading of one surface, not a thing's.
    if (textureIn > 3.5 && textureOut > 3.5 && std::abs(textureIn - textureOut) < 0.3 * textureOut &&
        ownColour < 10.0 && contrast < 25.0)
        return refuse("textureOnTexture");
    // A shade of the ground is seldom a thing, but a window in a wall at dusk looks much like one: it
    // ranks low rather than going.
    const bool shade = shadeOfItsGround(in, out, textureIn, textureOut);
    // A glint of light is no object: changed, it only looks like a fault of the picture. (A white thing
    // larger than a glint, a sign or a box, is.)
    if (in[0] > out[0] + 15.0 && std::hypot(in[1], in[2]) < 8.0 && filled < 0.004 * s.ws * s.ws)
        return refuse("glint");
    if (runsOnBehind(s, shape, padded.tl(), contrast, filled)) return refuse("ground between things");

    ObjectCandidate c;
    c.box = padded;
    c.mask = shape;
    c.area = filled;
    c.contrast = contrast;
    c.chroma = std::hypot(in[1], in[2]);
    c.solidity = solidity;
    c.ownColour = ownColour;
    c.groundSpread = cv::mean(
        labDistance(lab, cv::Mat(shape.size(), CV_32FC3, cv::Scalar(out[0], out[1], out[2]))), ring)[0];
    c.lab = in;
    c.edgeCover = edgeCover;
    c.texture = textureIn;
    c.seenThrough =
        seenThroughStretch(nearIn, static_cast<double>(filled) * s.thumbLab.total() / (s.ws * s.hs));
    cv::Scalar mean, dev;
    cv::meanStdDev(lab, mean, dev, shape);
    c.colourSpread = std::hypot(dev[1], dev[2]);
    // Skin's colour, smooth (a hand, an arm) or as detailed as a face with its eyes, brows and mouth: a
    // face recoloured or painted out is the worst change a level can show.
    c.skin = in[0] > 35 && in[0] < 85 && in[1] > 8 && in[1] < 28 && in[2] > 10 && in[2] < 32 &&
             in[2] > 0.7 * in[1] && c.texture < 9.0;
    // Most of the ring on one larger segment that is itself a thing (not the background, which is far
    // larger or runs off the picture): a part of that object, a window of a facade.
    std::vector<cv::Point> ringPts;
    cv::findNonZero(ring, ringPts);
    for (const Segmentation& seg : s.scales) {
        if (c.part) break;
        std::map<int, int> tally;
        int best = -1, bestCount = 0;
        for (const cv::Point& q : ringPts) {
            const int cl = seg.labels.at<int>(q + padded.tl());
            if (++tally[cl] > bestCount) {
                bestCount = tally[cl];
                best = cl;
            }
        }
        if (best < 0 || bestCount < 0.6 * ringPts.size()) continue;
        const int parentArea = seg.area[best];
        c.part = parentArea >= 2.5 * filled && (parentArea < 0.2 * s.ws * s.hs || !seg.touchesBorder[best]);
    }

    // How much it looks like a thing of its own: a firm outline all round, a compact body, standing
    // out from one ground, drawing the eye, and of a size a player takes in at a glance. A smooth
    // stretch of a colour seen through or between things (sky in an arch or between columns) ranks
    // low, like a shade: moved or recoloured it is no thing, though it may yet be bricked up.
    const double salIn = cv::mean(s.saliency(padded), shape)[0];
    const double salOut = cv::mean(s.saliency(padded), ring)[0];
    const double side = std::sqrt(static_cast<double>(filled)) / s.ws;
    const double off = std::log(side / 0.08);
    c.score = std::min(contrast, 45.0) / 45.0 * edgeCover * edgeCover * solidity *
              std::min(1.0, edgeLift / 3.0) / (1.0 + c.groundSpread / contrast) *
              std::clamp(0.8 + 2.0 * (salIn - salOut), 0.4, 1.6) * std::exp(-off * off / (2 * 0.55 * 0.55)) /
              (1.0 + std::max(0.0, textureIn - 6.0) / 6.0) * (shade ? 0.3 : 1.0) *
              (c.seenThrough && textureIn < 3.0 ? 0.3 : 1.0);
    return c;
}

// Proposals of the segmentations: every segment of a size a thing could have.
void segmentProposals(const Scene& s, std::vector<ObjectCandidate>& found, Refusals* refusals) {
    const double minSide = 0.03 * s.ws, maxSide = 0.25 * s.ws;
    for (const Segmentation& seg : s.scales)
        for (size_t l = 0; l < seg.area.size(); ++l) {
            const cv::Rect& box = seg.box[l];
            if (!seg.area[l] || box.width < minSide || box.height < minSide || box.width > maxSide ||
                box.height > maxSide)
                continue;
            const cv::Rect padded = (box + cv::Size(12, 12) - cv::Point(6, 6)) & cv::Rect(0, 0, s.ws, s.hs);
            if (auto c = judge(s, padded, seg.labels(padded) == static_cast<int>(l), refusals))
                found.push_back(std::move(*c));
        }
}

// Regions grown from small segments by colour, texture, size and fill (selective search) are boxes;
// the most salient are cut out by GrabCut, which finds a whole thing made of several colours (a
// lamp's glass and its frame) where each segmentation splits it.
void regionProposals(const Scene& s, std::vector<ObjectCandidate>& found, Refusals* refusals) {
    auto search = cv::ximgproc::segmentation::createSelectiveSearchSegmentation();
    search->setBaseImage(s.small);
    search->switchToSelectiveSearchFast(200, 200, 0.8f);
    std::vector<cv::Rect> rects;
    search->process(rects);
    const double minSide = 0.035 * s.ws, maxSide = 0.22 * s.ws, border = 0.03 * s.ws;
    cv::Mat integral;
    cv::integral(s.saliency, integral, CV_64F);
    auto meanIn = [&](const cv::Rect& r) {
        const double sum = integral.at<double>(r.br()) - integral.at<double>(r.y, r.br().x) -
                           integral.at<double>(r.br().y, r.x) + integral.at<double>(r.tl());
        return sum / std::max(1, r.area());
    };
    const cv::Rect picture(0, 0, s.ws, s.hs);
    std::vector<std::pair<double, cv::Rect>> ranked;
    for (const cv::Rect& r : rects) {
        if (r.width < minSide || r.height < minSide || r.width > maxSide || r.height > maxSide) continue;
        if (r.x < border || r.y < border || r.br().x > s.ws - border || r.br().y > s.hs - border) continue;
        if (std::max(r.width, r.height) > kMaxAspect * std::min(r.width, r.height)) continue;
        const int pad = std::max(3, std::max(r.width, r.height) / 4);
        const cv::Rect around = (r + cv::Size(2 * pad, 2 * pad) - cv::Point(pad, pad)) & picture;
        const double inside = meanIn(r);
        const double ring =
            (meanIn(around) * around.area() - inside * r.area()) / std::max(1, around.area() - r.area());
        ranked.push_back({inside - ring, r});
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<cv::Rect> chosen;
    for (const auto& [lift, r] : ranked) {
        if (chosen.size() >= kMaxCuts) break;
        bool same = false;
        for (const cv::Rect& c : chosen)
            if ((c & r).area() > 0.7 * (c | r).area()) same = true;
        if (same) continue;
        chosen.push_back(r);
    }
    if (refusals) {
        refusals->count["region boxes"] = static_cast<int>(rects.size());
        refusals->count["region boxes of a thing's size"] = static_cast<int>(ranked.size());
    }
    for (const cv::Rect& r : chosen) {
        const int pad = std::max(6, std::max(r.width, r.height) / 4);
        const cv::Rect roi = (r + cv::Size(2 * pad, 2 * pad) - cv::Point(pad, pad)) & picture;
        cv::Mat seeds(roi.size(), CV_8U, cv::Scalar(cv::GC_BGD));
        const cv::Rect inner = r - roi.tl();
        seeds(inner).setTo(cv::GC_PR_FGD);
        // The box's middle held to the thing: a box in a busy picture shares most of its colours with
        // the ground round it, and the cut would give it all up.
        const cv::Point mid = (inner.tl() + inner.br()) / 2;
        cv::ellipse(seeds, mid, cv::Size(std::max(1, inner.width / 8), std::max(1, inner.height / 8)), 0, 0,
                    360, cv::Scalar(cv::GC_FGD), cv::FILLED);
        cv::Mat bgModel, fgModel;
        // GrabCut's colour models start from k-means on the thread's generator: seeded, a photo gives
        // the same objects whichever thread of a batch finds them.
        cv::theRNG() = cv::RNG(0x5eed);
        cv::grabCut(s.small(roi).clone(), seeds, cv::Rect(), bgModel, fgModel, 3, cv::GC_INIT_WITH_MASK);
        cv::Mat fg = (seeds == cv::GC_FGD) | (seeds == cv::GC_PR_FGD);
        cv::morphologyEx(fg, fg, cv::MORPH_OPEN, cv::getStructuringElement(cv::MORPH_ELLIPSE, {3, 3}));
        cv::Mat labels, stats, centres;
        const int n = cv::connectedComponentsWithStats(fg, labels, stats, centres, 8, CV_32S);
        // The piece on the box's middle is the thing.
        const int best = labels.at<int>(mid);
        if (best == 0 || n < 2) {
            if (refusals) ++refusals->count[n < 2 ? "region cut empty" : "region cut off the middle"];
            continue;
        }
        const cv::Mat piece = labels == best;
        // A cut that fills the whole box is the ground under a thing, not the thing.
        if (cv::countNonZero(piece) > 0.92 * inner.area()) {
            if (refusals) refusals->note("region cut fills its box", piece, roi.tl());
            continue;
        }
        if (auto c = judge(s, roi, piece, refusals, true)) found.push_back(std::move(*c));
    }
}

// A piece of a thing found whole as well (the upper body of a person with arms out, a horse's head
// and neck) ranks just behind the whole where the whole's outline is firm and it is nearly as likely:
// the whole is kept, and the piece, a near-copy of it, is left out.
void preferWholes(std::vector<ObjectCandidate>& found) {
    std::vector<double> score(found.size());
    for (size_t a = 0; a < found.size(); ++a) {
        score[a] = found[a].score;
        for (size_t b = 0; b < found.size(); ++b) {
            const ObjectCandidate& whole = found[b];
            if (b == a || whole.area < 1.3 * found[a].area || whole.edgeCover < 0.8 ||
                whole.score < 0.5 * found[a].score || whole.score >= score[a] ||
                (whole.box & found[a].box).empty())
                continue;
            if (overlap(found[a], whole) >= 0.85) score[a] = 0.99 * whole.score;
        }
    }
    for (size_t a = 0; a < found.size(); ++a) found[a].score = score[a];
}

}  // namespace

std::vector<SceneObject> findFirmObjects(const cv::Mat& bgr) {
    CV_Assert(bgr.type() == CV_8UC3);
    const Scene s = sceneOf(bgr);
    std::vector<ObjectCandidate> found;
    // LEVELMAKER_TRACE=1 tallies why proposals were given up, and LEVELMAKER_PROPOSALS=FILE.png draws
    // them, for tuning.
    const char* sheetPath = std::getenv("LEVELMAKER_PROPOSALS");
    ProposalSheet sheet;
    Refusals refusals;
    if (sheetPath) refusals.sheet = &sheet;
    Refusals* tally = std::getenv("LEVELMAKER_TRACE") || sheetPath ? &refusals : nullptr;
    segmentProposals(s, found, tally);
    const size_t fromSegments = found.size();
    regionProposals(s, found, tally);
    if (std::getenv("LEVELMAKER_TRACE")) {
        std::fprintf(stderr,
                     "object finder: %zu things from segments, %zu from regions; given up:", fromSegments,
                     found.size() - fromSegments);
        for (const auto& [why, count] : refusals.count) std::fprintf(stderr, " %s %d", why.c_str(), count);
        std::fprintf(stderr, "\n");
    }
    // People whole, ranked above the pieces of them the segmentations found; faces left alone.
    const PeopleFound people = findPeople(bgr, s.ws);
    mergePeople(found, people);
    preferWholes(found);
    // The likeliest things first; a near-copy of one kept already is the same object.
    std::stable_sort(found.begin(), found.end(),
                     [](const ObjectCandidate& a, const ObjectCandidate& b) { return a.score > b.score; });
    std::vector<ObjectCandidate> kept = withoutNearCopies(std::move(found), kMaxObjects);
    // A person's top is a part of them, not a near-copy.
    kept.insert(kept.end(), people.garments.begin(), people.garments.end());
    if (sheetPath) {
        for (const ObjectCandidate& c : kept) sheet.kept(c.mask, c.box.tl());
        if (!cv::imwrite(sheetPath, sheet.draw(s.small)))
            std::fprintf(stderr, "object finder: cannot write the proposal sheet %s\n", sheetPath);
    }
    const double topScore = kept.empty() ? 1.0 : kept.front().score;

    std::vector<SceneObject> objects;
    const double back = static_cast<double>(bgr.cols) / s.ws;
    for (const ObjectCandidate& c : kept) {
        std::optional<SceneObject> o = atPictureSize(c, back, bgr.size());
        if (!o) continue;
        o->firmness = c.score / topScore;
        objects.push_back(std::move(*o));
    }
    return objects;
}

}  // namespace levelmaker
