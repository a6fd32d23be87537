// levelmaker: makes and checks the game's levels. See `levelmaker help`.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "levelmaker/AssetChecks.h"
#include "levelmaker/Batch.h"
#include "levelmaker/Checker.h"
#include "levelmaker/Detector.h"
#include "levelmaker/Generator.h"
#include "levelmaker/ImageIO.h"
#include "levelmaker/OptionBounds.h"
#include "levelmaker/Preview.h"

namespace fs = std::filesystem;
using namespace levelmaker;

namespace {

// Printed to stdout when help is asked for, and to stderr after a mistake on the command line.
const char* kUsage =
    "usage:\n"
    "  levelmaker generate PHOTO --id ID --differences N --out ASSETS [--size PX] [--seed S]\n"
    "             [--author NAME] [--licence TEXT] [--hardness H] [--kinds k1,k2,..] [--upscale]\n"
    "             [--crop X,Y,SIDE] [--picks FILE] [--finder objects|segments]\n"
    "             [--min-delta-e E] [--min-coarse-delta-e E] [--preview PNG]\n"
    "  levelmaker detect A B --id ID --out ASSETS [--author NAME] [--licence TEXT] [--tolerance T]\n"
    "             [--clean] [--preview PNG]\n"
    "  levelmaker check ASSETS\n"
    "  levelmaker batch PLAN [--photos DIR] [--jobs N] [--only ID[,ID...]]\n"
    "change kinds: remove, add, recolour, resize, mirror, move, detail\n"
    "hardness: -0.6 (huge, bold changes) .. 1 (small, subtle ones), default 0.5\n";

// A mistake in the command line itself. main answers it with the usage text and exit code 2, where
// other errors give only their message and exit code 1.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Positional arguments and --flags; flags in `switches` take no value.
struct Args {
    std::vector<std::string> positional;
    std::map<std::string, std::string> flags;

