/*
 * Turns a JSON plan into the game's levels, packs, catalogue and photo credits. Loading resolves
 * paths, photos and ids and throws on the first fault. Running checks the credits first, then lets
 * worker threads make or keep the levels, sharing one result and one mutex. Packs, catalogue and
 * credits are written only after every level has succeeded, and files the plan does not name are
 * removed last, so a failed batch leaves those parts as they were.
 */
#include "levelmaker/Batch.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <thread>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "levelmaker/ImageIO.h"
#include "levelmaker/Preview.h"

namespace levelmaker {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The fallback covers a missing key only. A key that is present with the wrong type, null
// included, throws a json exception, which loadPlan reports with the plan's path.
template <typename T>
T get(const json& j, const char* name, T fallback) {
    auto it = j.find(name);
    return it == j.end() ? fallback : it->get<T>();
}

// A missing list gives an empty result. Names are checked here, so a misspelt kind stops the plan
// from loading instead of being dropped.
std::vector<ChangeKind> kindsFrom(const json& j, const std::string& where) {
    std::vector<ChangeKind> kinds;
    auto it = j.find("kinds");
    if (it == j.end()) return kinds;
    for (const json& k : *it) {
        const auto kind = changeFromName(k.get<std::string>());
        if (!kind) throw std::runtime_error(where + ": unknown change kind \"" + k.get<std::string>() + "\"");
        kinds.push_back(*kind);
    }
    return kinds;
}

// The photo folders, searched in order, and the name of the credit list each keeps beside its photos.
struct PhotoFolders {
    // The first folder is the one an override replaces, and the one used without a search when it
    // stands alone. The list must not be empty.
    std::vector<fs::path> folders;
    std::string creditsName;
};

std::string joined(const std::vector<fs::path>& folders) {
    std::string s;
    for (const fs::path& f : folders) s += (s.empty() ? "" : ", ") + f.string();
    return s;
}

// Where the level's photo is, and the credit list that must name it. With one folder the photo is
// taken to be there (a missing one fails that level alone); with several, the name must be in exactly
// one of them, or the level would depend on the order of the list.
void placePhoto(PlannedLevel& p, const std::string& name, const PhotoFolders& photos,
                const std::string& where) {
    // An empty name, allowed for hand-made levels, skips the search and stays with the first
    // folder.
    fs::path home = photos.folders.front();
    if (photos.folders.size() > 1 && !name.empty()) {
        std::vector<fs::path> found;
        for (const fs::path& f : photos.folders)
            if (fs::is_regular_file(f / name)) found.push_back(f);
        if (found.empty()) {
            // Listing the folders that do not exist tells a mistyped or unmounted folder from a
            // photo that is really absent.
            std::vector<fs::path> missing;
            for (const fs::path& f : photos.folders)
                if (!fs::is_directory(f)) missing.push_back(f);
            throw std::runtime_error(where + ": level " + p.options.id + ": photo " + name +
                                     " is in none of the photo folders " + joined(photos.folders) +
                                     (missing.empty() ? "" : " (no such folder: " + joined(missing) + ")"));
        }
        if (found.size() > 1)
            throw std::runtime_error(where + ": level " + p.options.id + ": photo " + name +
                                     " is in more than one photo folder: " + joined(found));
        home = found.front();
    }
    // With an empty name this path ends in a separator and has an empty filename, which runBatch
    // takes to mean that there is no photo to credit.
    p.options.photo = home / name;
    p.credits = home / photos.creditsName;
}

// Builds one level from its plan entry. Fields read with at() are required and throw when absent,
// the others have defaults; `where` is the plan's path, used to start the messages.
PlannedLevel levelFrom(const json& j, const PhotoFolders& photos, const std::string& group,
                       const std::string& where, int defaultSize) {
    PlannedLevel p;
    p.group = group;
    GenerateOptions& o = p.options;
    o.id = j.at("id").get<std::string>();
    p.handMade = get<bool>(j, "handMade", false);
    if (p.handMade) {
        // Its pictures and areas are in the assets already (made with `detect`); only its credit is needed.
        placePhoto(p, get<std::string>(j, "photo", ""), photos, where);
        return p;
    }
    // The id has to be set before this call, since the messages of placePhoto name the level by
    // it.
    placePhoto(p, j.at("photo").get<std::string>(), photos, where);
    o.size = get<int>(j, "size", defaultSize);
    o.differences = j.at("differences").get<int>();
    o.author = j.at("author").get<std::string>();
    o.licence = j.at("licence").get<std::string>();
    o.seed = get<uint32_t>(j, "seed", 1);
    o.hardness = get<float>(j, "hardness", 0.5f);
    o.upscale = get<bool>(j, "upscale", false);
    o.kinds = kindsFrom(j, where);
    // The shipped levels were made by the segment finder: an entry asks for the object finder by name.
    if (j.contains("finder")) {
        // A finder that is not a string is treated like an unknown name, so both end in the same
        // message.
        const auto finder =
            j.at("finder").is_string() ? finderFromName(j.at("finder").get<std::string>()) : std::nullopt;
        if (!finder)
            throw std::runtime_error(where + ": finder of " + o.id + " is \"objects\" or \"segments\"");
        o.finder = *finder;
    }
    if (j.contains("crop")) {
        const auto c = j.at("crop").get<std::vector<int>>();
        if (c.size() != 3) throw std::runtime_error(where + ": crop of " + o.id + " needs x, y and side");
        // The third number serves as both width and height: [100, 50, 800] is the 800 by 800
        // square whose corner is at 100, 50.
        o.crop = cv::Rect(c[0], c[1], c[2], c[2]);
    }
    // The fallback is the value the rules already hold, so their default is kept in one place.
    o.rules.minMeanDeltaE = get<double>(j, "minMeanDeltaE", o.rules.minMeanDeltaE);
    if (j.contains("avoid"))
        for (const json& r : j.at("avoid")) {
            const auto v = r.get<std::vector<float>>();
            if (v.size() != 4 ||
                !(0 <= v[0] && v[0] < v[2] && v[2] <= 1 && 0 <= v[1] && v[1] < v[3] && v[3] <= 1))
                throw std::runtime_error(
                    where + ": avoid of " + o.id +
                    " needs rectangles [x0, y0, x1, y1] in fractions of the photo, x0 < x1, "
                    "y0 < y1");
            // The plan gives two corners, the options want a corner and a size: [0.1, 0.2, 0.4,
            // 0.6] becomes x 0.1, y 0.2, width 0.3, height 0.4.
            o.avoid.emplace_back(v[0], v[1], v[2] - v[0], v[3] - v[1]);
        }
    if (j.contains("picks")) {
        o.picks = picksFromJson(j.at("picks"), where, o.id);
        // Fewer picks than differences are accepted; more could not all be used.
        if (static_cast<int>(o.picks.size()) > o.differences)
            throw std::runtime_error(where + ": " + o.id + " has " + std::to_string(o.picks.size()) +
                                     " picks for " + std::to_string(o.differences) + " differences");
    }
    return p;
}

// Returns the file name with its extension, the form in which the credit lists name a photo.
std::string stem(const fs::path& p) {
    return p.filename().string();
}

// The id of a level picture file ("p1l1_A.jpg" -> "p1l1"), or nothing for other files.
std::optional<std::string> pictureId(const fs::path& file) {
    const std::string s = file.stem().string();
    // Three characters are the least that leave an id in front of the suffix: "a_B" gives "a",
    // while "_B" gives nothing.
    if (s.size() < 3 || s[s.size() - 2] != '_') return std::nullopt;
    const char suffix = s.back();
    if (suffix != 'A' && suffix != 'B' && suffix != 'T') return std::nullopt;
    return s.substr(0, s.size() - 2);
}

}  // namespace

