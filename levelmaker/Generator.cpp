#include "levelmaker/Generator.h"

#include <algorithm>
#include <cmath>
#include <random>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "levelmaker/Detail.h"
#include "levelmaker/ImageIO.h"
#include "levelmaker/Proposals.h"
#include "levelmaker/Regions.h"

namespace levelmaker {

namespace {

constexpr int kBlock = 8;
// Room round an object for its region (1 just holds it): a tight soft edge needs little.
constexpr float kRoom = 1.3f;

// The block-aligned window round a region. Coding is per 8x8 block, so encoding this window alone
// gives exactly the pixels the whole picture would decode to there.
cv::Rect alignedWindow(const PixelEllipse& region, cv::Size picture) {
    const cv::Rect b = regionBounds(region, picture);
    const int x0 = std::max(0, (b.x - kBlock) / kBlock * kBlock);
    const int y0 = std::max(0, (b.y - kBlock) / kBlock * kBlock);
    const int x1 = std::min(picture.width, (b.br().x + 2 * kBlock - 1) / kBlock * kBlock);
    const int y1 = std::min(picture.height, (b.br().y + 2 * kBlock - 1) / kBlock * kBlock);
    return cv::Rect(cv::Point(x0, y0), cv::Point(x1, y1));
}

cv::Mat roundTrip(const cv::Mat& bgr, int quality) {
    return decodeImage(encodeJpeg444(bgr.clone(), quality));
}

bool fitsPicture(const PixelEllipse& region, cv::Size picture, float maxSemi) {
    const cv::Point2f h = region.halfExtent();
    const float border = 0.03f * picture.width;
    return std::max(region.semiX, region.semiY) <= maxSemi && region.centre.x - h.x >= border &&
           region.centre.y - h.y >= border && region.centre.x + h.x <= picture.width - border &&
           region.centre.y + h.y <= picture.height - border;
}

bool apart(const PixelEllipse& a, const PixelEllipse& b, float gap) {
    return cv::norm(a.centre - b.centre) >= std::max(a.semiX, a.semiY) + std::max(b.semiX, b.semiY) + gap;
}

struct Trial;
Trial measureTrial(const cv::Mat& base, cv::Mat& work, const ChangeRequest& request,
                   const cv::Mat& decodedBase, const cv::Rect& window, const std::vector<PixelEllipse>& taken,
                   const GenerateOptions& options);

struct Trial {
    bool ok = false;
    std::string why;
    PixelEllipse area;
    ChangeMeasure measure;
};

// Tries one change on `work` and measures it as the player will see it. The change stays in `work`
// only when it is fair; otherwise the window is put back as it was.
Trial tryChange(const cv::Mat& base, cv::Mat& work, const ChangeRequest& request, const cv::Mat& decodedBase,
                const cv::Rect& window, const std::vector<PixelEllipse>& taken,
                const GenerateOptions& options) {
    const cv::Mat before = work(window).clone();
    Trial t = measureTrial(base, work, request, decodedBase, window, taken, options);
    if (!t.ok) before.copyTo(work(window));
    return t;
}

Trial measureTrial(const cv::Mat& base, cv::Mat& work, const ChangeRequest& request,
                   const cv::Mat& decodedBase, const cv::Rect& window, const std::vector<PixelEllipse>& taken,
                   const GenerateOptions& options) {
    Trial t;
    const int w = base.cols;
    // Changes write inside their region only, which lies inside the window.
    applyChange(base, work, request);
    const cv::Mat decoded = roundTrip(work(window), options.quality);
    const cv::Mat diff = differingPixels(decodedBase, decoded);
    std::vector<cv::Point> pixels;
    cv::findNonZero(diff, pixels);
    if (pixels.empty()) {
        t.why = "no pixel changed";
        return t;
    }
    for (cv::Point& p : pixels) p += window.tl();
    // A margin round the change, so a tap on its rim still counts.
    const float margin = std::max(6.0f, 0.012f * w);
    t.area = coverPixels(request.region, pixels, margin);
    const float minSemi = static_cast<float>(options.rules.minSizeFraction * w * 0.5);
    t.area.semiX = std::max(t.area.semiX, minSemi);
    t.area.semiY = std::max(t.area.semiY, minSemi);
    if (!insidePicture(t.area, base.size(), 0.0f)) {
        t.why = "area leaves the picture";
        return t;
    }
    for (const PixelEllipse& o : taken)
        if (!apart(t.area, o, std::max(8.0f, 0.03f * w))) {
            t.why = "area touches another one";
            return t;
        }
    PixelEllipse local = t.area;
    local.centre -= cv::Point2f(window.tl());
    cv::Mat mask(window.size(), CV_8U, cv::Scalar(0));
    drawEllipse(mask, local);
    FairnessRules rules = options.rules;
    rules.pictureWidth = w;
    t.measure = measureVisibleChange(decodedBase, decoded, mask, rules);
    t.ok = isFair(t.measure, w, options.rules, &t.why);
    return t;
}

std::string describeRules(const FairnessRules& r) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "mean deltaE >= %.0f, visible part >= %.0f %% of the width",
                  r.minMeanDeltaE, r.minSizeFraction * 100);
    return buf;
}

}  // namespace

