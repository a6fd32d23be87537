#include "levelmaker/Generator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "levelmaker/ImageIO.h"
#include "levelmaker/Objects.h"
#include "levelmaker/Packing.h"
#include "levelmaker/Photo.h"

namespace levelmaker {

namespace {

constexpr int kBlock = 8;

// The block-aligned window round a rectangle. Coding is per 8x8 block, so encoding this window alone
// gives exactly the pixels the whole picture would decode to there.
cv::Rect alignedWindow(const cv::Rect& b, cv::Size picture) {
    const int x0 = std::max(0, (b.x - kBlock) / kBlock * kBlock);
    const int y0 = std::max(0, (b.y - kBlock) / kBlock * kBlock);
    const int x1 = std::min(picture.width, (b.br().x + 2 * kBlock - 1) / kBlock * kBlock);
    const int y1 = std::min(picture.height, (b.br().y + 2 * kBlock - 1) / kBlock * kBlock);
    return cv::Rect(cv::Point(x0, y0), cv::Point(x1, y1));
}

cv::Mat roundTrip(const cv::Mat& bgr, int quality) {
    return decodeImage(encodeJpeg444(bgr.clone(), quality));
}

cv::Rect boundsOf(const PixelEllipse& e) {
    const cv::Point2f h = e.halfExtent();
    return cv::Rect(cv::Point(static_cast<int>(std::floor(e.centre.x - h.x)),
                              static_cast<int>(std::floor(e.centre.y - h.y))),
                    cv::Point(static_cast<int>(std::ceil(e.centre.x + h.x)),
                              static_cast<int>(std::ceil(e.centre.y + h.y))));
}

bool apart(const PixelEllipse& a, const PixelEllipse& b, float gap) {
    return areasApart(a, b, gap);
}

// How the painted-out place of a change shows against the ground round it, as the player sees it:
// the ground is the ring round that place where the change wrote nothing (`written`: the pixels it
// did write, over `window`).
FillLook lookOfPaintedOut(const cv::Mat& decodedBase, const cv::Mat& decoded, const cv::Mat& written,
                          const cv::Rect& window, const ChangeResult& change, const GateRules& rules) {
    cv::Mat hole(window.size(), CV_8U, cv::Scalar(0));
    const cv::Rect at = change.window - window.tl();
    change.paintedOut.copyTo(hole(at));
    if (cv::countNonZero(hole) == 0) return {};
    const cv::Rect hb = cv::boundingRect(hole);
    const int reach = std::max(6, std::max(hb.width, hb.height) / 5);
    cv::Mat ring, other;
    cv::dilate(hole, ring, cv::getStructuringElement(cv::MORPH_ELLIPSE, {2 * reach + 1, 2 * reach + 1}));
    ring &= ~hole;
    cv::dilate(written & ~hole, other, cv::getStructuringElement(cv::MORPH_ELLIPSE, {7, 7}));
    // A surface fitted to a scrap of the ring says little of the place's middle.
    const cv::Mat ground = ring & ~other;
    if (cv::countNonZero(ground) < 0.4 * cv::countNonZero(ring)) return {};
    return lookOfFill(decodedBase, decoded, hole, ground, rules);
}

// The largest area's larger radius, in widths of the picture: a change the finder picks is of a thing
// of a player's glance. A content maker may name a larger whole thing (a tower, a boat) to take away,
// recolour, resize or mirror, where the gate passes it; a copy or a moved thing that large would
// cover half the picture.
constexpr float kMaxRadius = 0.25f;
constexpr float kMaxPickRadius = 0.45f;

float pickMaxRadius(ChangeKind kind) {
    switch (kind) {
        case ChangeKind::Remove:
        case ChangeKind::Recolour:
        case ChangeKind::Resize:
        case ChangeKind::Mirror:
            return kMaxPickRadius;
        default:
            return kMaxRadius;
    }
}

struct Trial {
    bool ok = false;
    std::string why;
    PixelEllipse area;
    ChangeMeasure measure;
    GateMeasure gate;
    std::string note;
    cv::Rect window;  // the pixels the change may have written
};

// Tries one change on `work` and measures it as the player will see it: fair (visible, big enough,
// apart from the others) and passing the gate (no seam, smear, flat patch or halo). The change stays
// in `work` only when it passes; otherwise the window is put back as it was.
Trial tryChange(const cv::Mat& square, cv::Mat& work, const ChangeRequest& request,
                const std::vector<PixelEllipse>& taken, const GenerateOptions& options,
                float maxRadius = kMaxRadius) {
    Trial t;
    const int w = square.cols;
    const cv::Mat before = work.clone();
    auto refuse = [&](std::string why) {
        before.copyTo(work);
        t.why = std::move(why);
        return t;
    };
    const ChangeResult change = applyChange(square, work, request);
    if (!change.ok) return refuse(change.why);
    t.note = change.note;
    t.window = change.window;
    const cv::Rect window = alignedWindow(change.window, square.size());
    const cv::Mat decodedBase = roundTrip(before(window), options.quality);
    const cv::Mat decoded = roundTrip(work(window), options.quality);
    std::vector<cv::Point> pixels;
    cv::findNonZero(differingPixels(decodedBase, decoded), pixels);
    if (pixels.empty()) return refuse("no pixel changed");
    for (cv::Point& p : pixels) p += window.tl();
    // A margin round the change, so a tap on its rim still counts.
    const float margin = std::max(6.0f, 0.012f * w);
    const cv::RotatedRect fit = cv::minAreaRect(pixels);
    PixelEllipse shape;
    shape.centre = fit.center;
    shape.semiX = std::max(2.0f, fit.size.width * 0.5f);
    shape.semiY = std::max(2.0f, fit.size.height * 0.5f);
    shape.angleDeg = fit.angle;
    t.area = coverPixels(shape, pixels, margin);
    const float minSemi = static_cast<float>(options.rules.minSizeFraction * w * 0.5);
    t.area.semiX = std::max(t.area.semiX, minSemi);
    t.area.semiY = std::max(t.area.semiY, minSemi);
    if (std::max(t.area.semiX, t.area.semiY) > maxRadius * w) return refuse("area too large");
    if (!insidePicture(t.area, square.size(), -0.01f * w)) return refuse("area too near the border");
    for (const PixelEllipse& o : taken)
        if (!apart(t.area, o, std::max(8.0f, 0.03f * w))) return refuse("area touches another one");
    for (const cv::Rect& r : options.avoidPixels)
        if ((boundsOf(t.area) & r).area() > 0) return refuse("area in a place to avoid");
    PixelEllipse local = t.area;
    local.centre -= cv::Point2f(window.tl());
    cv::Mat mask(window.size(), CV_8U, cv::Scalar(0));
    drawEllipse(mask, local);
    FairnessRules rules = options.rules;
    rules.pictureWidth = w;
    t.measure = measureVisibleChange(decodedBase, decoded, mask, rules);
    std::string why;
    if (!isFair(t.measure, w, options.rules, &why)) return refuse(why);
    t.gate = measureGate(decodedBase, decoded, change.reference, options.gate);
    if (!change.paintedOut.empty()) {
        const FillLook look =
            lookOfPaintedOut(decodedBase, decoded, differingPixels(before(window), work(window)), window,
                             change, options.gate);
        t.gate.ghost = look.ghost;
        t.gate.haze = look.haze;
    }
    if (!passesGate(t.gate, change.reference, options.gate, &why)) return refuse(why);
    t.ok = true;
    return t;
}

std::string describeRules(const FairnessRules& r) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "mean deltaE >= %.0f, visible part >= %.0f %% of the width",
                  r.minMeanDeltaE, r.minSizeFraction * 100);
    return buf;
}

