#include "levelmaker/PeopleFinder.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <tuple>

#include <opencv2/imgproc.hpp>
#include <opencv2/objdetect.hpp>

#include "levelmaker/ImageIO.h"

namespace levelmaker {

namespace {

// HOG scores a standing figure well above 1 and columns, statues and shadows mostly below; what it
// scores from here on is cut out and judged by its outline.
constexpr double kMinHogWeight = 1.2;
// GrabCut runs on a copy whose longer side is at most this: a person's outline needs no more.
constexpr int kCutSide = 240;

double labGap(const cv::Scalar& a, const cv::Scalar& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}

cv::Mat disc(int radius) {
    return cv::getStructuringElement(cv::MORPH_ELLIPSE, {2 * radius + 1, 2 * radius + 1});
}

// Where a person may be: the box round them, the part of it held as the person, in picture pixels.
struct Proposal {
    cv::Rect box;
    cv::Rect held;
    bool seated = false;  // found by the face: maybe seated, behind a desk or an instrument
    cv::Rect face;        // that face
    double weight = 0;
};

// A figure standing in a detector's window (about three quarters of its height, in its middle).
Proposal standing(const cv::Rect& r) {
    Proposal p;
    p.box = r;
    // Head to feet: legs are often as dark as the ground under them, and a cut left to itself gives
    // them up; a wedge of ground held between the legs costs less than a person without.
    p.held = cv::Rect(r.x + r.width * 9 / 20, r.y + r.height / 10, std::max(1, r.width / 10),
                      std::max(1, r.height * 3 / 4));
    return p;
}

bool trace() {
    return std::getenv("LEVELMAKER_TRACE") != nullptr;
}

// Standing figures, by HOG on the picture enlarged so that a person of about 5 % of its width fills
// the detector's window.
std::vector<Proposal> figureProposals(const cv::Mat& bgr, double up) {
    cv::Mat big;
    cv::resize(bgr, big, cv::Size(), up, up, cv::INTER_LINEAR);
    cv::HOGDescriptor hog;
    hog.setSVMDetector(cv::HOGDescriptor::getDefaultPeopleDetector());
    std::vector<cv::Rect> found;
    std::vector<double> weights;
    hog.detectMultiScale(big, found, weights, 0.0, cv::Size(8, 8), cv::Size(16, 16), 1.05, 2.0);
    std::vector<Proposal> out;
    for (size_t i = 0; i < found.size(); ++i) {
        if (weights[i] < kMinHogWeight) continue;
        const cv::Rect r(static_cast<int>(found[i].x / up), static_cast<int>(found[i].y / up),
                         static_cast<int>(found[i].width / up), static_cast<int>(found[i].height / up));
        Proposal p = standing(r);
        p.weight = weights[i];
        out.push_back(p);
    }
    return out;
}

// Whether the middle of a face box is of skin's colour: the cascade also fires on carvings and wood.
bool skinAt(const cv::Mat& bgr, const cv::Rect& face) {
    const cv::Rect mid =
        cv::Rect(face.x + face.width / 4, face.y + face.height / 4, face.width / 2, face.height / 2) &
        cv::Rect({}, bgr.size());
    if (mid.empty()) return false;
    const cv::Scalar lab = cv::mean(toLab(bgr(mid)));
    return lab[0] > 25 && lab[0] < 92 && lab[1] > 4 && lab[1] < 35 && lab[2] > 5 && lab[2] < 40;
}

// People seen by their face (seated musicians, a crowd behind a barrier), where the figure detector
// misses what hides their legs. The face cascade is optional: without it, people are found by outline.
std::vector<Proposal> faceProposals(const cv::Mat& bgr, double up, const std::string& cascadePath) {
    // Said once: a batch makes many levels, on several threads.
    static std::atomic<bool> told{false};
    cv::CascadeClassifier cascade;
    std::error_code ignored;
    if (!std::filesystem::exists(cascadePath, ignored) || !cascade.load(cascadePath)) {
        if (!told.exchange(true))
            std::fprintf(stderr,
                         "people finder: no face cascade at %s (Debian's opencv-data); finding people by "
                         "their outline only\n",
                         cascadePath.c_str());
        return {};
    }
    cv::Mat big, grey;
    cv::resize(bgr, big, cv::Size(), up, up, cv::INTER_LINEAR);
    cv::cvtColor(big, grey, cv::COLOR_BGR2GRAY);
    cv::equalizeHist(grey, grey);
    std::vector<cv::Rect> faces;
    const int least = std::max(20, static_cast<int>(0.018 * bgr.cols * up));
    cascade.detectMultiScale(grey, faces, 1.1, 4, 0, cv::Size(least, least));
    std::vector<Proposal> out;
    for (const cv::Rect& f : faces) {
        const cv::Rect face(static_cast<int>(f.x / up), static_cast<int>(f.y / up),
                            static_cast<int>(f.width / up), static_cast<int>(f.height / up));
        if (!skinAt(bgr, face)) continue;
        const int s = face.width;
        Proposal p;
        p.seated = true;
        p.face = face;
        p.box = cv::Rect(face.x - s * 3 / 2, face.y - s / 2, 4 * s, 6 * s);
        // The face and the chest under it.
        p.held = cv::Rect(face.x + s * 3 / 8, face.y + s / 4, std::max(1, s / 4), 2 * s);
        p.weight = 1.0;
        out.push_back(p);
    }
    return out;
}

enum : uchar { kHead = 1, kBody = 2, kLegs = 3 };

// Where head, body and legs of a figure lie in its box (`seated`: the box a face gives, the legs hidden
// or folded), as zones kHead, kBody, kLegs over a picture of `size`.
cv::Mat figureIn(cv::Size size, const cv::Rect& box, bool seated) {
    cv::Mat zones = cv::Mat::zeros(size, CV_8U);
    const double cx = box.x + 0.5 * box.width, w = box.width, h = box.height;
    auto band = [&](double halfWidth, double from, double to) {
        return cv::Rect(cv::Point(static_cast<int>(cx - halfWidth * w), static_cast<int>(box.y + from * h)),
                        cv::Point(static_cast<int>(cx + halfWidth * w) + 1,
                                  static_cast<int>(box.y + to * h) + 1)) &
               cv::Rect({}, size);
    };
    if (seated) {
        zones(band(0.3, 0.27, 0.67)).setTo(kBody);
        cv::ellipse(
            zones, cv::Point(static_cast<int>(cx), static_cast<int>(box.y + h / 6)),
            cv::Size(std::max(1, static_cast<int>(0.125 * w)), std::max(1, static_cast<int>(0.1 * h))), 0, 0,
            360, cv::Scalar(kHead), cv::FILLED);
    } else {
        // The detector's window: a figure of three quarters of its height, standing in its middle.
        zones(band(0.15, 0.55, 0.92)).setTo(kLegs);
        zones(band(0.2, 0.22, 0.55)).setTo(kBody);
        cv::ellipse(
            zones, cv::Point(static_cast<int>(cx), static_cast<int>(box.y + 0.15 * h)),
            cv::Size(std::max(1, static_cast<int>(0.11 * w)), std::max(1, static_cast<int>(0.06 * h))), 0, 0,
            360, cv::Scalar(kHead), cv::FILLED);
    }
    return zones;
}

// Cuts the person out of the proposal's box: nothing when the cut leaks past the box or is no
// person's shape (`why` says which).
std::optional<std::pair<cv::Rect, cv::Mat>> cutPerson(const cv::Mat& bgr, const Proposal& p,
                                                      std::string* why) {
    const cv::Rect picture({}, bgr.size());
    const int padX = std::max(4, p.box.width / 4), padY = std::max(4, p.box.height / 10);
    const cv::Rect roi = (p.box + cv::Size(2 * padX, 2 * padY) - cv::Point(padX, padY)) & picture;
    if (roi.width < 16 || roi.height < 16) {
        *why = "too small";
        return std::nullopt;
    }
    const double shrink = std::min(1.0, static_cast<double>(kCutSide) / std::max(roi.width, roi.height));
    cv::Mat small;
    cv::resize(bgr(roi), small, cv::Size(), shrink, shrink, cv::INTER_AREA);
    auto toSmall = [&](const cv::Rect& r) {
        const cv::Rect local = (r & picture) - roi.tl();
        return cv::Rect(static_cast<int>(local.x * shrink), static_cast<int>(local.y * shrink),
                        std::max(1, static_cast<int>(local.width * shrink)),
                        std::max(1, static_cast<int>(local.height * shrink))) &
               cv::Rect({}, small.size());
    };
    const cv::Rect box = toSmall(p.box), held = toSmall(p.held);
    cv::Mat seeds(small.size(), CV_8U, cv::Scalar(cv::GC_BGD));
    seeds(box).setTo(cv::GC_PR_BGD);
    const cv::Mat figure = figureIn(small.size(), box, p.seated);
    seeds.setTo(cv::GC_PR_FGD, figure);
    seeds(held).setTo(cv::GC_FGD);
    cv::Mat bgModel, fgModel;
    // GrabCut's colour models start from k-means on the thread's generator: seeded, a photo gives the
    // same people whichever thread of a batch finds them.
    cv::theRNG() = cv::RNG(0x5eed);
    cv::grabCut(small, seeds, cv::Rect(), bgModel, fgModel, 4, cv::GC_INIT_WITH_MASK);
    cv::Mat fg = (seeds == cv::GC_FGD) | (seeds == cv::GC_PR_FGD);
    cv::morphologyEx(fg, fg, cv::MORPH_OPEN, disc(1));
    cv::Mat labels;
    cv::connectedComponents(fg, labels, 8, CV_32S);
    const int piece = labels.at<int>((held.tl() + held.br()) / 2);
    if (piece == 0) {
        *why = "cut off the middle";
        return std::nullopt;
    }
    cv::Mat shape = labels == piece;
    fillHoles(shape);
    // A cut that runs out of the window took the ground along (a floor, a wall of its colour), or a
    // person going on below it (a face's box holds a seated person's lap, not a standing one's legs).
    if (cv::countNonZero(shape.row(0)) + cv::countNonZero(shape.row(shape.rows - 1)) +
            cv::countNonZero(shape.col(0)) + cv::countNonZero(shape.col(shape.cols - 1)) >
        0) {
        *why = "cut leaks past its box";
        return std::nullopt;
    }
    const cv::Rect tight = cv::boundingRect(shape);
    if (tight.height < 16) {
        *why = "too small";
        return std::nullopt;
    }
    const cv::Mat m = shape(tight);
    const double h = tight.height, w = tight.width;
    // A person, not a piece of one nor a blob of the ground round them: the cut holds the figure's
    // head, body and (standing) legs, and little beyond it.
    auto covered = [&](int part) {
        const cv::Mat zone = figure == part;
        return static_cast<double>(cv::countNonZero(zone & shape)) / std::max(1, cv::countNonZero(zone));
    };
    cv::Mat near;
    cv::dilate(figure > 0, near, disc(std::max(1, box.width / 10)));
    const double spill = static_cast<double>(cv::countNonZero(shape & ~near)) / cv::countNonZero(shape);
    // A face the cascade found is there whole: a cut holding half of it is a piece of that person.
    if (covered(kHead) < (p.seated ? 0.7 : 0.4) || covered(kBody) < 0.4 ||
        (!p.seated && covered(kLegs) < 0.25)) {
        *why = "a piece, not the figure";
        return std::nullopt;
    }
    if (spill > 0.3) {
        *why = "runs off the figure";
        return std::nullopt;
    }
    const double aspect = h / w;
    if (aspect < (p.seated ? 0.9 : 1.3) || aspect > 5.0) {
        *why = "not a figure's proportions";
        return std::nullopt;
    }
    // A column or a pillar fills its box; a person leaves the corners by the head and between the legs.
    const double fill = cv::countNonZero(m) / (h * w);
    if (fill < 0.3 || fill > 0.8) {
        *why = fill > 0.8 ? "fills its box (a column?)" : "too ragged";
        return std::nullopt;
    }
    // A head on shoulders: the top of the figure narrower than its chest.
    std::vector<int> width(m.rows);
    for (int y = 0; y < m.rows; ++y) width[y] = cv::countNonZero(m.row(y));
    const int headRows = std::max(1, m.rows / 8);
    double head = 0;
    for (int y = 0; y < headRows; ++y) head += width[y];
    head /= headRows;
    const int chestFrom = m.rows / 5, chestTo = std::max(chestFrom + 1, m.rows * 3 / 5);
    const double chest = *std::max_element(width.begin() + chestFrom, width.begin() + chestTo);
    // ... and a head of its own, not only the strip held (the cut of an arch or a chair back tapers
    // to the held column).
    const double headWidest = *std::max_element(width.begin(), width.begin() + headRows);
    if (head > 0.78 * chest || headWidest < 0.25 * chest || headWidest < 1.7 * held.width) {
        *why = "no head on shoulders";
        return std::nullopt;
    }
    // A head is skin or hair: a red chair back or the edge of a wooden case is not.
    {
        cv::Mat top = cv::Mat::zeros(shape.size(), CV_8U);
        shape(cv::Rect(tight.x, tight.y, tight.width, headRows))
            .copyTo(top(cv::Rect(tight.x, tight.y, tight.width, headRows)));
        const cv::Scalar c = cv::mean(toLab(small), top);
        const double chroma = std::hypot(c[1], c[2]);
        const bool skin = c[1] > 4 && c[1] < 30 && c[2] > 4 && c[2] < 32 && c[2] < 2.2 * c[1];
        const bool darkHair = c[0] < 45 && chroma < 25;
        // Grey or white hair is of stone's colour too: such a head must sit on a neck, where the top
        // of an arch or a pinnacle only widens downwards.
        const bool paleHair = chroma < 14 && !darkHair;
        if (!skin && !darkHair && !paleHair) {
            *why = "a head of no skin or hair";
            return std::nullopt;
        }
        if (paleHair && !skin) {
            const int widestRow =
                static_cast<int>(std::max_element(width.begin(), width.begin() + headRows) - width.begin());
            const int neckTo = std::max(widestRow + 2, m.rows * 3 / 10);
            const double neck = *std::min_element(width.begin() + widestRow + 1, width.begin() + neckTo);
            if (neck > 0.85 * headWidest) {
                *why = "a grey head on no neck (stone?)";
                return std::nullopt;
            }
        }
    }
    // Legs, not a plinth: an arch or a column goes down as wide as it is, a standing figure's lower
    // part leaves ground beside or between the legs.
    if (!p.seated) {
        const int legsFrom = m.rows * 7 / 10;
        const double legs = cv::countNonZero(m.rowRange(legsFrom, m.rows)) / (w * (m.rows - legsFrom));
        if (legs > 0.8) {
            *why = "stands on a block, not on legs";
            return std::nullopt;
        }
    }
    // Back to picture pixels.
    cv::Mat big;
    cv::resize(shape, big, roi.size(), 0, 0, cv::INTER_LINEAR);
    big = big > 127;
    const cv::Rect bigTight = cv::boundingRect(big);
    if (bigTight.empty()) {
        *why = "lost scaling back";
        return std::nullopt;
    }
    return std::make_pair(bigTight + roi.tl(), big(bigTight).clone());
}

// The work copy of the picture, measured once.
struct Work {
    cv::Mat lab, gradient, texture;
    double scale = 1;  // work pixels per picture pixel
    int ws = 0, hs = 0;
};

Work workOf(const cv::Mat& bgr, int workWidth) {
    Work w;
    w.scale = std::min(1.0, static_cast<double>(workWidth) / bgr.cols);
    cv::Mat small;
    cv::resize(bgr, small, cv::Size(), w.scale, w.scale, cv::INTER_AREA);
    w.ws = small.cols;
    w.hs = small.rows;
    w.lab = toLab(small);
    w.gradient = colourGradient(w.lab);
    cv::Mat l, blur;
    cv::extractChannel(w.lab, l, 0);
    cv::GaussianBlur(l, blur, cv::Size(0, 0), 1.5);
    w.texture = cv::abs(l - blur);
    return w;
}

// A shape of the work copy (over `padded`) with the measures changes are judged by; nothing where it is
// too faint or has too little outline of its own to be a thing.
std::optional<ObjectCandidate> measured(const Work& w, const cv::Rect& padded, const cv::Mat& shape,
                                        bool part, std::string* why) {
    const int filled = cv::countNonZero(shape);
    cv::Mat ring;
    cv::dilate(shape, ring, disc(3));
    ring &= ~shape;
    if (filled < 16 || cv::countNonZero(ring) < 12) {
        *why = "tiny";
        return std::nullopt;
    }
    const cv::Mat lab = w.lab(padded);
    const cv::Scalar in = cv::mean(lab, shape), out = cv::mean(lab, ring);
    ObjectCandidate c;
    c.box = padded;
    c.mask = shape;
    c.area = filled;
    c.lab = in;
    c.part = part;
    c.contrast = labGap(in, out);
    c.chroma = std::hypot(in[1], in[2]);
    c.ownColour = std::hypot(in[1] - out[1], in[2] - out[2]);
    c.groundSpread = cv::mean(
        labDistance(lab, cv::Mat(shape.size(), CV_32FC3, cv::Scalar(out[0], out[1], out[2]))), ring)[0];
    std::vector<cv::Point> points, hull;
    cv::findNonZero(shape, points);
    cv::convexHull(points, hull);
    c.solidity = std::min(1.0, filled / std::max(1.0, cv::contourArea(hull)));
    // The outline must stand above the grain of the ground round it, as any thing's.
    cv::Mat outline, beyond, away;
    cv::morphologyEx(shape, outline, cv::MORPH_GRADIENT, cv::getStructuringElement(cv::MORPH_RECT, {3, 3}));
    outline &= shape;
    cv::dilate(shape, beyond, disc(5));
    cv::dilate(shape, away, disc(2));
    beyond &= ~away;
    const cv::Mat gradient = w.gradient(padded);
    const double grain = cv::mean(gradient, beyond)[0];
    const int outlinePixels = std::max(1, cv::countNonZero(outline));
    c.edgeCover =
        static_cast<double>(cv::countNonZero(outline & (gradient >= std::max(4.0, grain)))) / outlinePixels;
    const double edgeLift = cv::mean(gradient, outline)[0] / std::max(1.5, grain);
    cv::Scalar mean, dev;
    cv::meanStdDev(lab, mean, dev, shape);
    c.colourSpread = std::hypot(dev[1], dev[2]);
    c.texture = cv::mean(w.texture(padded), shape)[0];
    c.skin = in[0] > 35 && in[0] < 85 && in[1] > 8 && in[1] < 28 && in[2] > 10 && in[2] < 32 &&
             in[2] > 0.7 * in[1] && c.texture < 3.5;
    if (c.contrast < 10.0) {
        *why = "faint against its ground";
        return std::nullopt;
    }
    if (c.edgeCover < (part ? 0.5 : 0.7) || edgeLift < 1.4) {
        *why = "no firm outline";
        return std::nullopt;
    }
    // Ranked as the object finder ranks its things (without saliency, which a person needs not).
    const double side = std::sqrt(static_cast<double>(filled)) / w.ws;
    const double off = std::log(side / 0.08);
    c.score = std::min(c.contrast, 45.0) / 45.0 * c.edgeCover * c.edgeCover * c.solidity *
              std::min(1.0, edgeLift / 3.0) / (1.0 + c.groundSpread / c.contrast) *
              std::exp(-off * off / (2 * 0.55 * 0.55)) / (1.0 + std::max(0.0, c.texture - 6.0) / 6.0);
    return c;
}

// The person's top or coat where one clear colour covers much of the chest: a part a recolour suits.
std::optional<ObjectCandidate> garmentOf(const Work& w, const ObjectCandidate& person) {
    const cv::Rect tight = cv::boundingRect(person.mask);
    const cv::Rect chest(tight.x, tight.y + tight.height / 5, tight.width,
                         std::max(1, tight.height * 3 / 10));
    const cv::Mat lab = w.lab(person.box);
    cv::Mat chestMask = cv::Mat::zeros(person.mask.size(), CV_8U);
    person.mask(chest).copyTo(chestMask(chest));
    if (cv::countNonZero(chestMask) < 12) return std::nullopt;
    // The chest's own colour: the largest of its colours, not the arms, the face or a tie in it.
    cv::Mat pixels;
    for (int y = chest.y; y < chest.br().y; ++y)
        for (int x = chest.x; x < chest.br().x; ++x)
            if (chestMask.at<uchar>(y, x)) pixels.push_back(cv::Mat(lab.at<cv::Vec3f>(y, x)).t());
    cv::Mat labels, centres;
    cv::theRNG() = cv::RNG(0x5eed);
    const int k = std::min(3, pixels.rows);
    cv::kmeans(pixels, k, labels, cv::TermCriteria(cv::TermCriteria::COUNT, 10, 0), 2, cv::KMEANS_PP_CENTERS,
               centres);
    std::vector<int> count(k, 0);
    for (int i = 0; i < labels.rows; ++i) ++count[labels.at<int>(i)];
    const int top = static_cast<int>(std::max_element(count.begin(), count.end()) - count.begin());
    const cv::Scalar colour(centres.at<float>(top, 0), centres.at<float>(top, 1), centres.at<float>(top, 2));
    if (std::hypot(colour[1], colour[2]) < 12.0)
        return std::nullopt;  // black, grey, white: no colour to turn
    cv::Mat near = labDistance(lab, cv::Mat(lab.size(), CV_32FC3, colour)) < 14.0f;
    near &= person.mask;
    cv::morphologyEx(near, near, cv::MORPH_OPEN, disc(1));
    cv::Mat comps;
    const int n = cv::connectedComponents(near, comps, 8, CV_32S);
    std::vector<int> onChest(n, 0);
    for (int y = chest.y; y < chest.br().y; ++y)
        for (int x = chest.x; x < chest.br().x; ++x) ++onChest[comps.at<int>(y, x)];
    onChest[0] = 0;
    const int best = static_cast<int>(std::max_element(onChest.begin(), onChest.end()) - onChest.begin());
    if (best == 0) return std::nullopt;
    cv::Mat shape = comps == best;
    fillHoles(shape);
    shape &= person.mask;
    const int area = cv::countNonZero(shape);
    const double least = 0.03 * w.ws;
    const cv::Rect gBox = cv::boundingRect(shape);
    if (area < 0.15 * person.area || area > 0.85 * person.area || gBox.width < least || gBox.height < least)
        return std::nullopt;
    std::string why;
    std::optional<ObjectCandidate> g = measured(w, person.box, shape, true, &why);
    if (g && g->skin) return std::nullopt;
    return g;
}

// Cuts, judges and measures each proposal (in order) on the work copy: the people, and the tops of
// one colour they wear.
PeopleFound peopleFrom(const cv::Mat& bgr, int workWidth, const std::vector<Proposal>& proposals) {
    const bool tracing = trace();
    const Work w = workOf(bgr, workWidth);
    const cv::Rect work(0, 0, w.ws, w.hs);
    PeopleFound out;
    for (const Proposal& p : proposals) {
        std::string why;
        std::optional<ObjectCandidate> person;
        if (auto cut = cutPerson(bgr, p, &why)) {
            const auto& [box, mask] = *cut;
            const cv::Rect at(static_cast<int>(box.x * w.scale), static_cast<int>(box.y * w.scale),
                              std::max(1, static_cast<int>(std::lround(box.width * w.scale))),
                              std::max(1, static_cast<int>(std::lround(box.height * w.scale))));
            const cv::Rect padded = (at + cv::Size(12, 12) - cv::Point(6, 6)) & work;
            cv::Mat shape = cv::Mat::zeros(padded.size(), CV_8U), small;
            cv::resize(mask, small, at.size(), 0, 0, cv::INTER_AREA);
            const cv::Rect place = (at & work) - padded.tl();
            cv::Mat(small > 127)((at & work) - at.tl()).copyTo(shape(place));
            const double border = 0.02 * w.ws, least = 0.03 * w.ws;
            if (at.x < border || at.y < border || at.br().x > w.ws - border || at.br().y > w.hs - border)
                why = "at the border";
            else if (at.width < least || at.height < least)
                why = "narrower than a difference may be";
            else if (at.height > 0.45 * w.ws)
                why = "taller than a difference may be";
            else
                person = measured(w, padded, shape, false, &why);
        }
        if (tracing)
            std::fprintf(stderr, "people finder: %s %dx%d at (%d, %d) weight %.2f: %s\n",
                         p.seated ? "face" : "figure", p.box.width, p.box.height, p.box.x, p.box.y, p.weight,
                         person ? "a person" : why.c_str());
        if (!person) continue;
        // Whole, a person may be taken away, copied or turned like any thing; but one of a clear colour
        // would pass for a thing to recolour, and tinted whole their face and hair go blue too: such a
        // person stays as skin does, and only their top (below) is recoloured.
        person->skin = person->chroma >= 15.0;
        // Found twice (by outline and by face): the first cut stands.
        if (std::any_of(out.people.begin(), out.people.end(),
                        [&](const ObjectCandidate& q) { return overlap(q, *person) > 0.5; }))
            continue;
        if (auto g = garmentOf(w, *person)) out.garments.push_back(std::move(*g));
        out.people.push_back(std::move(*person));
    }
    return out;
}

}  // namespace

PeopleFound findPeople(const cv::Mat& bgr, int workWidth, const std::string& faceCascade) {
    CV_Assert(bgr.type() == CV_8UC3);
    // Enlarged so that a person of about 5 % of the width is found (the detector's window is 128 px).
    const double up = std::clamp(2048.0 / bgr.cols, 1.0, 4.0);
    std::vector<Proposal> proposals = figureProposals(bgr, up);
    const size_t figures = proposals.size();
    const std::vector<Proposal> faces = faceProposals(bgr, up, faceCascade);
    for (const Proposal& f : faces) {
        // A face in the top of a figure found already is that figure's.
        const cv::Point mid = (f.held.tl() + f.held.br()) / 2;
        const bool known = std::any_of(
            proposals.begin(), proposals.begin() + figures,
            [&](const Proposal& p) { return p.box.contains(mid) && mid.y < p.box.y + p.box.height * 2 / 5; });
        if (!known) proposals.push_back(f);
    }
    // The detectors gather their hits over threads: in a fixed order, a photo gives the same people.
    std::stable_sort(proposals.begin(), proposals.end(), [](const Proposal& a, const Proposal& b) {
        return std::tie(a.box.y, a.box.x, a.box.width, a.seated) <
               std::tie(b.box.y, b.box.x, b.box.width, b.seated);
    });
    PeopleFound found = peopleFrom(bgr, workWidth, proposals);
    const double scale = std::min(1.0, static_cast<double>(workWidth) / bgr.cols);
    for (const Proposal& f : faces)
        found.faces.push_back(cv::Rect(static_cast<int>(f.face.x * scale), static_cast<int>(f.face.y * scale),
                                       std::max(1, static_cast<int>(f.face.width * scale)),
                                       std::max(1, static_cast<int>(f.face.height * scale))));
    std::sort(found.faces.begin(), found.faces.end(),
              [](const cv::Rect& a, const cv::Rect& b) { return std::tie(a.y, a.x) < std::tie(b.y, b.x); });
    return found;
}

PeopleFound peopleInWindows(const cv::Mat& bgr, int workWidth, const std::vector<cv::Rect>& windows) {
    CV_Assert(bgr.type() == CV_8UC3);
    std::vector<Proposal> proposals;
    for (const cv::Rect& r : windows) proposals.push_back(standing(r));
    return peopleFrom(bgr, workWidth, proposals);
}

void mergePeople(std::vector<ObjectCandidate>& found, const PeopleFound& people) {
    const size_t before = found.size();
    for (ObjectCandidate& c : found)
        for (const cv::Rect& face : people.faces) {
            // The middle of the face: the cascade's box reaches past the cheeks and the chin.
            const cv::Rect mid(face.x + face.width / 4, face.y + face.height / 4, std::max(1, face.width / 2),
                               std::max(1, face.height / 2));
            const cv::Rect both = mid & c.box;
            if (both.empty()) continue;
            if (cv::countNonZero(c.mask(both - c.box.tl())) >= 0.3 * mid.area()) c.skin = true;
        }
    for (ObjectCandidate p : people.people) {
        for (size_t i = 0; i < before; ++i)
            if (overlap(found[i], p) > 0.6) p.score = std::max(p.score, std::nextafter(found[i].score, 1e9));
        found.push_back(std::move(p));
    }
}

}  // namespace levelmaker