    // Parsing starts at `from`, past the program and command names. A repeated flag keeps its last
    // value.
    Args(int argc, char** argv, int from, const std::vector<std::string>& switches) {
        for (int i = from; i < argc; ++i) {
            std::string a = argv[i];
            // Only a double dash marks a flag, so an argument such as -0.6 is not mistaken for
            // one.
            if (a.rfind("--", 0) != 0) {
                positional.push_back(a);
                continue;
            }
            bool isSwitch = false;
            for (const std::string& s : switches) isSwitch |= (a == s);
            if (isSwitch) {
                flags[a] = "1";
            } else {
                if (i + 1 >= argc) throw UsageError(a + " needs a value");
                // Takes the next argument whatever it looks like and steps over it, so that it
                // does not also count as positional.
                flags[a] = argv[++i];
            }
        }
    }
    bool has(const std::string& f) const { return flags.count(f) > 0; }
    std::string str(const std::string& f, const std::string& fallback = "") const {
        auto it = flags.find(f);
        return it == flags.end() ? fallback : it->second;
    }
    // Tells a flag that was not given from one given with an empty value; only the first is an
    // error here.
    std::string required(const std::string& f) const {
        if (!has(f)) throw UsageError(f + " is required");
        return str(f);
    }
    template <typename T>
    T number(const std::string& f, T fallback) const {
        // The fallback is returned unchecked; callers use values such as -1 to notice an absent
        // flag.
        if (!has(f)) return fallback;
        if (auto problem = optionValueProblem(f, str(f))) throw UsageError(*problem);
        std::istringstream in(str(f));
        T v{};
        // The whole text has to be used up: "12px" is refused, and so is "1.5" for an int, where
        // reading stops at the dot.
        if (!(in >> v) || !in.eof()) throw UsageError(f + " wants a number, not \"" + str(f) + "\"");
        return v;
    }
};

void writePreview(const fs::path& path, const cv::Mat& a, const cv::Mat& b,
                  const std::vector<PixelEllipse>& areas, const std::string& title,
                  const std::vector<std::string>& notes) {
    writeFileAtomic(path, encodePng(makePreview(a, b, areas, title, notes)));
    std::printf("preview: %s\n", path.string().c_str());
}

// Turns the flags into GenerateOptions, makes the level, writes it and reports on it. Mistakes in
// the flags throw before any picture work begins.
int generate(const Args& args) {
    if (args.positional.size() != 1) throw UsageError("generate takes one PHOTO");
    GenerateOptions o;
    o.photo = args.positional[0];
    o.id = args.required("--id");
    // An absent flag becomes -1 and fails the same test as a count below 1, so one message serves
    // both.
    o.differences = args.number<int>("--differences", -1);
    if (o.differences < 1) throw UsageError("--differences N (at least 1) is required");
    o.size = args.number<int>("--size", 1024);
    if (o.size < 64) throw UsageError("--size must be at least 64");
    o.seed = args.number<uint32_t>("--seed", 1);
    o.author = args.str("--author", "unknown");
    // The option's own default is passed as the fallback, so leaving the flag out changes nothing.
    // The two deltaE limits below work the same way.
    o.licence = args.str("--licence", o.licence);
    o.hardness = args.number<float>("--hardness", 0.5f);
    o.upscale = args.has("--upscale");
    o.finder = Finder::Objects;
    if (args.has("--finder")) {
        const auto finder = finderFromName(args.str("--finder"));
        if (!finder) throw UsageError("--finder is objects or segments");
        o.finder = *finder;
    }
    o.rules.minMeanDeltaE = args.number<double>("--min-delta-e", o.rules.minMeanDeltaE);
    o.rules.minCoarseDeltaE = args.number<double>("--min-coarse-delta-e", o.rules.minCoarseDeltaE);
    if (args.has("--crop")) {
        std::vector<int> c;
        std::istringstream in(args.str("--crop"));
        for (std::string v; std::getline(in, v, ',');) {
            // std::stoi throws for text that is no number and for one too large for an int; both
            // end as the same usage error.
            try {
                c.push_back(std::stoi(v));
            } catch (const std::exception&) {
                throw UsageError("--crop takes X,Y,SIDE in the photo's pixels");
            }
        }
        if (c.size() != 3 || c[0] < 0 || c[1] < 0 || c[2] < 1)
            throw UsageError("--crop takes X,Y,SIDE in the photo's pixels");
        // The side is given once and used twice, so the crop is always square: 10,20,300 starts at
        // (10, 20) and spans 300x300.
        o.crop = cv::Rect(c[0], c[1], c[2], c[2]);
    }
    if (args.has("--kinds")) {
        // Kinds are added in the order given, and one named twice is added twice. Without the flag
        // the list is left as GenerateOptions has it.
        std::istringstream in(args.str("--kinds"));
        for (std::string k; std::getline(in, k, ',');) {
            const auto kind = changeFromName(k);
            if (!kind) throw UsageError("unknown change kind \"" + k + "\"");
            o.kinds.push_back(*kind);
        }
    }
    if (args.has("--picks")) {
        const std::string file = args.str("--picks");
        nlohmann::json list;
        try {
            list = nlohmann::json::parse(readFile(file));
        } catch (const std::exception& e) {
            // The parser's message does not say which file was read, so the name goes in front.
            // This is a fault in the file, not in the command line, hence no UsageError.
            throw std::runtime_error(file + ": " + e.what());
        }
        o.picks = picksFromJson(list, file, o.id);
    }
    // Asked for before generating, so that a forgotten --out fails at once and not after the slow
    // part.
    const AssetPaths assets{args.required("--out")};
    const GeneratedLevel level = generateLevel(o);
    // Refused picks go to stderr and do not stop the run; the level is still written.
    for (const std::string& refused : level.refusedPicks) std::fprintf(stderr, "%s\n", refused.c_str());
    writeLevel(level, assets);
    std::vector<PixelEllipse> areas;
    std::string kinds;
    // One pass fills the areas for the preview and the joined list of kinds for the summary line,
    // and prints each change numbered from 1.
    for (size_t i = 0; i < level.changes.size(); ++i) {
        const GeneratedChange& c = level.changes[i];
        areas.push_back(c.area);
        if (!kinds.empty()) kinds += ", ";
        kinds += describeChange(c);
        std::printf("  %s\n", describeChangeInFull(c, static_cast<int>(i) + 1).c_str());
    }
    std::printf("%s: %zu differences (%s), difficulty %.2f, written under %s\n", o.id.c_str(),
                level.changes.size(), kinds.c_str(), level.level.difficulty, assets.root.string().c_str());
    if (args.has("--preview"))
        writePreview(args.str("--preview"), level.pictureA, level.pictureB, areas,
                     o.id + "  difficulty " + std::to_string(level.level.difficulty).substr(0, 4),
                     changeNotes(level));
    return 0;
}

// Takes in a ready-made pair: finds the differences, measures them and writes the pictures, a
// thumbnail and the level's JSON. Nothing is staged until both pictures have passed the checks.
int detect(const Args& args) {
    if (args.positional.size() != 2) throw UsageError("detect takes two pictures, A and B");
    const fs::path pathA = args.positional[0], pathB = args.positional[1];
    const std::string id = args.required("--id");
    std::string why;
    // The id becomes part of the file names below, so it is checked before any path is built from
    // it.
    if (!isValidId(id, &why)) throw std::runtime_error("level id \"" + id + "\" " + why);
    const AssetPaths assets{args.required("--out")};
    cv::Mat a = loadImage(pathA), b = loadImage(pathB);
    // The areas are found by comparing the two pictures, so the sizes must match before detection
    // starts.
    if (a.size() != b.size())
        throw std::runtime_error(pathA.string() + " and " + pathB.string() + " differ in size");
    if (a.cols != a.rows) throw std::runtime_error(pathA.string() + " is not square");
    DetectSettings settings;
    settings.tolerance = args.number<int>("--tolerance", 0);
    DetectResult found = detectDifferences(a, b, settings);
    if (found.differences.empty())
        throw std::runtime_error(pathA.string() + " and " + pathB.string() + " do not differ");
    std::optional<CleanPair> clean;
    if (args.has("--clean")) {
        // Rebuild B from A outside the differences, then find the areas again on the exact pair.
        clean = cleanPair(a, b, found);
        // From here on the cleaned pictures stand in for the inputs, so the measures, thumbnail
        // and preview all describe what is written.
        a = clean->a;
        b = clean->b;
        // Default settings, not the user's tolerance, which was meant for the raw pair. The result
        // replaces the first one, so its areas and counts are the ones reported.
        found = detectDifferences(a, b, DetectSettings{});
        std::printf("cleaned: B now equals A outside %zu differences\n", found.differences.size());
    }

    LevelData level;
    level.levelID = id;
    level.authorsName = args.str("--author", "unknown");
    level.licenceNote = args.str("--licence", "Licensed under CC BY Licence. Photo edited and altered.");
    std::vector<ChangeMeasure> measures;
    std::vector<PixelEllipse> areas;
    const FairnessRules rules;
    // Fills the level's areas, the measures and the preview's areas in the same order. An unfair
    // difference or one reaching outside the picture only brings a warning and is still written.
    for (size_t i = 0; i < found.differences.size(); ++i) {
        const DetectedDifference& d = found.differences[i];
        level.diffs.push_back(toArea(d.area, a.size()));
        measures.push_back(d.measure);
        areas.push_back(d.area);
        std::string verdict;
        const bool fair = isFair(d.measure, a.cols, rules, &verdict);
        // The semi-axes are doubled to print full width and height: 20 by 15 shows as 40x30 px.
        std::printf("  %zu: at (%.0f, %.0f) px, %.0fx%.0f px, mean deltaE %.1f%s%s\n", i + 1, d.area.centre.x,
                    d.area.centre.y, 2 * d.area.semiX, 2 * d.area.semiY, d.measure.meanDeltaE,
                    fair ? "" : "  warning: ", fair ? "" : verdict.c_str());
        if (!insidePicture(d.area, a.size()))
            std::printf("     warning: the area reaches outside the picture\n");
    }
    level.difficulty = levelDifficulty(measures, a.cols);
    if (found.ignoredPixels > 0)
        std::printf(
            "warning: %d differing pixels in small specks were left out; `check` will report them (try "
            "--clean)\n",
            found.ignoredPixels);

    // The pictures, thumbnail and level are staged together and committed once at the end, after
    // all the encoding and reading that could throw.
    FileBatch batch;
    auto copyPicture = [&](const fs::path& from, const char* suffix) {
        std::string ext = from.extension().string();
        // The cast matters: std::tolower is undefined for negative values, which a plain char can
        // hold.
        for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // JPEG and PNG keep their type; any other format is stored as PNG.
        if (ext != ".jpg" && ext != ".jpeg" && ext != ".png") ext = ".png";
        const fs::path to = assets.images() / (id + "_" + suffix + ext);
        std::error_code ec;
        // The input may already be the target file, as when a level is taken in again from its own
        // folder; then there is nothing to copy.
        if (fs::exists(to, ec) && fs::equivalent(from, to, ec)) return;
        // Files are copied byte for byte where possible, so a JPEG loses no quality to a second
        // encoding. A .bmp is decoded and encoded as PNG, and so is a file ending in .PNG, as this
        // test heeds case.
        batch.stage(
            to, ext == ".png" && from.extension() != ".png" ? encodePng(loadImage(from)) : readFile(from));
    };
    if (clean) {
        // The cleaned JPEG bytes are stored as they come; encoding the pictures again could shift
        // pixels and bring back small differences.
        batch.stage(assets.images() / (id + "_A.jpg"), clean->jpegA);
        batch.stage(assets.images() / (id + "_B.jpg"), clean->jpegB);
    } else {
        copyPicture(pathA, "A");
        copyPicture(pathB, "B");
    }
    batch.stage(assets.images() / (id + "_T.jpg"), makeThumbnail(a, 256));
    batch.stage(assets.level(id), toJson(level).dump(2) + "\n");
    batch.commit();
    std::printf("%s: %zu differences found, difficulty %.2f, written under %s\n", id.c_str(),
                level.diffs.size(), level.difficulty, assets.root.string().c_str());
    if (args.has("--preview")) writePreview(args.str("--preview"), a, b, areas, id + " (detected)", {});
    return 0;
}

int check(const Args& args) {
    if (args.positional.size() != 1) throw UsageError("check takes one ASSETS folder");
    const CheckReport report = checkAssets(args.positional[0], kLevelPictureSide);
    for (const std::string& p : report.problems) std::printf("problem: %s\n", p.c_str());
    // Problems give exit code 1, so that a script can stop on them.
    if (!report.ok()) {
        std::printf("%s: %zu problems\n", args.positional[0].c_str(), report.problems.size());
        return 1;
    }
    std::printf("%s: content OK (%d packs, %d levels, %d in the tutorial)\n", args.positional[0].c_str(),
                report.packs, report.levels, report.tutorial);
    return 0;
}

// Makes the levels of a plan and then checks the whole assets folder. The exit code is 0 only when
// no level failed and the check found no problem.
int batch(const Args& args) {
    if (args.positional.size() != 1) throw UsageError("batch takes one PLAN file");
    const Plan plan = loadPlan(args.positional[0], args.str("--photos"));
    std::printf("plan %s: %zu levels in %zu packs and the tutorial, into %s\n", args.positional[0].c_str(),
                plan.levels.size(), plan.packs.size(), plan.assets.string().c_str());
    // Flushed because stdout is buffered when it goes to a pipe or file; the line would otherwise
    // appear only after long work. Each progress line is flushed for the same reason.
    std::fflush(stdout);
    std::set<std::string> only;
    std::istringstream ids(args.str("--only"));
    // Empty pieces are dropped, so "a,,b" gives the two ids a and b.
    for (std::string id; std::getline(ids, id, ',');)
        if (!id.empty()) only.insert(id);
    // An empty set is also what runBatch gets without the flag, so "--only ," is refused here
    // rather than passed on as if nothing had been asked.
    if (args.flags.count("--only") && only.empty()) throw UsageError("--only wants level ids, as a,b,c");
    const BatchResult r = runBatch(
        plan,
        [](const std::string& line) {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        },
        args.number<int>("--jobs", 0), only);
    // Returns before the check, so a failed run lists its failures alone.
    if (!r.failures.empty()) {
        std::printf("%zu levels failed; packs and catalog left as they were:\n", r.failures.size());
        for (const std::string& f : r.failures) std::printf("  %s\n", f.c_str());
        return 1;
    }
    if (!plan.previews.empty()) std::printf("preview sheets in %s\n", plan.previews.string().c_str());
    // Looks at the full assets folder, so with --only it can also report problems in levels this
    // run did not make.
    const CheckReport report = checkAssets(plan.assets, kLevelPictureSide);
    for (const std::string& p : report.problems) std::printf("problem: %s\n", p.c_str());
    std::printf("%d levels made; check: %s\n", r.made, report.ok() ? "content OK" : "PROBLEMS");
    return report.ok() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Being called with no command is a mistake and gives exit code 2 on stderr; asking for help
    // gives 0 on stdout.
    if (argc < 2 || std::string(argv[1]) == "help" || std::string(argv[1]) == "--help") {
        std::fputs(kUsage, argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    const std::string command = argv[1];
    try {
        // Each command names its own switches. A flag not listed for it takes the next argument as
        // its value, so a new switch has to be added here as well as read in its command.
        if (command == "generate") return generate(Args(argc, argv, 2, {"--upscale"}));
        if (command == "detect") return detect(Args(argc, argv, 2, {"--clean"}));
        if (command == "check") return check(Args(argc, argv, 2, {}));
        if (command == "batch") return batch(Args(argc, argv, 2, {}));
        throw UsageError("unknown command \"" + command + "\"");
    } catch (const UsageError& e) {
        // UsageError derives from std::runtime_error, so its handler must stay ahead of the
        // general one, or the usage text would never be shown.
        std::fprintf(stderr, "levelmaker %s: %s\n%s", command.c_str(), e.what(), kUsage);
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "levelmaker %s: error: %s\n", command.c_str(), e.what());
        return 1;
    }
}