// Reads the plan and resolves its relative paths against the folder the plan file lies in, so the
// working directory does not matter. The override is used as given.
Plan loadPlan(const fs::path& path, const fs::path& photosOverride) {
    json j;
    try {
        j = json::parse(readFile(path));
    } catch (const std::exception& e) {
        throw std::runtime_error(path.string() + ": " + e.what());
    }
    const fs::path base = path.parent_path();
    Plan plan;
    try {
        PhotoFolders photos;
        const json& listed = j.at("photos");
        if (listed.is_array()) {
            for (const json& f : listed) photos.folders.push_back(base / f.get<std::string>());
            if (photos.folders.empty())
                throw std::runtime_error(path.string() + ": \"photos\" lists no folder");
        } else {
            photos.folders.push_back(base / listed.get<std::string>());
        }
        // The override stands in for the first folder (the photos kept outside the repository); the
        // others are still searched.
        if (!photosOverride.empty()) photos.folders.front() = photosOverride;
        photos.creditsName = get<std::string>(j, "credits", "CREDITS.md");
        // The lists keep the order of the folders, and unitedCredits takes its header from the
        // first of them.
        for (const fs::path& f : photos.folders) plan.credits.push_back(f / photos.creditsName);
        plan.assets = base / j.at("assets").get<std::string>();
        if (j.contains("previews")) plan.previews = base / j["previews"].get<std::string>();
        const int size = get<int>(j, "size", 1024);
        // All levels go into one flat list, the tutorial's first and then each pack's, with the
        // group name telling them apart. This order is also the order of play that runBatch writes
        // out.
        for (const json& t : j.at("tutorial"))
            plan.levels.push_back(levelFrom(t, photos, "tutorial", path.string(), size));
        for (const json& pj : j.at("packs")) {
            PlannedPack p;
            p.pack.packID = pj.at("packID").get<std::string>();
            p.pack.packName = pj.at("packName").get<std::string>();
            const auto c = pj.at("packColor").get<std::vector<float>>();
            // Checked before the copy below, which would otherwise write past a colour of fixed
            // size or leave part of it unset.
            if (c.size() != 4)
                throw std::runtime_error("packColor of " + p.pack.packID + " needs four numbers");
            std::copy(c.begin(), c.end(), p.pack.packColor.begin());
            p.pack.previewLevelIndex = get<int>(pj, "previewLevelIndex", 0);
            for (const json& l : pj.at("levels"))
                plan.levels.push_back(levelFrom(l, photos, p.pack.packID, path.string(), size));
            plan.packs.push_back(p);
        }
    } catch (const json::exception& e) {
        // Only json exceptions get the path added here; the runtime errors thrown inside the block
        // pass through with the text they have.
        throw std::runtime_error(path.string() + ": " + e.what());
    }
    // Ids must be unique across the tutorial and all packs together, because they name the level
    // files, pictures and previews in shared folders.
    std::set<std::string> ids;
    for (const PlannedLevel& l : plan.levels) {
        std::string why;
        if (!isValidId(l.options.id, &why))
            throw std::runtime_error(path.string() + ": level id \"" + l.options.id + "\" " + why);
        if (!ids.insert(l.options.id).second)
            throw std::runtime_error(path.string() + ": level id \"" + l.options.id + "\" appears twice");
    }
    return plan;
}