// How well an object suits a level of this hardness: striking, and near the size the level wants.
double objectScore(const SceneObject& o, int width, float hardness) {
    const double side = std::sqrt(static_cast<double>(cv::countNonZero(o.cut.mask))) / width;
    const double want = 0.13 - 0.05 * hardness;
    const double off = std::log(side / want);
    return std::min(o.contrast, 60.0) * std::exp(-off * off / (2 * 0.4 * 0.4));
}

// The things the likeliest first. `weigh` scores each, called once a thing in their order (so a seeded
// stir of the order stays the same); bold levels (the tutorial) change big things only.
template <class Weigh>
std::vector<std::pair<double, size_t>> rankObjects(const std::vector<SceneObject>& objects, int width,
                                                   float hardness, Weigh weigh) {
    std::vector<std::pair<double, size_t>> ranked;
    for (size_t i = 0; i < objects.size(); ++i) {
        const double score = weigh(objects[i]);
        const double side = std::sqrt(static_cast<double>(cv::countNonZero(objects[i].cut.mask))) / width;
        if (hardness < 0 && side < 0.06 - 0.05 * hardness) continue;
        ranked.push_back({score, i});
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    return ranked;
}

// Whether a kind paints out a place that stays in sight (a removal, the old place of a moved, shrunk
// or mirrored thing, a part painted out).
bool paintsOut(ChangeKind kind) {
    return kind == ChangeKind::Remove || kind == ChangeKind::Move || kind == ChangeKind::Resize ||
           kind == ChangeKind::Mirror || kind == ChangeKind::Detail;
}

// Whether a change was refused for how its fill looks, not for where it lies or how much it shows.
bool refusedForItsFill(const std::string& why) {
    for (const char* look : {"fill", "ghost", "haze", "seam", "soft", "flat", "halo", "smear", "blob"})
        if (why.find(look) != std::string::npos) return true;
    return false;
}

// Whether a thing flipped left to right looks other than itself: a symmetric one (a window, an arch, a
// ball) mirrored is no difference at all.
bool showsMirrored(const cv::Mat& square, const SceneObject& o) {
    cv::Mat grey, flipped, mask, flippedMask;
    cv::cvtColor(square(o.cut.box), grey, cv::COLOR_BGR2GRAY);
    cv::flip(grey, flipped, 1);
    cv::flip(o.cut.mask, flippedMask, 1);
    mask = o.cut.mask | flippedMask;
    cv::Mat diff;
    cv::absdiff(grey, flipped, diff);
    return cv::mean(diff, mask)[0] >= 14.0;
}

// Whether the object finder's thing can take a kind. Its parts are firm things of their own too (a
// window, a statue of a facade): besides a detail's change they may take a whole thing's where they pass
// for one.
bool suitsFirm(ChangeKind kind, const SceneObject& o, const cv::Mat& square, bool grey) {
    // A recoloured thing must stand free too: clothes in a crowd, floor between legs or sky in an arch
    // turned another colour look stained, not painted.
    if ((kind == ChangeKind::Recolour || kind == ChangeKind::Detail) &&
        (skinToned(square, o) || pieceOfASurface(square, o) || !standsFree(square, o)))
        return false;
    // Only a free-standing thing may stand elsewhere: a part of a facade or a piece of a body moved
    // leaves a doubled pattern or a maimed figure, and copied it looks pasted on.
    if ((kind == ChangeKind::Move || kind == ChangeKind::Add) && o.part) return false;
    // A pale, smooth blue or teal is mostly sky showing through or between things: recoloured it is a
    // stained sky, not a thing painted.
    const bool skyLike = (o.colour == "blue" || o.colour == "teal") && o.texture < 3.0;
    if (kind == ChangeKind::Recolour && skyLike) return false;
    if (kind == ChangeKind::Mirror && !showsMirrored(square, o)) return false;
    if (suits(kind, o, grey)) return true;
    if (!o.part || kind == ChangeKind::Detail) return false;
    SceneObject whole = o;
    whole.part = false;
    return suits(kind, whole, grey);
}

// What the automatic part of a level asks for.
struct LevelWants {
    int count = 0;  // differences in all, picks included
    int perKind = 1;
    size_t minKinds = 0;
    std::vector<ChangeKind> kinds;
    float strength = 1;
    float hardness = 0;
    bool grey = false;
};

struct PackedLevel {
    bool ok = false;
    cv::Mat work;
    std::vector<GeneratedChange> changes;
    int bestCount = 0;
    std::string why = "no object to change";
};

// The object finder's search: every change worth making is first tried alone on the picture (with the
// picks only), then the fullest, best mixed set of those that stand apart is chosen and made. Tried in
// one greedy order, the first few big things block the room the rest would need.
PackedLevel packFirmChanges(const cv::Mat& square, const cv::Mat& picked,
                            const std::vector<GeneratedChange>& pickChanges,
                            const std::vector<PixelEllipse>& pickAreas, std::vector<SceneObject>& objects,
                            const LevelWants& wants, const GenerateOptions& options, bool trace) {
    const int w = square.cols;
    PackedLevel out;
    out.bestCount = static_cast<int>(pickChanges.size());
    // The things the likeliest first, their order stirred a little by the seed.
    std::mt19937 rng(options.seed * 7919u);
    std::uniform_real_distribution<double> noise(0.85, 1.15);
    const auto ranked = rankObjects(objects, w, wants.hardness, [&](const SceneObject& o) {
        return objectScore(o, w, wants.hardness) * (0.25 + o.firmness) * noise(rng);
    });

    std::vector<ChangeRequest> offers;
    std::vector<PackCandidate> candidates;
    cv::Mat scratch = picked.clone();
    int budget = 36 * wants.count + 80;
    auto offer = [&](ChangeRequest request, size_t i, double score) {
        --budget;
        Trial t = tryChange(square, scratch, request, pickAreas, options);
        // Where the blended patch leaves a smudge or a ghost, the place is filled the other ways.
        for (FillWay way : {FillWay::Shifted, FillWay::Reconstruct}) {
            if (t.ok || !paintsOut(request.kind) || !refusedForItsFill(t.why)) break;
            request.fill = way;
            t = tryChange(square, scratch, request, pickAreas, options);
        }
        if (trace)
            std::fprintf(stderr, "  try %s on %s: %s %s\n", changeName(request.kind),
                         objects[i].describe().c_str(), t.ok ? "ok" : t.why.c_str(),
                         t.ok ? describeGate(t.gate).c_str() : "");
        if (!t.ok) {
            out.why = std::string(changeName(request.kind)) + ": " + t.why;
            return false;
        }
        picked(t.window).copyTo(scratch(t.window));
        offers.push_back(request);
        candidates.push_back({request.kind, i, t.area, score});
        return true;
    };
    for (const auto& [score, i] : ranked) {
        for (ChangeKind kind : wants.kinds) {
            if (budget <= 0) break;
            if (!suitsFirm(kind, objects[i], square, wants.grey)) continue;
            // A thing under a pick's area cannot be changed as well (a copy may stand elsewhere).
            const PixelEllipse around = regionAround(objects[i].cut, 1.0f, std::max(6.0f, 0.012f * w));
            if (kind != ChangeKind::Add &&
                !std::all_of(pickAreas.begin(), pickAreas.end(),
                             [&](const PixelEllipse& p) { return apart(around, p, 0.03f * w); }))
                continue;
            refineOutline(square, objects[i]);
            ChangeRequest request;
            request.kind = kind;
            request.object = &objects[i];
            request.strength = wants.strength;
            request.seed =
                options.seed * 7919u + static_cast<uint32_t>(i) * 131u + static_cast<uint32_t>(kind);
            request.greyPicture = wants.grey;
            request.measureUncovered = true;
            request.keepShade = true;
            request.holeGrow = 5;
            // A thing shrunk leaves a rim of its old place painted out round it, which on a busy photo
            // shows as a smudge; grown, it covers its own place.
            if (kind == ChangeKind::Resize) request.scale = 1.3 + 0.25 * wants.strength;
            if (kind != ChangeKind::Add && kind != ChangeKind::Move) {
                offer(request, i, score);
                continue;
            }
            std::vector<PixelEllipse> avoid = pickAreas;
            for (PixelEllipse& e : avoid) {
                e.semiX += 0.03f * w;
                e.semiY += 0.03f * w;
            }
            // A copy or a moved thing goes only on ground much like its own: a doorway's dark copied onto
            // grass or a pillar looks pasted on. Two places that pass give the search a choice.
            const std::vector<cv::Point2f> places = placesFor(square, objects[i], kind, avoid, 14.0, 4);
            if (places.empty()) {
                out.why = std::string(changeName(kind)) + ": no place for the object";
                if (trace)
                    std::fprintf(stderr, "  try %s on %s: no place\n", changeName(kind),
                                 objects[i].describe().c_str());
            }
            int passed = 0;
            for (const cv::Point2f& at : places) {
                if (passed >= 2 || budget <= 0) break;
                request.target = at;
                request.fill = FillWay::Patch;
                passed += offer(request, i, score) ? 1 : 0;
            }
        }
    }

    PackRules rules;
    rules.count = wants.count - static_cast<int>(pickChanges.size());
    rules.perKind = wants.perKind;
    rules.minKinds = wants.minKinds;
    rules.gap = std::max(8.0f, 0.03f * w);
    for (const GeneratedChange& c : pickChanges) ++rules.made[static_cast<size_t>(c.kind)];
    // A mix of kinds is worth about half a typical change: a level of one trick reads poorly.
    double sum = 0;
    for (const PackCandidate& c : candidates) sum += c.score;
    rules.repeatWorth = 0.5;
    rules.kindBonus = candidates.empty() ? 0.0 : 0.5 * sum / static_cast<double>(candidates.size());
    if (trace) std::fprintf(stderr, "  %zu changes passed alone\n", candidates.size());

    // A change may fare otherwise beside its neighbours (the coding of a shared block, a fill drawing on
    // a changed place): one that fails then is left out and the set chosen again.
    std::vector<bool> dropped(candidates.size(), false);
    for (int round = 0; round < 8; ++round) {
        std::vector<PackCandidate> open;
        std::vector<size_t> index;
        for (size_t c = 0; c < candidates.size(); ++c)
            if (!dropped[c]) {
                open.push_back(candidates[c]);
                index.push_back(c);
            }
        const std::vector<size_t> chosen = packChanges(open, rules, pickAreas);
        std::set<ChangeKind> distinct;
        for (const GeneratedChange& c : pickChanges) distinct.insert(c.kind);
        for (size_t c : chosen) distinct.insert(open[c].kind);
        const bool mixed = distinct.size() >= wants.minKinds;
        // A full set without the mix is one change short of a level.
        const bool full = static_cast<int>(chosen.size()) >= rules.count;
        out.bestCount = std::max(
            out.bestCount, static_cast<int>(pickChanges.size() + chosen.size()) - (full && !mixed ? 1 : 0));
        if (static_cast<int>(chosen.size()) < rules.count) return out;
        if (!mixed) {
            out.why = "too few kinds of change fit";
            return out;
        }
        cv::Mat work = picked.clone();
        std::vector<GeneratedChange> changes = pickChanges;
        std::vector<PixelEllipse> taken = pickAreas;
        bool all = true;
        for (size_t c : chosen) {
            const ChangeRequest& request = offers[index[c]];
            const Trial t = tryChange(square, work, request, taken, options);
            if (!t.ok) {
                if (trace)
                    std::fprintf(stderr, "  beside the others, %s on %s: %s\n", changeName(request.kind),
                                 request.object->describe().c_str(), t.why.c_str());
                out.why = std::string(changeName(request.kind)) + ": " + t.why;
                dropped[index[c]] = true;
                all = false;
                break;
            }
            taken.push_back(t.area);
            changes.push_back({request.kind, t.area, t.measure, t.gate, request.object->describe(), t.note});
        }
        if (!all) continue;
        out.ok = true;
        out.work = work;
        out.changes = changes;
        return out;
    }
    return out;
}

// The level of the changes made on `work`: its pictures coded, its areas and difficulty.
GeneratedLevel finishLevel(const cv::Mat& square, const cv::Mat& work,
                           const std::vector<GeneratedChange>& changes,
                           const std::vector<std::string>& refusedPicks, const GenerateOptions& options,
                           const std::string& name) {
    const int w = square.cols;
    GeneratedLevel out;
    out.jpegA = encodeJpeg444(square, options.quality);
    out.jpegB = encodeJpeg444(work, options.quality);
    out.pictureA = decodeImage(out.jpegA);
    out.pictureB = decodeImage(out.jpegB);
    out.jpegT = makeThumbnail(out.pictureA, options.thumbnailSize);
    out.changes = changes;
    out.refusedPicks = refusedPicks;
    // Every pixel that differs must lie in an area: the promise the checker holds content to.
    cv::Mat covered(square.size(), CV_8U, cv::Scalar(0));
    for (const GeneratedChange& c : changes) drawEllipse(covered, c.area);
    const int stray = cv::countNonZero(differingPixels(out.pictureA, out.pictureB) & ~covered);
    if (stray > 0)
        throw GenerateError(name + ": internal error, " + std::to_string(stray) +
                            " changed pixels fall outside every area");
    out.level.levelID = options.id;
    out.level.authorsName = options.author;
    out.level.licenceNote = options.licence;
    std::vector<ChangeMeasure> measures;
    for (const GeneratedChange& c : changes) {
        out.level.diffs.push_back(toArea(c.area, square.size()));
        measures.push_back(c.measure);
    }
    out.level.difficulty = levelDifficulty(measures, w);
    return out;
}

}  // namespace

