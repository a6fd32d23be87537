#include "levelmaker/Picks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include <opencv2/imgproc.hpp>

#include "levelmaker/ImageIO.h"

namespace levelmaker {

namespace {

using nlohmann::json;

bool isFraction(double v) {
    return std::isfinite(v) && v >= 0 && v <= 1;
}

Pick pickFrom(const json& j, const std::string& at) {
    if (!j.is_object()) throw std::runtime_error(at + " is not an object {\"kind\": ..., \"box\": ...}");
    Pick p;
    const auto kind = j.contains("kind") && j["kind"].is_string()
                          ? changeFromName(j["kind"].get<std::string>())
                          : std::nullopt;
    if (!kind)
        throw std::runtime_error(at +
                                 " needs a \"kind\": remove, add, recolour, resize, mirror, move or detail");
    p.kind = *kind;
    const json* box = j.contains("box") ? &j["box"] : nullptr;
    std::vector<double> v;
    if (box && box->is_array())
        for (const json& n : *box) v.push_back(n.is_number() ? n.get<double>() : -1.0);
    if (v.size() != 4 || !std::all_of(v.begin(), v.end(), isFraction) || v[0] >= v[2] || v[1] >= v[3])
        throw std::runtime_error(at +
                                 " needs a \"box\" [x0, y0, x1, y1] in fractions of the photo (0..1), "
                                 "x0 < x1, y0 < y1");
    p.box = cv::Rect2f(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2] - v[0]),
                       static_cast<float>(v[3] - v[1]));
    for (const auto& [key, value] : j.items()) {
        if (key == "kind" || key == "box") continue;
        if (key == "to") {
            if (p.kind != ChangeKind::Add && p.kind != ChangeKind::Move)
                throw std::runtime_error(at + ": \"to\" is for add and move only");
            if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number() ||
                !isFraction(value[0].get<double>()) || !isFraction(value[1].get<double>()))
                throw std::runtime_error(at + ": \"to\" needs [x, y] in fractions of the photo (0..1)");
            p.to = cv::Point2f(value[0].get<float>(), value[1].get<float>());
        } else if (key == "hue") {
            if (p.kind != ChangeKind::Recolour && p.kind != ChangeKind::Detail)
                throw std::runtime_error(at + ": \"hue\" is for recolour and detail only");
            if (!value.is_number() ||
                !(std::abs(value.get<double>()) >= 10 && std::abs(value.get<double>()) < 360))
                throw std::runtime_error(at + ": \"hue\" needs a turn in degrees, 10 to 359 either way");
            p.hue = value.get<float>();
        } else if (key == "scale") {
            if (p.kind != ChangeKind::Resize) throw std::runtime_error(at + ": \"scale\" is for resize only");
            const double s = value.is_number() ? value.get<double>() : 0;
            if (!(s >= 0.3 && s <= 3 && std::abs(s - 1) >= 0.1))
                throw std::runtime_error(at + ": \"scale\" needs a factor from 0.3 to 3, at least 0.1 off 1");
            p.scale = s;
        } else {
            throw std::runtime_error(at + ": unknown key \"" + key + "\"");
        }
    }
    return p;
}

// Whatever the outside cannot reach belongs to the shape.

// The centre of mass of a mask placed at `box`, in picture pixels.
cv::Point2f maskCentre(const cv::Rect& box, const cv::Mat& mask) {
    const cv::Moments m = cv::moments(mask, true);
    return {static_cast<float>(box.x + m.m10 / m.m00), static_cast<float>(box.y + m.m01 / m.m00)};
}

}  // namespace

std::vector<Pick> picksFromJson(const json& list, const std::string& where, const std::string& id) {
    if (!list.is_array()) throw std::runtime_error(where + ": picks of " + id + " must be a list");
    std::vector<Pick> picks;
    for (size_t i = 0; i < list.size(); ++i)
        picks.push_back(pickFrom(list[i], where + ": pick " + std::to_string(i + 1) + " of " + id));
    return picks;
}

