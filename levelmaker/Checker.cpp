/*
 * Checks an assets folder from its catalog down to single pixels and gathers what is wrong as
 * lines of text; a fault in one pack or level does not stop the others from being checked. Packs
 * come first and only claim their level ids, then the tutorial claims its own, then each claimed
 * level is opened once, and last come the level files that nobody claimed. The map from level id
 * to owner ties these steps together, so it must be complete before the search for stray files.
 * Parse and decoding errors arrive as exceptions and are turned into problems where they are
 * caught.
 */
#include "levelmaker/Checker.h"

#include <map>
#include <set>

#include <opencv2/imgproc.hpp>

#include "levelmaker/AssetChecks.h"
#include "levelmaker/Content.h"
#include "levelmaker/ImageIO.h"

namespace levelmaker {

namespace fs = std::filesystem;

namespace {

// Serves one run only: run() moves the report out of the object and leaves the owner map and the
// set of checked levels filled.
class Checker {
  public:
    Checker(const fs::path& root, int pictureSide) : pictureSide_(pictureSide) { assets_.root = root; }

    // Returns early only when the catalog cannot be read, since the ids to check all come from it.
    CheckReport run() {
        std::string credits;
        try {
            credits = readFile(assets_.credits());
        } catch (const std::exception&) {
            // The text stays empty after this, which makes checkLevel skip its author test: one
            // missing file gives one problem, not one for each level.
            problem(assets_.credits().string() + ": credits file missing");
        }
        CatalogData catalog;
        try {
            catalog = catalogFromJson(nlohmann::json::parse(readFile(assets_.catalog())));
        } catch (const std::exception& e) {
            problem(assets_.catalog().string() + ": " + e.what());
            return std::move(report_);
        }
        std::set<std::string> packIds;
        for (const std::string& id : catalog.packs) {
            // An id that fails here is never turned into a path, so no pack file is looked for
            // under it.
            if (!checkId(id, "pack", assets_.catalog())) continue;
            if (!packIds.insert(id).second) {
                problem(assets_.catalog().string() + ": pack \"" + id + "\" listed twice");
                continue;
            }
            checkPack(id);
        }
        for (const std::string& id : catalog.tutorial) {
            // The packs have made their claims by now, so a level in both lists is reported with
            // the pack as its first owner. The failed claim also skips the check here; the loop
            // over owners_ below makes up for it. An id twice in the tutorial is likewise checked
            // once.
            if (checkId(id, "level", assets_.catalog()) && claim(id, "the tutorial list"))
                checkLevel(id, credits);
            // Counts entries of the list, including those refused or listed twice.
            ++report_.tutorial;
        }
        if (catalog.tutorial.empty()) problem(assets_.catalog().string() + ": the tutorial list is empty");
        // Takes the levels not yet opened, in id order because the map is sorted: those of the
        // packs, including any that the tutorial named as well.
        for (const auto& [id, owner] : owners_)
            if (!levelsChecked_.count(id)) checkLevel(id, credits);
        checkStrayFiles();
        for (const std::string& p : supportFileProblems(assets_.root)) problem(p);
        return std::move(report_);
    }

  private:
    void problem(const std::string& text) { report_.problems.push_back(text); }

    bool checkId(const std::string& id, const char* what, const fs::path& where) {
        std::string why;
        if (isValidId(id, &why)) return true;
        problem(where.string() + ": " + what + " id \"" + id + "\" " + why);
        return false;
    }

    // Level ids are unique over every pack and the tutorial list.
    bool claim(const std::string& levelId, const std::string& owner) {
        auto [it, fresh] = owners_.emplace(levelId, owner);
        if (!fresh) problem("level \"" + levelId + "\" is listed in " + it->second + " and in " + owner);
        return fresh;
    }

    // Checks the pack's own fields and claims its levels without opening them. A pack that does
    // not parse claims nothing, so its level files are reported as stray too unless another list
    // names them.
    void checkPack(const std::string& id) {
        const fs::path path = assets_.pack(id);
        PackData pack;
        try {
            pack = packFromJson(nlohmann::json::parse(readFile(path)));
        } catch (const std::exception& e) {
            problem(path.string() + ": " + e.what());
            return;
        }
        ++report_.packs;
        if (pack.packID != id)
            problem(path.string() + ": packID \"" + pack.packID + "\" differs from its file name");
        if (pack.packName.empty()) problem(path.string() + ": packName is empty");
        for (float c : pack.packColor)
            if (!(c >= 0.0f && c <= 1.0f)) {
                problem(path.string() + ": packColor components must lie in 0..1");
                break;
            }
        if (pack.levels.empty()) problem(path.string() + ": the pack has no levels");
        // An empty pack fails here as well, even with index 0, because 0 >= 0.
        if (pack.previewLevelIndex < 0 || pack.previewLevelIndex >= static_cast<int>(pack.levels.size()))
            problem(path.string() + ": previewLevelIndex " + std::to_string(pack.previewLevelIndex) +
                    " is not a level of the pack");
        for (const std::string& level : pack.levels)
            if (checkId(level, "level", path)) claim(level, "pack \"" + id + "\"");
    }

    // Reports its own failures and then returns an empty matrix, so checkLevel only has to skip
    // the tests that need pixels.
    cv::Mat picture(const std::string& id, const char* suffix) {
        const fs::path path = findLevelImage(assets_, id, suffix);
        if (path.empty()) {
            problem((assets_.images() / (id + "_" + suffix)).string() +
                    ": picture missing (.jpg, .jpeg or .png)");
            return {};
        }
        try {
            return loadImage(path);
        } catch (const std::exception& e) {
            problem(e.what());
            return {};
        }
    }