std::string describeChange(const GeneratedChange& change) {
    return changeName(change.kind);
}

std::string describeChangeInFull(const GeneratedChange& change, int number) {
    char buf[340];
    char pick[24] = "";
    if (change.pick) std::snprintf(pick, sizeof pick, " (pick %d)", change.pick);
    std::snprintf(buf, sizeof buf, "%d %s%s: %s%s%s; dE %.0f coarse %.0f; %s", number,
                  changeName(change.kind), pick, change.object.c_str(), change.note.empty() ? "" : ", ",
                  change.note.c_str(), change.measure.meanDeltaE, change.measure.coarseDeltaE,
                  describeGate(change.gate).c_str());
    return buf;
}

std::vector<std::string> changeNotes(const GeneratedLevel& level) {
    std::vector<std::string> notes;
    for (size_t i = 0; i < level.changes.size(); ++i)
        notes.push_back(describeChangeInFull(level.changes[i], static_cast<int>(i) + 1));
    return notes;
}

cv::Mat squarePicture(const cv::Mat& photo, int size, bool upscale, const std::string& name, cv::Rect* crop) {
    const int side = std::min(photo.cols, photo.rows);
    if (side < size && !upscale)
        throw GenerateError(name + " is " + std::to_string(photo.cols) + "x" + std::to_string(photo.rows) +
                            ", too small for a " + std::to_string(size) + " px level (use --size " +
                            std::to_string(side) + " or less, or --upscale)");
    if (side < 16) throw GenerateError(name + " is too small to make a level from");
    const cv::Rect square = mostDetailedSquare(photo);
    if (crop) *crop = square;
    cv::Mat out;
    cv::resize(photo(square), out, cv::Size(size, size), 0, 0,
               side > size ? cv::INTER_AREA : cv::INTER_LANCZOS4);
    return out;
}

