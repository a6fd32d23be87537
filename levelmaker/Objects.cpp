#include "levelmaker/Objects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>

#include <opencv2/imgproc.hpp>
#include <opencv2/ximgproc/segmentation.hpp>

#include "levelmaker/ImageIO.h"
#include "levelmaker/ObjectCandidate.h"

namespace levelmaker {

namespace {

// Segmentation runs on a picture of this width: fast, and objects smaller than a difference may be
// are lost anyway.
constexpr int kWorkWidth = 512;

}  // namespace

std::string colourWord(const cv::Scalar& lab) {
    const double chroma = std::hypot(lab[1], lab[2]);
    if (chroma < 12) return lab[0] < 30 ? "dark" : lab[0] > 75 ? "white" : "grey";
    double hue = std::atan2(lab[2], lab[1]) * 180.0 / CV_PI;
    if (hue < 0) hue += 360;
    const char* name = hue < 20    ? "pink"
                       : hue < 50  ? "red"
                       : hue < 75  ? "orange"
                       : hue < 105 ? "yellow"
                       : hue < 170 ? "green"
                       : hue < 230 ? "teal"
                       : hue < 300 ? "blue"
                       : hue < 340 ? "purple"
                                   : "pink";
    if (lab[0] < 30) return std::string("dark ") + name;
    return name;
}

std::string SceneObject::describe() const {
    char buf[120];
    std::snprintf(buf, sizeof buf, "%s %s %dx%d px at (%d, %d)", colour.c_str(), part ? "part" : "object",
                  cut.box.width, cut.box.height, static_cast<int>(cut.centre.x),
                  static_cast<int>(cut.centre.y));
    return buf;
}

bool isGreyPicture(const cv::Mat& bgr) {
    cv::Mat small;
    cv::resize(bgr, small, cv::Size(128, 128), 0, 0, cv::INTER_AREA);
    const cv::Mat lab = toLab(small);
    std::vector<cv::Mat> ch;
    cv::split(lab, ch);
    cv::Mat chroma;
    cv::magnitude(ch[1], ch[2], chroma);
    return cv::mean(chroma)[0] < 6.0;
}

std::vector<SceneObject> findObjects(const cv::Mat& bgr) {
    CV_Assert(bgr.type() == CV_8UC3);
    const double f = std::min(1.0, static_cast<double>(kWorkWidth) / bgr.cols);
    cv::Mat small;
    cv::resize(bgr, small, cv::Size(), f, f, cv::INTER_AREA);
    const cv::Mat lab = toLab(small);
    const cv::Mat gradient = colourGradient(lab);
    cv::Mat softLab;
    cv::boxFilter(lab, softLab, -1, cv::Size(5, 5));
    const bool grey = isGreyPicture(bgr);
    const int ws = small.cols;
    const double minSide = 0.03 * ws, maxSide = 0.28 * ws;
    const double border = 0.04 * ws;
    const cv::Mat ringKernel = cv::getStructuringElement(cv::MORPH_ELLIPSE, {7, 7});

    std::vector<ObjectCandidate> found;
    // Segments of the coarser scales: a small segment lying on one of them may be its part.
    struct Scale {
        cv::Mat labels;
        std::vector<int> area;
        std::vector<bool> touchesBorder;
    };
    std::vector<Scale> parents;
    // Lightness off its blur: how textured a stretch is (grass, stone and foliage high, a painted thing low).
    cv::Mat texture;
    {
        cv::Mat l, blur;
        cv::extractChannel(lab, l, 0);
        cv::GaussianBlur(l, blur, cv::Size(0, 0), 1.5);
        texture = cv::abs(l - blur);
    }
    // Per segment of the coarsest scale, its colour summed: a segment lying inside one far larger of
    // much its own colour is a slice of that surface, not a thing on it.
    std::vector<cv::Vec3d> coarseSum;
    const double scales[] = {1500.0, 600.0, 250.0, 110.0, 50.0};
    cv::Mat thumb;
    cv::resize(bgr, thumb, cv::Size(96, 96), 0, 0, cv::INTER_AREA);
    const cv::Mat thumbLab = toLab(thumb);
    for (double k : scales) {
        auto seg = cv::ximgproc::segmentation::createGraphSegmentation(0.8, static_cast<float>(k), 30);
        cv::Mat labels;
        seg->processImage(small, labels);
        double most = 0;
        cv::minMaxLoc(labels, nullptr, &most);
        const int n = static_cast<int>(most) + 1;
        std::vector<cv::Point> lo(n, {ws, small.rows}), hi(n, {-1, -1});
        std::vector<int> area(n, 0);
        for (int y = 0; y < labels.rows; ++y) {
            const int* row = labels.ptr<int>(y);
            for (int x = 0; x < labels.cols; ++x) {
                const int l = row[x];
                ++area[l];
                lo[l] = {std::min(lo[l].x, x), std::min(lo[l].y, y)};
                hi[l] = {std::max(hi[l].x, x), std::max(hi[l].y, y)};
            }
        }
        Scale here{labels, area, std::vector<bool>(n, false)};
        if (parents.empty()) {
            coarseSum.assign(n, cv::Vec3d(0, 0, 0));
            for (int y = 0; y < labels.rows; ++y)
                for (int x = 0; x < labels.cols; ++x) {
                    const cv::Vec3f v = lab.at<cv::Vec3f>(y, x);
                    coarseSum[labels.at<int>(y, x)] += cv::Vec3d(v[0], v[1], v[2]);
                }
        }
        for (int l = 0; l < n; ++l)
            here.touchesBorder[l] = area[l] > 0 && (lo[l].x == 0 || lo[l].y == 0 || hi[l].x == ws - 1 ||
                                                    hi[l].y == small.rows - 1);
        for (int l = 0; l < n; ++l) {
            if (area[l] == 0) continue;
            const cv::Rect box(lo[l], hi[l] + cv::Point(1, 1));
            if (box.width < minSide || box.height < minSide || box.width > maxSide || box.height > maxSide)
                continue;
            if (box.x < border || box.y < border || box.br().x > ws - border ||
                box.br().y > small.rows - border)
                continue;
            if (std::max(box.width, box.height) > 5 * std::min(box.width, box.height)) continue;
            const cv::Rect padded = (box + cv::Size(8, 8) - cv::Point(4, 4)) & cv::Rect({}, small.size());
            cv::Mat shape = labels(padded) == l;
            fillHoles(shape);
            std::vector<cv::Point> points;
            cv::findNonZero(shape, points);
            std::vector<cv::Point> hull;
            cv::convexHull(points, hull);
            const double hullArea = cv::contourArea(hull);
            const int filled = static_cast<int>(points.size());
            // A ragged or hollow shape is a stretch of texture, not a thing; a concave one is mostly
            // ground showing between things (a gap between fruit, a wall between table legs).
            if (hullArea <= 0 || filled / hullArea < 0.72) continue;
            cv::Mat ring;
            cv::dilate(shape, ring, ringKernel);
            ring &= ~shape;
            const cv::Scalar in = cv::mean(lab(padded), shape), out = cv::mean(lab(padded), ring);
            const double contrast =
                std::sqrt((in[0] - out[0]) * (in[0] - out[0]) + (in[1] - out[1]) * (in[1] - out[1]) +
                          (in[2] - out[2]) * (in[2] - out[2]));
            if (contrast < 10.0) continue;
            // A surface (floor, wall, sky, water) showing between things is no thing: its colour covers
            // much of the picture, or goes on past the things round it in most directions.
            const cv::Mat nearIn = labDistance(thumbLab, cv::Mat(thumbLab.size(), CV_32FC3,
                                                                 cv::Scalar(in[0], in[1], in[2]))) < 12.0f;
            bool ground = !grey && cv::countNonZero(nearIn) > 0.3 * thumbLab.total();
            const cv::Point2f mid(box.x + box.width * 0.5f, box.y + box.height * 0.5f);
            const float reach = 0.5f * std::max(box.width, box.height);
            int goesOn = 0;
            for (int dir = 0; dir < 8 && !ground; ++dir) {
                const float a = dir * static_cast<float>(CV_PI) / 4;
                for (float far : {1.6f, 2.4f}) {
                    const cv::Point q(static_cast<int>(mid.x + std::cos(a) * reach * far),
                                      static_cast<int>(mid.y + std::sin(a) * reach * far));
                    if (q.x < 0 || q.y < 0 || q.x >= ws || q.y >= small.rows) continue;
                    const cv::Vec3f v = softLab.at<cv::Vec3f>(q);
                    if (std::sqrt((v[0] - in[0]) * (v[0] - in[0]) + (v[1] - in[1]) * (v[1] - in[1]) +
                                  (v[2] - in[2]) * (v[2] - in[2])) < 10.0) {
                        ++goesOn;
                        break;
                    }
                }
            }
            if (goesOn >= 5) ground = true;
            if (ground) continue;
            // Its colour filling a stretch that runs off the picture, far larger than it: likely a
            // surface seen through or between things (sky through an arch, water between boats),
            // which recoloured is a stain rather than a thing painted.
            const bool seenThrough = seenThroughStretch(
                nearIn, static_cast<double>(filled) * thumbLab.total() / (ws * small.rows));
            // A thing has an outline of its own nearly all round; a segment that ends where the colour
            // drifts is a patch of a surface.
            cv::Mat outline;
            cv::morphologyEx(shape, outline, cv::MORPH_GRADIENT,
                             cv::getStructuringElement(cv::MORPH_RECT, {3, 3}));
            outline &= shape;
            const int outlinePixels = cv::countNonZero(outline);
            const double edgeCover =
                outlinePixels ? static_cast<double>(cv::countNonZero(outline & (gradient(padded) >= 4.0f))) /
                                    outlinePixels
                              : 0.0;
            if (edgeCover < 0.5) continue;
            // A slice of a larger surface: most of it lies in one segment of the coarsest scale, far
            // larger than it, whose rest is of much its colour (a darker tuft of grass, a stone of a
            // wall, a fold of water).
            if (!parents.empty()) {
                const Scale& coarse = parents.front();
                std::map<int, int> tally;
                for (int y = 0; y < shape.rows; ++y)
                    for (int x = 0; x < shape.cols; ++x)
                        if (shape.at<uchar>(y, x)) ++tally[coarse.labels.at<int>(y + padded.y, x + padded.x)];
                auto top = std::max_element(tally.begin(), tally.end(),
                                            [](const auto& a, const auto& b) { return a.second < b.second; });
                const int big = coarse.area[top->first];
                if (top->second >= 0.8 * filled && big >= 4 * filled) {
                    const cv::Vec3d rest =
                        (coarseSum[top->first] - cv::Vec3d(in[0], in[1], in[2]) * top->second) /
                        std::max(1, big - top->second);
                    const double gap = std::sqrt((rest[0] - in[0]) * (rest[0] - in[0]) +
                                                 (rest[1] - in[1]) * (rest[1] - in[1]) +
                                                 (rest[2] - in[2]) * (rest[2] - in[2]));
                    if (gap < 10.0) continue;
                }
            }
            // A glint of light is no object: changed, it only looks like a fault of the picture.
            if (in[0] > out[0] + 15.0 && std::hypot(in[1], in[2]) < 8.0 && filled < 0.01 * ws * ws) continue;
            ObjectCandidate c;
            c.box = padded;
            c.mask = shape;
            c.area = filled;
            c.contrast = contrast;
            c.chroma = std::hypot(in[1], in[2]);
            c.solidity = filled / hullArea;
            c.ownColour = std::hypot(in[1] - out[1], in[2] - out[2]);
            c.groundSpread = cv::mean(
                labDistance(lab(padded), cv::Mat(shape.size(), CV_32FC3, cv::Scalar(out[0], out[1], out[2]))),
                ring)[0];
            c.lab = in;
            c.edgeCover = edgeCover;
            c.seenThrough = seenThrough;
            c.texture = cv::mean(texture(padded), shape)[0];
            {
                cv::Scalar mean, dev;
                cv::meanStdDev(lab(padded), mean, dev, shape);
                c.colourSpread = std::hypot(dev[1], dev[2]);
            }
            // Skin: a face, a hand or an arm, which no change may cut from its person.
            // Skin is smooth; fur, feathers, wood and sand of its hue are not.
            c.skin = in[0] > 35 && in[0] < 85 && in[1] > 8 && in[1] < 28 && in[2] > 10 && in[2] < 32 &&
                     in[2] > 0.7 * in[1] && c.texture < 3.5;
            // Most of the ring on one larger segment of a coarser scale that is itself a thing, not the
            // background (which is far larger or runs off the picture): a part of that object.
            for (size_t p = 0; p < parents.size() && !c.part; ++p) {
                std::vector<cv::Point> ringPts;
                cv::findNonZero(ring, ringPts);
                std::vector<int> tally(parents[p].area.size(), 0);
                int best = -1, bestCount = 0;
                for (const cv::Point& q : ringPts) {
                    const int cl = parents[p].labels.at<int>(q + padded.tl());
                    if (++tally[cl] > bestCount) {
                        bestCount = tally[cl];
                        best = cl;
                    }
                }
                if (best < 0 || bestCount < 0.6 * ringPts.size()) continue;
                const int parentArea = parents[p].area[best];
                c.part = parentArea >= 2 * filled &&
                         (parentArea < 0.2 * ws * small.rows || !parents[p].touchesBorder[best]);
            }
            found.push_back(std::move(c));
        }
        parents.push_back(std::move(here));
    }
    // The most striking first; a near-copy of one kept already is the same object.
    std::stable_sort(found.begin(), found.end(), [](const ObjectCandidate& a, const ObjectCandidate& b) {
        return a.contrast > b.contrast;
    });
    std::vector<ObjectCandidate> kept = withoutNearCopies(std::move(found), SIZE_MAX);

    std::vector<SceneObject> objects;
    const double back = 1.0 / f;
    for (const ObjectCandidate& c : kept) {
        std::optional<SceneObject> o = atPictureSize(c, back, bgr.size());
        if (!o) continue;
        objects.push_back(std::move(*o));
    }
    return objects;
}

void refineOutline(const cv::Mat& bgr, SceneObject& object) {
    if (object.refined) return;
    object.refined = true;
    Detail& d = object.cut;
    const int pad = std::max(8, std::max(d.box.width, d.box.height) / 2);
    const cv::Rect roi =
        (d.box + cv::Size(2 * pad, 2 * pad) - cv::Point(pad, pad)) & cv::Rect({}, bgr.size());
    // GrabCut costs by the pixel: cut on a smaller copy and scale the outline back.
    const double shrink = std::min(1.0, 200.0 / std::max(roi.width, roi.height));
    const cv::Mat segment = d.maskIn(roi);
    cv::Mat small, smallSeg;
    cv::resize(bgr(roi), small, cv::Size(), shrink, shrink, cv::INTER_AREA);
    cv::resize(segment, smallSeg, small.size(), 0, 0, cv::INTER_LINEAR);
    const int r = std::max(2, static_cast<int>(std::lround(0.12 * std::min(small.cols, small.rows))));
    cv::Mat near, core;
    cv::dilate(smallSeg > 127, near, cv::getStructuringElement(cv::MORPH_ELLIPSE, {2 * r + 1, 2 * r + 1}));
    cv::erode(smallSeg > 127, core, cv::getStructuringElement(cv::MORPH_ELLIPSE, {5, 5}));
    cv::Mat seeds(small.size(), CV_8U, cv::Scalar(cv::GC_BGD));
    seeds.setTo(cv::GC_PR_BGD, near);
    seeds.setTo(cv::GC_PR_FGD, smallSeg > 127);
    seeds.setTo(cv::GC_FGD, core);
    if (cv::countNonZero(core) < 4) return;
    cv::Mat bgModel, fgModel;
    // GrabCut's colour models start from k-means on the thread's generator: seed it, so that a plan
    // entry gives the same pictures whichever thread of a batch makes it.
    cv::theRNG() = cv::RNG(0x5eed);
    cv::grabCut(small, seeds, cv::Rect(), bgModel, fgModel, 3, cv::GC_INIT_WITH_MASK);
    cv::Mat fgSmall = (seeds == cv::GC_FGD) | (seeds == cv::GC_PR_FGD), fg;
    cv::resize(fgSmall, fg, roi.size(), 0, 0, cv::INTER_LINEAR);
    fg = fg > 127;
    cv::morphologyEx(fg, fg, cv::MORPH_OPEN, cv::getStructuringElement(cv::MORPH_ELLIPSE, {3, 3}));
    cv::morphologyEx(fg, fg, cv::MORPH_CLOSE, cv::getStructuringElement(cv::MORPH_ELLIPSE, {5, 5}));
    // The piece on the segment's core is the object.
    cv::Mat labels;
    const int n = cv::connectedComponents(fg, labels, 8, CV_32S);
    cv::Mat bigCore;
    cv::resize(core, bigCore, roi.size(), 0, 0, cv::INTER_NEAREST);
    std::vector<int> onCore(n, 0);
    for (int y = 0; y < roi.height; ++y)
        for (int x = 0; x < roi.width; ++x)
            if (bigCore.at<uchar>(y, x)) ++onCore[labels.at<int>(y, x)];
    int best = 0;
    for (int i = 1; i < n; ++i)
        if (onCore[i] > (best ? onCore[best] : 0)) best = i;
    if (best == 0) return;
    cv::Mat shape = labels == best;
    fillHoles(shape);
    // Only a cut that agrees with the segment is trusted: GrabCut may run off into a like background.
    const double a = cv::countNonZero(shape), s = cv::countNonZero(segment);
    const double both = cv::countNonZero(shape & segment);
    if (both / (a + s - both) < 0.6) return;
    // Nor one that reaches the window's edge: the object would run on past it.
    if (cv::countNonZero(shape.row(0)) + cv::countNonZero(shape.row(shape.rows - 1)) +
            cv::countNonZero(shape.col(0)) + cv::countNonZero(shape.col(shape.cols - 1)) >
        0)
        return;
    const cv::Rect tight = cv::boundingRect(shape);
    d.box = tight + roi.tl();
    d.mask = shape(tight).clone();
    const cv::Moments m = cv::moments(d.mask, true);
    d.centre = {static_cast<float>(d.box.x + m.m10 / m.m00), static_cast<float>(d.box.y + m.m01 / m.m00)};
}

}  // namespace levelmaker