    void checkLevel(const std::string& id, const std::string& credits) {
        // Marked before the file is read, so a level that fails to parse is still not tried again.
        levelsChecked_.insert(id);
        ++report_.levels;
        const fs::path path = assets_.level(id);
        LevelData level;
        try {
            level = levelFromJson(nlohmann::json::parse(readFile(path)));
        } catch (const std::exception& e) {
            problem(path.string() + ": " + e.what());
            return;
        }
        const std::string where = path.string() + ": ";
        if (level.levelID != id)
            problem(where + "levelID \"" + level.levelID + "\" differs from its file name");
        if (level.diffs.empty()) problem(where + "the level has no differences");
        if (level.authorsName.empty())
            problem(where + "authorsName is empty");
        else if (!credits.empty() && credits.find(level.authorsName) == std::string::npos)
            problem(where + "author \"" + level.authorsName + "\" is not in " + assets_.credits().string());
        if (level.licenceNote.empty()) problem(where + "licenceNote is empty");

        // The three are loaded before any is judged, so one run names each missing picture of the
        // level.
        const cv::Mat a = picture(id, "A");
        const cv::Mat b = picture(id, "B");
        const cv::Mat t = picture(id, "T");
        if (!t.empty() && t.cols != t.rows) problem(where + "thumbnail is not square");
        if (!t.empty() && pictureSide_ > 0 && (t.cols > kLevelPictureSide || t.rows > kLevelPictureSide))
            problem(where + "thumbnail (" + sizeText(t) + ") is larger than " +
                    std::to_string(kLevelPictureSide) + " px");
        for (const auto& [m, name] : {std::pair{&a, "A"}, std::pair{&b, "B"}})
            if (!m->empty() && pictureSide_ > 0 && (m->cols != pictureSide_ || m->rows != pictureSide_))
                problem(where + "picture " + name + " is " + sizeText(*m) + "; level pictures are " +
                        std::to_string(pictureSide_) + "x" + std::to_string(pictureSide_));
        // The reason was reported when loading failed, and without both pictures there is nothing
        // to compare.
        if (a.empty() || b.empty()) return;
        if (a.cols != a.rows) problem(where + "picture A is not square (" + sizeText(a) + ")");
        // The mask and the comparison below work pixel by pixel and need one common size. A
        // picture that is merely not square can still be compared.
        if (a.size() != b.size()) {
            problem(where + "pictures A (" + sizeText(a) + ") and B (" + sizeText(b) + ") differ in size");
            return;
        }
        // Starts black and collects the areas; what is still black at the end is where A and B
        // must agree.
        cv::Mat covered(a.size(), CV_8U, cv::Scalar(0));
        for (size_t i = 0; i < level.diffs.size(); ++i) {
            const std::string n = "difference " + std::to_string(i + 1);
            // The game leaves such an area out, so it can never be found: nothing else to check of it.
            if (auto why = areaProblem(level.diffs[i])) {
                problem(where + n + ": " + *why);
                // The area stays out of the mask, so pixels that differ inside it are also counted
                // as stray below.
                continue;
            }
            const PixelEllipse e = toEllipse(level.diffs[i], a.size());
            if (!insidePicture(e, a.size())) problem(where + n + " reaches outside the picture");
            if (e.semiX < 1.0f || e.semiY < 1.0f) problem(where + n + " has no size");
            // Rasterising may miss the rim by a pixel; the exact test of the rest is generous by one.
            drawEllipse(covered, e, 1.0f);
        }
        const cv::Mat stray = differingPixels(a, b) & ~covered;
        const int count = cv::countNonZero(stray);
        if (count > 0) {
            std::vector<cv::Point> pts;
            cv::findNonZero(stray, pts);
            // One line per level, however many pixels stray. The point list cannot be empty here
            // because count is above zero.
            problem(where + std::to_string(count) +
                    " pixels of A and B differ outside every area (first at x=" + std::to_string(pts[0].x) +
                    ", y=" + std::to_string(pts[0].y) + ")");
        }
    }

    // Level files no list names are content nobody can reach, usually left over from a renaming.
    void checkStrayFiles() {
        // With the error code a missing levels folder gives an empty loop instead of an exception.
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(assets_.content() / "levels", ec)) {
            if (entry.path().extension() != ".json") continue;
            const std::string id = entry.path().stem().string();
            // Looks at claims and not at what was checked, so a listed level whose file is broken
            // is not called stray as well.
            if (!owners_.count(id))
                problem(entry.path().string() + ": level is in no pack and not in the tutorial");
        }
    }

    static std::string sizeText(const cv::Mat& m) {
        return std::to_string(m.cols) + "x" + std::to_string(m.rows);
    }

    // Zero turns off the tests against a fixed size; the tests for square and equal sizes still
    // run.
    int pictureSide_;
    AssetPaths assets_;
    CheckReport report_;
    // Level id to the first list that named it, worded for use in a message.
    std::map<std::string, std::string> owners_;
    std::set<std::string> levelsChecked_;
};

}  // namespace

CheckReport checkAssets(const fs::path& assetsRoot, int pictureSide) {
    return Checker(assetsRoot, pictureSide).run();
}

}  // namespace levelmaker