std::string describeChange(const GeneratedChange& change) {
    return std::string(changeName(change.kind)) +
           (worksOnObject(change.kind) && !change.onObject ? " (patch)" : "");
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
    const float hardness = std::clamp(options.hardness, -0.6f, 1.0f);
    const float strength = 1.0f - 0.6f * std::clamp(hardness, 0.0f, 1.0f);

    std::vector<ChangeKind> kinds = options.kinds;
    if (kinds.empty()) kinds.assign(kAllChangeKinds.begin(), kAllChangeKinds.end());

    std::string lastWhy;
    int bestCount = 0;
    // The first attempts recolour, relight, paint out and copy objects only; a picture with too
    // few of them gets those changes on patches of colour too.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const bool patches = attempt >= 4;
        // The patch attempts replay the places of the object ones.
        const uint32_t seed = options.seed * 7919u + static_cast<uint32_t>(attempt % 4) * 104729u;
        std::mt19937 rng(seed);
        std::vector<ChangeKind> order = kinds;
        std::shuffle(order.begin(), order.end(), rng);

        RegionPicker::Settings ps;
        // Later attempts try a little smaller regions, which fit where big ones do not.
        ps.radiusFraction = (0.11f - 0.065f * hardness) * (1.0f - 0.12f * (attempt % 4));
        ps.seed = seed;
        RegionPicker picker(square, ps);

        cv::Mat work = square.clone();
        std::vector<GeneratedChange> changes;
        std::vector<PixelEllipse> taken;
        // A region round an object keeps the picker's border and does not swallow the picture.
        const float margin = std::max(4.0f, 0.006f * w);
        const float maxSemi = 2.2f * ps.radiusFraction * w;
        // Enough tries for a picture that has the room; a picture that has not is told so soon.
        int regionsLeft = 6 * options.differences + 12;
        while (static_cast<int>(changes.size()) < options.differences && regionsLeft-- > 0) {
            const std::optional<PixelEllipse> picked = picker.next(taken);
            if (!picked) break;
            // The object at the place, if any: changes follow its outline, not the region's. Smaller
            // objects show when the place is looked at closer.
            std::optional<Detail> detail;
            // Bold levels want big objects.
            const std::vector<float> scales = hardness < 0 ? std::vector<float>{1.0f, 0.75f, 0.55f}
                                                           : std::vector<float>{1.0f, 0.65f, 0.45f};
            for (float scale : scales) {
                PixelEllipse closer = *picked;
                closer.semiX *= scale;
                closer.semiY *= scale;
                if ((detail = findDetail(square, closer))) break;
            }
            // A place seldom lies on an object's heart: look round the things that stand out near it.
            if (!detail) {
                PixelEllipse around = *picked;
                around.semiX *= 1.3f;
                around.semiY *= 1.3f;
                for (const PixelEllipse& proposal : objectProposals(square, around))
                    if ((detail = findDetail(square, proposal, true))) break;
            }
            // This difference's turn in the mix first, then the kinds used least so far.
            const size_t first = changes.size() % order.size();
            std::vector<ChangeKind> tryOrder;
            for (size_t k = 0; k < order.size(); ++k) tryOrder.push_back(order[(first + k) % order.size()]);
            auto uses = [&](ChangeKind kind) {
                return std::count_if(changes.begin(), changes.end(),
                                     [&](const auto& c) { return c.kind == kind; });
            };
            std::stable_sort(tryOrder.begin() + 1, tryOrder.end(),
                             [&](ChangeKind a, ChangeKind b) { return uses(a) < uses(b); });
            // An object found is worth an edit along its outline; moving kinds suit the places without.
            if (detail) std::stable_partition(tryOrder.begin(), tryOrder.end(), worksOnObject);
            bool accepted = false;
            for (size_t k = 0; k < tryOrder.size() && !accepted; ++k) {
                ChangeRequest request;
                request.kind = tryOrder[k];
                request.region = *picked;
                request.strength = strength;
                request.seed = static_cast<uint32_t>(rng());
                request.detailKnown = true;
                request.detail = detail;
                request.textureFallback = patches;
                if (request.kind == ChangeKind::Duplicate) {
                    const auto source = picker.sourceFor(*picked, taken);
                    if (!source) continue;
                    PixelEllipse atSource = *picked;
                    atSource.centre = *source;
                    request.sourceDetail = findDetail(square, atSource);
                    request.source = *source;
                    if (request.sourceDetail) {
                        // The copy lands on the picked place, with the room its own outline needs.
                        request.region = regionAround(*request.sourceDetail, kRoom, margin);
                        request.source = request.region.centre;
                        request.region.centre = picked->centre;
                    } else if (!patches) {
                        continue;
                    }
                } else if (worksOnObject(request.kind) && detail) {
                    request.region = regionAround(*detail, kRoom, margin);
                } else if (worksOnObject(request.kind) &&
                           (!patches || !suitsTexture(request.kind, square, *picked))) {
                    continue;
                }
                if (!fitsPicture(request.region, square.size(), maxSemi)) continue;
                const cv::Rect window = alignedWindow(request.region, square.size());
                const cv::Mat decodedBase = roundTrip(square(window), options.quality);
                const Trial t = tryChange(square, work, request, decodedBase, window, taken, options);
                if (!t.ok) {
                    lastWhy = t.why;
                    continue;
                }
                taken.push_back(t.area);
                const bool onObject = request.kind == ChangeKind::Duplicate ? request.sourceDetail.has_value()
                                                                            : detail.has_value();
                changes.push_back({request.kind, t.area, t.measure, onObject});
                accepted = true;
            }
        }
        bestCount = std::max(bestCount, static_cast<int>(changes.size()));
        if (static_cast<int>(changes.size()) < options.differences) continue;

        GeneratedLevel out;
        out.jpegA = encodeJpeg444(square, options.quality);
        out.jpegB = encodeJpeg444(work, options.quality);
        out.pictureA = decodeImage(out.jpegA);
        out.pictureB = decodeImage(out.jpegB);
        out.jpegT = makeThumbnail(out.pictureA, options.thumbnailSize);
        out.changes = changes;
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
    throw GenerateError(
        name + " offers only " + std::to_string(bestCount) + " places for " +
        std::to_string(options.differences) + " fair differences (" + describeRules(options.rules) +
        "; last refusal: " + lastWhy +
        "); ask for fewer differences, or a higher --hardness: smaller changes fit more places");
}

GeneratedLevel generateLevel(const GenerateOptions& options) {
    std::string why;
    if (!isValidId(options.id, &why)) throw GenerateError("level id \"" + options.id + "\" " + why);
    cv::Mat photo;
    try {
        photo = loadImage(options.photo);
    } catch (const std::exception& e) {
        throw GenerateError(e.what());
    }
    cv::Rect crop;
    const cv::Mat square = squarePicture(photo, options.size, options.upscale, options.photo.string(), &crop);
    GeneratedLevel level = generateFromPicture(square, options);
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