namespace {

// Splits a table row into trimmed cells. The leading bar is skipped, so "| a | b |" gives "a" and
// "b"; a blank cell stays as an empty string, which keeps the later column numbers right. The row
// must not be empty.
std::vector<std::string> cellsOf(const std::string& row) {
    std::vector<std::string> cells;
    std::istringstream in(row.substr(1));
    for (std::string c; std::getline(in, c, '|');) {
        const size_t a = c.find_first_not_of(' '), b = c.find_last_not_of(' ');
        cells.push_back(a == std::string::npos ? "" : c.substr(a, b - a + 1));
    }
    return cells;
}

}  // namespace

// The table rows of every folder's list under the first list's header: the rows are the union, and
// the shipped table takes its columns from that header, so every list must have the same columns.
static std::string unitedCredits(const std::vector<fs::path>& lists) {
    std::string united;
    std::string firstHeader;
    for (const fs::path& list : lists) {
        const std::string text = readFile(list);
        if (united.empty()) {
            // The first list goes in whole, with any prose around its table. The newline added at
            // its end keeps the next list's first row from running on in the same line.
            united = text;
            if (!united.empty() && united.back() != '\n') united += '\n';
        }
        std::istringstream in(text);
        std::string line;
        bool header = false;
        while (std::getline(in, line)) {
            // Dropping the carriage return lets a list with Windows line ends match the header of
            // one without.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.rfind("|", 0) != 0) continue;
            if (!header) {
                header = true;
                if (firstHeader.empty())
                    firstHeader = line;
                else if (line != firstHeader)
                    throw std::runtime_error(list.string() + ": its table's columns (" + line +
                                             ") are not those of " + lists.front().string() + " (" +
                                             firstHeader + ")");
                std::getline(in, line);  // the rule under the header
                continue;
            }
            // Comparing addresses tells whether this is the first list, whose rows are in the text
            // already; only the rows of the others are appended.
            if (&list != &lists.front()) united += line + "\n";
        }
    }
    return united;
}