float levelDifficulty(const std::vector<ChangeMeasure>& measures, int pictureWidth) {
    double sum = 0;
    for (const ChangeMeasure& m : measures) sum += changeDifficulty(m, pictureWidth);
    return static_cast<float>(std::round(sum * 100.0) / 100.0);
}

std::string makeThumbnail(const cv::Mat& picture, int size) {
    cv::Mat small;
    cv::resize(picture, small, cv::Size(size, size), 0, 0, cv::INTER_AREA);
    return encodeJpeg444(small, 88);
}

GeneratedLevel generateFromPicture(const cv::Mat& square, const GenerateOptions& options) {
    CV_Assert(square.type() == CV_8UC3 && square.cols == square.rows);
    const std::string name = options.photo.empty() ? options.id : options.photo.string();
    if (options.differences < 1) throw GenerateError(name + ": the number of differences must be at least 1");
    const int w = square.cols;
    const int n = options.differences;
    const float hardness = std::clamp(options.hardness, -0.6f, 1.0f);
    const float strength = 1.0f - 0.6f * std::clamp(hardness, 0.0f, 1.0f);
    const bool grey = isGreyPicture(square);

    std::vector<ChangeKind> kinds = options.kinds;
    if (kinds.empty()) kinds.assign(kAllChangeKinds.begin(), kAllChangeKinds.end());
    if (grey) std::erase(kinds, ChangeKind::Recolour);
    // No kind makes more than half of a level, and a level mixes at least three where it can.
    const int cap = std::max(1, n / 2);
    const size_t minKinds = std::min<size_t>(3, kinds.size());
    if (static_cast<int>(kinds.size()) * cap < n)
        throw GenerateError(name + ": " + std::to_string(kinds.size()) + " kinds of change cannot make " +
                            std::to_string(n) + " differences with no kind used more than half of the time");

    const bool firm = options.finder == Finder::Objects;
    std::vector<SceneObject> objects = firm ? findFirmObjects(square) : findObjects(square);
    // An object in a place to avoid is left alone.
    std::erase_if(objects, [&](const SceneObject& o) {
        return std::any_of(options.avoidPixels.begin(), options.avoidPixels.end(),
                           [&](const cv::Rect& r) { return (o.cut.box & r).area() > 0; }) ||
               overlapsPicks(o, options.placedPicks);
    });
    // LEVELMAKER_TRACE=1 logs every change tried and why it was refused, for tuning.
    const bool trace = std::getenv("LEVELMAKER_TRACE") != nullptr;
    if (trace) {
        std::fprintf(stderr, "%s: %zu objects\n", name.c_str(), objects.size());
        for (const SceneObject& o : objects)
            std::fprintf(
                stderr,
                "  %s: contrast %.0f chroma %.0f own %.0f ground %.0f solid %.2f edge %.2f spread %.1f "
                "texture %.1f%s%s%s\n",
                o.describe().c_str(), o.contrast, o.chroma, o.ownColour, o.groundSpread, o.solidity,
                o.edgeCover, o.colourSpread, o.texture, o.skin ? " skin" : "",
                o.seenThrough ? " seen-through" : "", o.part ? " part" : "");
    }
    // Hand-chosen changes first, each through the same gate; one refused is named and skipped.
    cv::Mat picked = square.clone();
    std::vector<GeneratedChange> pickChanges;
    std::vector<PixelEllipse> pickAreas;
    std::vector<std::string> refusedPicks;
    for (size_t p = 0; p < options.placedPicks.size(); ++p) {
        const PlacedPick& pick = options.placedPicks[p];
        std::string why;
        std::vector<SceneObject> cuts;
        if (static_cast<int>(pickChanges.size()) >= n)
            why = "the level has its " + std::to_string(n) + " differences already";
        else
            cuts = objectsInBox(square, pick.box, &why);
        // The likeliest cut of the box first; another where the change on it is refused. The reason
        // given is the first cut's.
        bool made = false;
        for (size_t c = 0; c < cuts.size() && !made; ++c) {
            const SceneObject& object = cuts[c];
            std::string whyHere;
            ChangeRequest request;
            request.kind = pick.kind;
            request.object = &object;
            request.strength = strength;
            request.seed = options.seed * 31u + static_cast<uint32_t>(p);
            request.greyPicture = grey;
            request.hue = pick.hue;
            request.scale = pick.scale;
            std::mt19937 rng(request.seed);
            std::vector<PixelEllipse> clearOf = pickAreas;
            for (PixelEllipse& e : clearOf) {
                e.semiX += 0.03f * w;
                e.semiY += 0.03f * w;
            }
            const auto at = pick.to ? pick.to
                            : pick.kind == ChangeKind::Add || pick.kind == ChangeKind::Move
                                ? placeFor(square, object, pick.kind, clearOf, rng)
                                : std::optional<cv::Point2f>(cv::Point2f());
            if (!at) {
                whyHere = "no place for the object";
            } else {
                request.target = *at;
                const Trial t =
                    tryChange(square, picked, request, pickAreas, options, pickMaxRadius(pick.kind));
                if (t.ok) {
                    pickAreas.push_back(t.area);
                    pickChanges.push_back({pick.kind, t.area, t.measure, t.gate, object.describe(), t.note,
                                           static_cast<int>(p) + 1});
                    made = true;
                }
                whyHere = t.why;
            }
            if (c == 0) why = whyHere;
        }
        if (made) continue;
        refusedPicks.push_back(options.id + ": pick " + std::to_string(p + 1) + " (" + changeName(pick.kind) +
                               ") refused: " + why);
    }
    std::set<ChangeKind> pickKinds;
    for (const GeneratedChange& c : pickChanges) pickKinds.insert(c.kind);
    // The mix asked of a level is the automatic part's to make: picks say what they want.
    const size_t wantKinds =
        std::min(minKinds, pickKinds.size() + static_cast<size_t>(n - static_cast<int>(pickChanges.size())));

    std::string lastWhy = "no object to change";
    int bestCount = 0;
    if (firm) {
        LevelWants wants;
        wants.count = n;
        wants.perKind = cap;
        wants.minKinds = wantKinds;
        wants.kinds = kinds;
        wants.strength = strength;
        wants.hardness = hardness;
        wants.grey = grey;
        const PackedLevel packed =
            packFirmChanges(square, picked, pickChanges, pickAreas, objects, wants, options, trace);
        if (packed.ok) return finishLevel(square, packed.work, packed.changes, refusedPicks, options, name);
        bestCount = packed.bestCount;
        lastWhy = packed.why;
    }
    // The segment finder's search: one greedy order of the things, reshuffled a few times.
    for (int attempt = 0; !firm && attempt < 4; ++attempt) {
        const uint32_t seed = options.seed * 7919u + static_cast<uint32_t>(attempt) * 104729u;
        std::mt19937 rng(seed);
        std::vector<ChangeKind> order = kinds;
        std::shuffle(order.begin(), order.end(), rng);
        // The objects that suit the level best first, shuffled a little so seeds differ.
        std::uniform_real_distribution<double> noise(0.7, 1.3);
        const auto ranked = rankObjects(objects, w, hardness, [&](const SceneObject& o) {
            return objectScore(o, w, hardness) * noise(rng);
        });

        cv::Mat work = picked.clone();
        std::vector<GeneratedChange> changes = pickChanges;
        std::vector<PixelEllipse> taken = pickAreas;
        std::vector<bool> used(objects.size(), false);
        // A kind refused on an object for its own sake (not for a neighbour) is not tried on it again.
        std::set<std::pair<size_t, ChangeKind>> refused;
        int budget = 14 * n + 40;
        const int triesPerKind = 8;
        auto uses = [&](ChangeKind kind) {
            return static_cast<int>(
                std::count_if(changes.begin(), changes.end(), [&](const auto& c) { return c.kind == kind; }));
        };
        while (static_cast<int>(changes.size()) < n && budget > 0) {
            // This difference's turn in the mix first, then the kinds used least so far.
            std::vector<ChangeKind> tryOrder;
            for (size_t k = 0; k < order.size(); ++k)
                tryOrder.push_back(order[(changes.size() + k) % order.size()]);
            std::stable_sort(tryOrder.begin(), tryOrder.end(),
                             [&](ChangeKind a, ChangeKind b) { return uses(a) < uses(b); });
            bool accepted = false;
            for (ChangeKind kind : tryOrder) {
                if (uses(kind) >= cap) continue;
                int tried = 0;
                for (const auto& [score, i] : ranked) {
                    if (accepted || tried >= triesPerKind || budget <= 0) break;
                    if (used[i] || refused.count({i, kind}) || !suits(kind, objects[i], grey)) continue;
                    const PixelEllipse around = regionAround(objects[i].cut, 1.0f, 0.0f);
                    bool clear = true;
                    for (const PixelEllipse& o : taken)
                        if (!apart(around, o, 0.03f * w)) clear = false;
                    if (!clear) continue;
                    ++tried;
                    --budget;
                    refineOutline(square, objects[i]);
                    ChangeRequest request;
                    request.kind = kind;
                    request.object = &objects[i];
                    request.strength = strength;
                    request.seed = static_cast<uint32_t>(rng());
                    request.greyPicture = grey;
                    if (kind == ChangeKind::Add || kind == ChangeKind::Move) {
                        std::vector<PixelEllipse> avoid = taken;
                        for (PixelEllipse& e : avoid) {
                            e.semiX += 0.03f * w;
                            e.semiY += 0.03f * w;
                        }
                        const auto at = placeFor(square, objects[i], kind, avoid, rng);
                        if (!at) {
                            lastWhy = "no place for the object";
                            continue;
                        }
                        request.target = *at;
                    }
                    const Trial t = tryChange(square, work, request, taken, options);
                    if (trace)
                        std::fprintf(stderr, "  try %s on %s: %s %s\n", changeName(kind),
                                     objects[i].describe().c_str(), t.ok ? "ok" : t.why.c_str(),
                                     t.ok ? describeGate(t.gate).c_str() : "");
                    if (!t.ok) {
                        if (t.why.find("another") == std::string::npos) refused.insert({i, kind});
                        lastWhy = std::string(changeName(kind)) + ": " + t.why;
                        continue;
                    }
                    taken.push_back(t.area);
                    used[i] = true;
                    changes.push_back({kind, t.area, t.measure, t.gate, objects[i].describe(), t.note});
                    accepted = true;
                }
                if (accepted) break;
            }
            if (!accepted) break;
        }
        bestCount = std::max(bestCount, static_cast<int>(changes.size()));
        if (static_cast<int>(changes.size()) < n) continue;
        std::vector<ChangeKind> distinct;
        for (const GeneratedChange& c : changes)
            if (std::find(distinct.begin(), distinct.end(), c.kind) == distinct.end())
                distinct.push_back(c.kind);
        if (distinct.size() < wantKinds) {
            lastWhy = "too few kinds of change fit";
            continue;
        }

        return finishLevel(square, work, changes, refusedPicks, options, name);
    }
    // The picks refused are what the content maker most needs to hear of.
    std::string refusedNote;
    for (const std::string& r : refusedPicks) refusedNote += "; " + r;
    throw GenerateError(name + " offers only " + std::to_string(bestCount) + " good places for " +
                        std::to_string(n) + " differences (" + std::to_string(objects.size()) +
                        " objects found; " + describeRules(options.rules) + "; last refusal: " + lastWhy +
                        "); ask for fewer differences, or choose a busier photo" + refusedNote);
}