std::vector<PlacedPick> placePicks(const std::vector<Pick>& picks, cv::Size square,
                                   const std::function<cv::Point2d(double, double)>& at) {
    std::vector<PlacedPick> placed;
    for (const Pick& p : picks) {
        PlacedPick q;
        q.kind = p.kind;
        const cv::Point2d tl = at(p.box.x, p.box.y), br = at(p.box.x + p.box.width, p.box.y + p.box.height);
        // A box partly off the level's square keeps the part on it; one wholly off it is left empty.
        q.box = cv::Rect(cv::Point(static_cast<int>(std::floor(tl.x)), static_cast<int>(std::floor(tl.y))),
                         cv::Point(static_cast<int>(std::ceil(br.x)), static_cast<int>(std::ceil(br.y)))) &
                cv::Rect({}, square);
        if (p.to) {
            const cv::Point2d t = at(p.to->x, p.to->y);
            q.to = cv::Point2f(static_cast<float>(t.x), static_cast<float>(t.y));
        }
        q.hue = p.hue;
        q.scale = p.scale;
        placed.push_back(q);
    }
    return placed;
}

namespace {

// The cut pieces of a box: labels over `roi`, and the piece taken for the object (0 for none).
struct BoxCut {
    cv::Rect roi;
    cv::Mat labels, stats;
    int pieces = 0;
    int largest = 0;
    int onMiddle = 0;  // the piece covering most of the box's middle: a neighbour reaching in may be larger
    bool largestOnMiddle = false;  // whether the largest piece reaches the box's middle at all
};

// GrabCut started from the rectangle, or with the box's middle held to the object as well: a look-alike
// neighbour in the margin otherwise teaches the ground's colour model the object's own colours, and
// the cut gives the whole box up to the ground.
std::optional<BoxCut> cutBox(const cv::Mat& bgr, const cv::Rect& box, bool holdMiddle, std::string* why) {
    const cv::Rect picture({}, bgr.size());
    BoxCut cut;
    const int pad = std::max(8, std::max(box.width, box.height) / 4);
    cut.roi = (box + cv::Size(2 * pad, 2 * pad) - cv::Point(pad, pad)) & picture;
    const cv::Rect& roi = cut.roi;
    // GrabCut costs by the pixel: cut on a smaller copy and scale the outline back.
    const double shrink = std::min(1.0, 240.0 / std::max(roi.width, roi.height));
    cv::Mat small;
    cv::resize(bgr(roi), small, cv::Size(), shrink, shrink, cv::INTER_AREA);
    cv::Mat seeds(small.size(), CV_8U, cv::Scalar(cv::GC_BGD));
    const cv::Rect inner = box - roi.tl();
    const cv::Rect smallBox(cv::Point(static_cast<int>(inner.x * shrink), static_cast<int>(inner.y * shrink)),
                            cv::Point(static_cast<int>(std::ceil(inner.br().x * shrink)),
                                      static_cast<int>(std::ceil(inner.br().y * shrink))));
    seeds(smallBox & cv::Rect({}, small.size())).setTo(cv::GC_PR_FGD);
    if (cv::countNonZero(seeds == cv::GC_BGD) < 16) {
        *why = "the box leaves no ground round the object";
        return std::nullopt;
    }
    if (holdMiddle)
        cv::ellipse(seeds, (smallBox.tl() + smallBox.br()) / 2,
                    cv::Size(std::max(1, smallBox.width * 3 / 25), std::max(1, smallBox.height * 3 / 25)), 0,
                    0, 360, cv::Scalar(cv::GC_FGD), cv::FILLED);
    cv::Mat bgModel, fgModel;
    // GrabCut's colour models start from k-means on the thread's generator: seeded, the same pick gives
    // the same outline whichever thread of a batch makes it.
    cv::theRNG() = cv::RNG(0x5eed);
    cv::grabCut(small, seeds, cv::Rect(), bgModel, fgModel, 4, cv::GC_INIT_WITH_MASK);
    cv::Mat fgSmall = (seeds == cv::GC_FGD) | (seeds == cv::GC_PR_FGD), fg;
    cv::resize(fgSmall, fg, roi.size(), 0, 0, cv::INTER_LINEAR);
    fg = fg > 127;
    cv::morphologyEx(fg, fg, cv::MORPH_OPEN, cv::getStructuringElement(cv::MORPH_ELLIPSE, {3, 3}));
    cv::morphologyEx(fg, fg, cv::MORPH_CLOSE, cv::getStructuringElement(cv::MORPH_ELLIPSE, {5, 5}));
    cv::Mat centres;
    cut.pieces = cv::connectedComponentsWithStats(fg, cut.labels, cut.stats, centres, 8, CV_32S);
    auto area = [&](int i) { return cut.stats.at<int>(i, cv::CC_STAT_AREA); };
    for (int i = 1; i < cut.pieces; ++i)
        if (!cut.largest || area(i) > area(cut.largest)) cut.largest = i;
    // The piece covering most of the box's middle.
    cv::Mat middle(roi.size(), CV_8U, cv::Scalar(0));
    cv::ellipse(middle, (inner.tl() + inner.br()) / 2,
                cv::Size(std::max(1, inner.width / 5), std::max(1, inner.height / 5)), 0, 0, 360,
                cv::Scalar(255), cv::FILLED);
    std::vector<int> onMiddle(cut.pieces, 0);
    for (int y = 0; y < roi.height; ++y) {
        const uchar* m = middle.ptr<uchar>(y);
        const int* l = cut.labels.ptr<int>(y);
        for (int x = 0; x < roi.width; ++x)
            if (m[x]) ++onMiddle[l[x]];
    }
    for (int i = 1; i < cut.pieces; ++i)
        if (onMiddle[i] > (cut.onMiddle ? onMiddle[cut.onMiddle] : 0)) cut.onMiddle = i;
    cut.largestOnMiddle = cut.largest && onMiddle[cut.largest] > 0;
    return cut;
}

// The object made of one piece of a cut (and what else of it GrabCut cut apart), refined as found
// objects are; nothing when it does not stand out from the ground round it.
std::optional<SceneObject> objectOfPiece(const cv::Mat& bgr, const cv::Rect& box, const BoxCut& cut, int best,
                                         std::string* why) {
    const cv::Rect& roi = cut.roi;
    const cv::Mat& labels = cut.labels;
    auto area = [&](int i) { return cut.stats.at<int>(i, cv::CC_STAT_AREA); };
    if (!best || area(best) < 64) {
        *why = "nothing found in the box";
        return std::nullopt;
    }
    // The main piece, and what else of it GrabCut cut apart (a grinder's handle, a cup's ear).
    cv::Mat shape = labels == best, pieces = labels == best;
    for (int i = 1; i < cut.pieces; ++i)
        if (i != best && area(i) >= std::max(30, area(best) / 100)) pieces |= labels == i;
    fillHoles(shape);
    fillHoles(pieces);
    // A thing stands out from the ground round it; a cut in plain ground only follows its grain.
    const int reach = std::max(7, std::max(box.width, box.height) / 10) | 1;
    cv::Mat ring;
    cv::dilate(pieces, ring, cv::getStructuringElement(cv::MORPH_ELLIPSE, {reach, reach}));
    ring &= ~pieces;
    if (cv::countNonZero(ring) < 16) {
        *why = "the object fills the box's surroundings";
        return std::nullopt;
    }
    const cv::Mat lab = toLab(bgr(roi));
    const cv::Scalar in = cv::mean(lab, pieces), out = cv::mean(lab, ring);
    const double contrast =
        std::sqrt((in[0] - out[0]) * (in[0] - out[0]) + (in[1] - out[1]) * (in[1] - out[1]) +
                  (in[2] - out[2]) * (in[2] - out[2]));
    if (contrast < 10.0) {
        char buf[120];
        std::snprintf(buf, sizeof buf,
                      "nothing in the box stands out from its ground (contrast %.0f, at least 10)", contrast);
        *why = buf;
        return std::nullopt;
    }
    SceneObject o;
    const cv::Rect tight = cv::boundingRect(shape);
    o.cut.box = tight + roi.tl();
    o.cut.mask = shape(tight).clone();
    o.cut.centre = maskCentre(o.cut.box, o.cut.mask);
    o.contrast = contrast;
    o.chroma = std::hypot(in[1], in[2]);
    o.ownColour = std::hypot(in[1] - out[1], in[2] - out[2]);
    o.colour = "picked";
    refineOutline(bgr, o);
    // The outline refined holds the main piece; the others come back beside it.
    const cv::Rect all = o.cut.box | (cv::boundingRect(pieces) + roi.tl());
    cv::Mat mask = o.cut.maskIn(all);
    const cv::Rect common = all & roi;
    cv::Mat into = mask(common - all.tl());
    into |= pieces(common - roi.tl());
    fillHoles(mask);
    const cv::Rect tightAll = cv::boundingRect(mask);
    o.cut.box = tightAll + all.tl();
    o.cut.mask = mask(tightAll).clone();
    o.cut.centre = maskCentre(o.cut.box, o.cut.mask);
    return o;
}

bool sameOutline(const SceneObject& a, const SceneObject& b) {
    return a.cut.box == b.cut.box && cv::countNonZero(a.cut.mask != b.cut.mask) == 0;
}

}  // namespace