// Looks for a line that starts with "| " and the photo's file name, so the photo must be the first
// column and have exactly one space before it.
static bool hasCreditRow(const std::string& sourceCredits, const std::string& photo) {
    std::istringstream in(sourceCredits);
    std::string line;
    while (std::getline(in, line))
        if (line.compare(0, 2 + photo.size(), "| " + photo) == 0) return true;
    return false;
}

// Writes the credit table that ships with the game. Each source row whose photo is used gets a
// leading cell with its level ids, so a photo used by p1l1 and p1l3 starts "| p1l1, p1l3 |
// photo.jpg |"; rows of unused photos are left out.
std::string shippedCredits(const std::string& sourceCredits,
                           const std::vector<std::pair<std::string, std::string>>& photoAndLevel,
                           const std::map<std::string, std::string>& authorOf) {
    // Grouping by photo gives one row for a photo that several levels share, with the ids in the
    // order they were passed in.
    std::map<std::string, std::vector<std::string>> levelsOf;
    for (const auto& [photo, level] : photoAndLevel) levelsOf[photo].push_back(level);
    std::ostringstream out;
    out << "# Photo credits\n\n"
           "The level pictures are edited and altered versions of these photographs and illustrations, each "
           "under\n"
           "the licence named beside it. The pictures of a level are `LevelImages/ID_A`, `ID_B` and "
           "`ID_T`.\n\n";
    // The rows are the source list's own, with the levels in front: so is the header, or the columns
    // would not line up with the cells.
    std::istringstream in(sourceCredits);
    std::string line;
    bool header = false;
    int authorColumn = -1;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("|", 0) != 0) continue;
        if (!header) {
            std::string rule;
            std::getline(in, rule);
            // The source header begins with its own bar, so putting "| levels " in front adds a
            // column; the rule gets a matching "|---".
            out << "| levels " << line << "\n|---" << rule << "\n";
            header = true;
            const std::vector<std::string> names = cellsOf(line);
            // Without a column called exactly "author" the index stays at -1 and the rows keep the
            // list's wording.
            for (size_t i = 0; i < names.size(); ++i)
                if (names[i] == "author") authorColumn = static_cast<int>(i);
            continue;
        }
        for (const auto& [photo, levels] : levelsOf) {
            // Position 2 is just past the "| " that opens a row, the same place hasCreditRow looks
            // at.
            if (line.compare(2, photo.size(), photo) != 0) continue;
            std::string ids;
            for (const std::string& l : levels) ids += (ids.empty() ? "" : ", ") + l;
            // The levels credit the photo by the name the plan gives; where the list names it otherwise
            // (or not at all), that name leads the cell, so a level's credit can be found here.
            std::string row = line;
            // The name is searched for in the whole row, not just in the author cell. If it is
            // there, the row ships unchanged.
            const auto named = authorOf.find(photo);
            if (named != authorOf.end() && authorColumn >= 0 &&
                line.find(named->second) == std::string::npos) {
                std::vector<std::string> cells = cellsOf(line);
                if (authorColumn < static_cast<int>(cells.size())) {
                    // The list's own wording is kept in brackets behind the plan's name, so
                    // neither credit is lost.
                    cells[authorColumn] = named->second + " (the photo list: " + cells[authorColumn] + ")";
                    row.clear();
                    for (const std::string& c : cells) row += "| " + c + " ";
                    row += "|";
                }
            }
            out << "| " << ids << " " << row << "\n";
        }
    }
    return out.str();
}