GeneratedLevel generateLevel(const GenerateOptions& options) {
    std::string why;
    if (!isValidId(options.id, &why)) throw GenerateError("level id \"" + options.id + "\" " + why);
    cv::Mat photo;
    try {
        photo = readPhoto(options.photo);
    } catch (const std::exception& e) {
        throw GenerateError(e.what());
    }
    const cv::Size fullSize = photo.size();
    cv::Rect crop = options.crop;
    if (!crop.empty()) {
        if (crop.width != crop.height || (crop & cv::Rect({}, photo.size())) != crop)
            throw GenerateError(options.photo.string() + ": the crop " + std::to_string(crop.x) + "," +
                                std::to_string(crop.y) + "," + std::to_string(crop.width) +
                                " is not a square inside the " + std::to_string(photo.cols) + "x" +
                                std::to_string(photo.rows) + " photo");
        photo = photo(crop).clone();
    }
    cv::Rect inner;
    const cv::Mat square =
        squarePicture(photo, options.size, options.upscale, options.photo.string(), &inner);
    // The square's place in the photo as it is on disk, which the avoid list is measured on.
    const cv::Point origin = inner.tl() + (crop.empty() ? cv::Point() : crop.tl());
    if (crop.empty()) crop = inner;
    GenerateOptions placed = options;
    const double k = static_cast<double>(options.size) / inner.width;
    for (const cv::Rect2f& a : options.avoid) {
        auto at = [&](double fx, double fy) {
            return cv::Point2d((fx * fullSize.width - origin.x) * k, (fy * fullSize.height - origin.y) * k);
        };
        const cv::Point2d tl = at(a.x, a.y), br = at(a.x + a.width, a.y + a.height);
        placed.avoidPixels.emplace_back(
            cv::Point(static_cast<int>(std::floor(tl.x)), static_cast<int>(std::floor(tl.y))),
            cv::Point(static_cast<int>(std::ceil(br.x)), static_cast<int>(std::ceil(br.y))));
    }
    placed.placedPicks = placePicks(options.picks, square.size(), [&](double fx, double fy) {
        return cv::Point2d((fx * fullSize.width - origin.x) * k, (fy * fullSize.height - origin.y) * k);
    });
    GeneratedLevel level = generateFromPicture(square, placed);
    level.crop = crop;
    return level;
}

void writeLevel(const GeneratedLevel& level, const AssetPaths& assets) {
    const std::string& id = level.level.levelID;
    FileBatch batch;
    batch.stage(assets.images() / (id + "_A.jpg"), level.jpegA);
    batch.stage(assets.images() / (id + "_B.jpg"), level.jpegB);
    batch.stage(assets.images() / (id + "_T.jpg"), level.jpegT);
    batch.stage(assets.level(id), toJson(level.level).dump(2) + "\n");
    batch.commit();
    // A picture of this id under another extension would be found first, or be left over.
    std::error_code ec;
    for (const char* suffix : {"A", "B", "T"})
        for (const char* ext : {".jpeg", ".png"})
            std::filesystem::remove(assets.images() / (id + "_" + suffix + ext), ec);
}

}  // namespace levelmaker