std::vector<SceneObject> objectsInBox(const cv::Mat& bgr, const cv::Rect& box, std::string* why) {
    std::string firstWhy;
    std::vector<SceneObject> found;
    auto add = [&](std::optional<SceneObject> o, const std::string& w) {
        if (!o) {
            if (firstWhy.empty()) firstWhy = w;
            return;
        }
        for (const SceneObject& f : found)
            if (sameOutline(f, *o)) return;
        found.push_back(std::move(*o));
    };
    const cv::Rect picture({}, bgr.size());
    if ((box & picture).width < 8 || (box & picture).height < 8) {
        if (why) *why = "the box lies outside the level's picture";
        return {};
    }
    std::string w;
    // The cut from the rectangle alone, when its largest piece reaches the box's middle (not a piece of
    // a neighbour at the box's edge, the thing itself given up to the ground).
    const std::optional<BoxCut> plain = cutBox(bgr, box, false, &w);
    if (!plain) {
        if (why) *why = w;
        return {};
    }
    const bool plainIsMiddle = plain->largestOnMiddle;
    if (plainIsMiddle) add(objectOfPiece(bgr, box, *plain, plain->largest, &w), w);
    // The middle held to the object, and the piece on it.
    if (const auto held = cutBox(bgr, box, true, &w))
        add(objectOfPiece(bgr, box, *held, held->onMiddle, &w), w);
    // A tighter box, for a neighbour that fills much of the margin.
    const cv::Rect tighter(box.x + box.width / 8, box.y + box.height / 8, box.width - box.width / 4,
                           box.height - box.height / 4);
    if (tighter.width >= 8 && tighter.height >= 8)
        if (const auto cut = cutBox(bgr, tighter, true, &w))
            add(objectOfPiece(bgr, tighter, *cut, cut->onMiddle, &w), w);
    // Last, what the rectangle alone found, off the middle as it may be.
    if (!plainIsMiddle) add(objectOfPiece(bgr, box, *plain, plain->largest, &w), w);
    if (found.empty() && why) *why = firstWhy.empty() ? "nothing found in the box" : firstWhy;
    return found;
}

std::optional<SceneObject> objectInBox(const cv::Mat& bgr, const cv::Rect& box, std::string* why) {
    std::vector<SceneObject> found = objectsInBox(bgr, box, why);
    if (found.empty()) return std::nullopt;
    return std::move(found.front());
}

bool overlapsPicks(const SceneObject& object, const std::vector<PlacedPick>& picks) {
    return std::any_of(picks.begin(), picks.end(),
                       [&](const PlacedPick& p) { return (object.cut.box & p.box).area() > 0; });
}

}  // namespace levelmaker