BatchResult runBatch(const Plan& plan, const std::function<void(const std::string&)>& progress, int jobs,
                     const std::set<std::string>& only) {
    // Every requested id is checked before any work starts, so a typing error can't pass as a run
    // that kept everything.
    for (const std::string& id : only)
        if (std::none_of(plan.levels.begin(), plan.levels.end(),
                         [&](const PlannedLevel& l) { return l.options.id == id; }))
            throw std::runtime_error("--only: the plan has no level \"" + id + "\"");
    BatchResult result;
    AssetPaths assets{plan.assets};
    const std::string sourceCredits = unitedCredits(plan.credits);
    // A photo its folder's list does not name would ship with no credit at all; refuse before making
    // anything.
    std::map<fs::path, std::string> listOf;
    // Each level is checked against the list of its own photo folder, not the united one, so a row
    // in another folder's list does not count. The keys match because placePhoto and loadPlan
    // build these paths in the same way.
    for (const fs::path& list : plan.credits) listOf[list] = readFile(list);
    for (const PlannedLevel& l : plan.levels) {
        const std::string photo = stem(l.options.photo);
        if (!photo.empty() && !hasCreditRow(listOf[l.credits], photo))
            result.failures.push_back(l.options.id + ": photo " + photo + " has no row in " +
                                      l.credits.string() + ", so its credit would not ship");
    }
    // Nothing has been written at this point, and all levels without a credit row are reported
    // together.
    if (!result.failures.empty()) return result;
    const size_t total = plan.levels.size();
    // One slot per level, filled by the worker that handles it. A level that fails leaves its slot
    // empty, so the values may be read only after the check for failures that follows the join.
    std::vector<std::optional<float>> difficulty(total);
    std::mutex mutex;
    std::atomic<size_t> nextJob{0};
    std::atomic<size_t> finished{0};
    // hardware_concurrency may return 0 when the count is unknown; the max keeps at least one
    // worker.
    if (jobs <= 0) jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

    // OpenCV builds its colour conversion tables on first use without a lock; build them here, once,
    // before the workers race to (each would build its own and all but one would leak).
    {
        // The 8-bit and the floating-point conversions are both run, in both directions for Lab,
        // because they use different tables.
        cv::Mat tiny(2, 2, CV_8UC3, cv::Scalar(10, 20, 30)), lab, back, f;
        cv::cvtColor(tiny, lab, cv::COLOR_BGR2Lab);
        cv::cvtColor(lab, back, cv::COLOR_Lab2BGR);
        tiny.convertTo(f, CV_32FC3, 1.0 / 255.0);
        cv::cvtColor(f, lab, cv::COLOR_BGR2Lab);
        cv::cvtColor(lab, back, cv::COLOR_Lab2BGR);
        cv::cvtColor(f, lab, cv::COLOR_BGR2HSV);
        cv::cvtColor(lab, back, cv::COLOR_HSV2BGR);
    }
    auto worker = [&] {
        // The atomic increment hands each index to exactly one worker. Levels therefore finish in
        // any order, which is why results are stored by index and not appended.
        for (size_t i = nextJob++; i < total; i = nextJob++) {
            const PlannedLevel& p = plan.levels[i];
            const auto start = std::chrono::steady_clock::now();
            std::string line;
            try {
                // Hand-made levels are kept even when `only` names them; an empty `only` asks for
                // all the others.
                const bool kept = p.handMade || (!only.empty() && !only.count(p.options.id));
                if (kept) {
                    // A kept level is still read, since its difficulty is needed for the order
                    // check later. If its file is missing or broken, the exception makes it a
                    // failure like any other.
                    const LevelData level = levelFromJson(json::parse(readFile(assets.level(p.options.id))));
                    // The callback runs on worker threads but under this lock, so two workers
                    // never call it at once. It must not wait for another worker to report.
                    std::lock_guard lock(mutex);
                    difficulty[i] = level.difficulty;
                    ++result.made;
                    char counter[48];
                    std::snprintf(counter, sizeof counter, "[%zu/%zu] ", ++finished, total);
                    progress(
                        counter + p.options.id +
                        (p.handMade ? ": made by hand, kept as it is" : ": not asked for, kept as it is"));
                    // This level has been counted and reported here, so it must skip the shared
                    // report at the end of the loop.
                    continue;
                }
                GeneratedLevel level = generateLevel(p.options);
                writeLevel(level, assets);
                std::string kinds;
                for (const GeneratedChange& c : level.changes)
                    kinds += (kinds.empty() ? "" : ", ") + describeChange(c);
                // Previews are optional and come after writeLevel, so an error in drawing or
                // saving one still marks the level as failed.
                if (!plan.previews.empty()) {
                    std::vector<PixelEllipse> areas;
                    for (const GeneratedChange& c : level.changes) areas.push_back(c.area);
                    char title[200];
                    // snprintf cuts a long title to the buffer instead of overrunning it.
                    std::snprintf(title, sizeof title, "%s  (%s, %s)  %zu differences, difficulty %.2f",
                                  p.options.id.c_str(), p.group.c_str(), stem(p.options.photo).c_str(),
                                  level.changes.size(), level.level.difficulty);
                    const cv::Mat sheet =
                        makePreview(level.pictureA, level.pictureB, areas, title, changeNotes(level));
                    writeFileAtomic(plan.previews / (p.options.id + ".png"), encodePng(sheet));
                }
                const double secs =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                char buf[256];
                std::snprintf(buf, sizeof buf, "%s (%s): %zu differences, difficulty %.2f, %.1f s",
                              p.options.id.c_str(), stem(p.options.photo).c_str(), level.changes.size(),
                              level.level.difficulty, secs);
                // The kinds in the log, so a rebuild can be compared with the last one at a glance.
                line = std::string(buf) + ": " + kinds;
                // Each refusal goes in front of the text so far, so with two of them the second
                // stands above the first and the level's own line comes last. All of it is passed
                // on in one progress call.
                for (const std::string& refused : level.refusedPicks) line = refused + "\n" + line;
                // This lock ends with the try block. That matters because the same mutex is locked
                // again below, and a std::mutex locked twice by one thread would hang.
                std::lock_guard lock(mutex);
                difficulty[i] = level.level.difficulty;
                ++result.made;
            } catch (const std::exception& e) {
                // Exceptions must not leave the thread function, or the program would terminate.
                // The failure is recorded and the worker goes on to the next level.
                line = p.options.id + ": FAILED: " + e.what();
                std::lock_guard lock(mutex);
                result.failures.push_back(line);
            }
            std::lock_guard lock(mutex);
            char counter[48];
            // Counting while the mutex is held makes the numbers appear in rising order, for
            // failed levels as well.
            std::snprintf(counter, sizeof counter, "[%zu/%zu] ", ++finished, total);
            progress(counter + line);
        }
    };
    std::vector<std::thread> threads;
    // There are never more threads than levels, and an empty plan starts none.
    for (int t = 0; t < std::min<int>(jobs, static_cast<int>(total)); ++t) threads.emplace_back(worker);
    // The workers hold references to the locals of this function, so all of them must end before
    // the results are read or the function returns.
    for (std::thread& t : threads) t.join();
    // One failed level stops the batch here: packs, catalogue and credits are not written and
    // nothing is removed. The levels that did succeed have already been written.
    if (!result.failures.empty()) return result;

    // Levels keep the plan's order; difficulty should rise through it, so say where it does not.
    CatalogData catalog;
    std::set<std::string> planned;
    std::vector<std::pair<std::string, std::string>> credited;
    std::map<std::string, std::string> authorOf;
    // Returns a group's ids in plan order and, on the way, fills planned, credited and authorOf.
    // It must therefore run for the tutorial and every pack before the credits are written and old
    // files removed; a group left out would lose its level files.
    auto ordered = [&](const std::string& group) {
        std::vector<std::string> ids;
        const PlannedLevel* previous = nullptr;
        float previousDifficulty = 0;
        for (size_t i = 0; i < total; ++i) {
            const PlannedLevel& l = plan.levels[i];
            if (l.group != group) continue;
            // Equal difficulty warns too, and each level is compared only with the one before it:
            // 0.30, 0.50, 0.40, 0.45 warns once, at 0.40. The warning does not stop the batch.
            if (previous && *difficulty[i] <= previousDifficulty) {
                char buf[200];
                std::snprintf(buf, sizeof buf,
                              "warning: %s: difficulty does not rise from %s (%.2f) to %s (%.2f)",
                              group.c_str(), previous->options.id.c_str(), previousDifficulty,
                              l.options.id.c_str(), *difficulty[i]);
                progress(buf);
            }
            previous = &l;
            previousDifficulty = *difficulty[i];
            ids.push_back(l.options.id);
            planned.insert(l.options.id);
            if (!l.options.photo.filename().empty()) {
                credited.push_back({stem(l.options.photo), l.options.id});
                // Where levels share a photo but name different authors, the last one in the plan
                // is used for the row.
                if (!l.options.author.empty()) authorOf[stem(l.options.photo)] = l.options.author;
            }
        }
        return ids;
    };
    catalog.tutorial = ordered("tutorial");
    for (const PlannedPack& p : plan.packs) {
        // The pack is copied because the plan is const and its level list is only known now.
        PackData pack = p.pack;
        pack.levels = ordered(pack.packID);
        writeJsonAtomic(assets.pack(pack.packID), toJson(pack));
        catalog.packs.push_back(pack.packID);
        progress("pack " + pack.packID + ": " + std::to_string(pack.levels.size()) + " levels");
    }
    // Written after the pack files it names, so a run that breaks off midway does not leave a new
    // catalogue pointing to packs that were never written.
    writeJsonAtomic(assets.catalog(), toJson(catalog));
    writeFileAtomic(assets.credits(), shippedCredits(sourceCredits, credited, authorOf));

    // What the plan no longer names would linger unreachable; hand-made levels it keeps stay.
    std::error_code ec;
    std::set<std::string> packIds(catalog.packs.begin(), catalog.packs.end());
    for (const auto& e : fs::directory_iterator(assets.content() / "packs", ec))
        if (e.path().extension() == ".json" && !packIds.count(e.path().stem().string())) {
            progress("removing " + e.path().string());
            fs::remove(e.path(), ec);
        }
    // planned holds the kept levels as well as the new ones, so a run limited by `only` does not
    // delete the levels it left alone.
    for (const auto& e : fs::directory_iterator(assets.content() / "levels", ec))
        if (e.path().extension() == ".json" && !planned.count(e.path().stem().string())) {
            progress("removing " + e.path().string());
            fs::remove(e.path(), ec);
        }
    for (const auto& e : fs::directory_iterator(assets.images(), ec)) {
        // Files whose names lack the _A, _B or _T ending give no id and are left in the folder,
        // whatever they are.
        const auto id = pictureId(e.path());
        if (id && !planned.count(*id)) {
            progress("removing " + e.path().string());
            fs::remove(e.path(), ec);
        }
    }
    return result;
}

}  // namespace levelmaker
