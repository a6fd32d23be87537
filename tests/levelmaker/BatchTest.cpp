/*
 * Runs the level maker from plan to finished assets inside a temporary folder. A test writes a
 * JSON plan, loadPlan parses it and runBatch makes the levels, packs, catalog and credits, which
 * the test then reads back. Faults in the plan itself come out of loadPlan as a
 * std::runtime_error, while trouble with a single level is collected in BatchResult::failures.
 * Each plan also carries the tutorial level tu1, which counts in the results. The plans share one
 * file name, so a plan has to be loaded before the next one is written.
 */
#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "levelmaker/Batch.h"
#include "levelmaker/Checker.h"
#include "levelmaker/ImageIO.h"
#include "tests/levelmaker/TestPictures.h"

namespace levelmaker {
namespace {

namespace fs = std::filesystem;

// A folder with two small photos and their credits, and an assets folder beside it.
class LmBatch : public ::testing::Test {
  protected:
    // Writes the inputs that a plan may name. The credit list also has a row for missing.png,
    // which does not exist, so that a level using it fails for the missing file and not for a
    // missing credit.
    void SetUp() override {
        photos_ = dir_.path() / "photos";
        assets_.root = dir_.path() / "assets";
        writeFileAtomic(photos_ / "a.png", encodePng(testing::objectsPicture(320, 280, 1)));
        writeFileAtomic(photos_ / "b.png", encodePng(testing::objectsPicture(300, 300, 2)));
        writeFileAtomic(
            photos_ / "CREDITS.md",
            "| file | author | licence |\n|---|---|---|\n| a.png | Ann | CC0 |\n| b.png | Bob | CC0 |\n"
            "| missing.png | Nobody | CC0 |\n");
    }
    // Puts the pieces into the plan as raw JSON. The levels are objects separated by commas
    // without the brackets, and photos is either a quoted string or a list of folders. The
    // relative paths are taken from the plan's own folder, which is how "assets" comes to be the
    // same folder as assets_.root.
    fs::path writePlan(const std::string& levels, const std::string& photos = R"("photos")") {
        const std::string text = R"({"photos": )" + photos + R"(, "assets": "assets", "size": 256,
            "tutorial": [{"photo": "a.png", "id": "tu1", "differences": 3, "author": "Ann", "licence": "CC0"}],
            "packs": [{"packID": "pk", "packName": "Pack", "packColor": [0.1, 0.2, 0.3, 1], "levels": [)" +
                                 levels + "]}]}";
        const fs::path plan = dir_.path() / "plan.json";
        writeFileAtomic(plan, text);
        return plan;
    }
    // Loads the plan and runs it in one go, so a faulty plan throws from here. The progress lines
    // are added to log_, which keeps growing if a test calls this more than once.
    BatchResult run(const fs::path& plan) {
        return runBatch(
            loadPlan(plan), [this](const std::string& line) { log_ += line + "\n"; }, 2);
    }

    testing::TempDir dir_;
    fs::path photos_;
    AssetPaths assets_;
    std::string log_;
};

TEST_F(LmBatch, MakesContentThatPassesTheCheck) {
    // Both levels use the same photo but differ in seed and hardness, which lets the credits be
    // checked for joining them in one row.
    const fs::path plan = writePlan(
        R"({"photo": "b.png", "id": "l1", "differences": 3, "hardness": 0.2, "author": "Bob", "licence": "CC0"},
           {"photo": "b.png", "id": "l2", "differences": 4, "hardness": 0.8, "seed": 3, "author": "Bob", "licence": "CC0"})");
    // A level file the plan no longer names.
    writeFileAtomic(assets_.level("old1"), "{}");
    const BatchResult r = run(plan);
    // The message after the assertion is evaluated only when it fails, so front() is not called on
    // an empty list.
    ASSERT_TRUE(r.failures.empty()) << r.failures.front();
    // Three levels: l1, l2 and the tutorial tu1 that writePlan adds.
    EXPECT_EQ(r.made, 3);
    EXPECT_NE(log_.find("[3/3] "), std::string::npos) << log_;
    // A run removes level files that the plan does not name.
    EXPECT_FALSE(fs::exists(assets_.level("old1")));
    const CheckReport check = checkAssets(assets_.root);
    EXPECT_TRUE(check.ok()) << check.problems.front();
    const PackData pack = packFromJson(nlohmann::json::parse(readFile(assets_.pack("pk"))));
    EXPECT_EQ(pack.levels, (std::vector<std::string>{"l1", "l2"}));
    const std::string credits = readFile(assets_.credits());
    EXPECT_NE(credits.find("| tu1 | a.png | Ann | CC0 |"), std::string::npos) << credits;
    EXPECT_NE(credits.find("| l1, l2 | b.png | Bob | CC0 |"), std::string::npos) << credits;
    // The header has as many columns as the rows have cells.
    std::istringstream lines(credits);
    std::string line;
    std::set<long> cells;
    // Each table row should have four cells and so five bars. Equal counts fall together in the
    // set, so a single 5 means that the header, the separator and the rows all agree.
    while (std::getline(lines, line))
        if (line.rfind("|", 0) == 0) cells.insert(std::count(line.begin(), line.end(), '|'));
    EXPECT_EQ(cells, (std::set<long>{5})) << credits;
    // A level crediting a name the photo list does not give keeps its credit findable.
    const std::string renamed =
        shippedCredits("| file | author | licence |\n|---|---|---|\n| a.png | not named | CC0 |\n",
                       {{"a.png", "tu1"}}, {{"a.png", "The Project"}});
    // Both names are kept: the one the level credits and, in brackets, the one the photo list
    // gives.
    EXPECT_NE(renamed.find("| tu1 | a.png | The Project (the photo list: not named) | CC0 |"),
              std::string::npos)
        << renamed;
}

TEST_F(LmBatch, KeepsALevelMadeByHand) {
    GenerateOptions o;
    o.id = "hand";
    o.differences = 3;
    o.author = "Bob";
    // The level is made from a picture other than b.png, so remaking it from the plan's photo
    // would change its bytes.
    writeLevel(generateFromPicture(testing::objectsPicture(256, 256, 4), o), assets_);
    const std::string before = readFile(findLevelImage(assets_, "hand", "B"));
    // A hand-made entry needs no differences, author or licence, and the run must leave its files
    // as they are.
    const BatchResult r = run(writePlan(R"({"id": "hand", "handMade": true, "photo": "b.png"})"));
    ASSERT_TRUE(r.failures.empty()) << r.failures.front();
    EXPECT_EQ(readFile(findLevelImage(assets_, "hand", "B")), before);
    EXPECT_TRUE(checkAssets(assets_.root).ok());
}

TEST_F(LmBatch, AFailedLevelLeavesPacksAndCatalogAlone) {
    const BatchResult r = run(writePlan(
        R"({"photo": "missing.png", "id": "l1", "differences": 3, "author": "Bob", "licence": "CC0"})"));
    // The tutorial level can be made and only l1 fails, yet one failure is enough to hold back the
    // catalog.
    ASSERT_EQ(r.failures.size(), 1u);
    EXPECT_NE(r.failures[0].find("missing.png"), std::string::npos) << r.failures[0];
    EXPECT_FALSE(fs::exists(assets_.catalog()));
}

TEST_F(LmBatch, RefusesAPhotoTheCreditListDoesNotName) {
    // The photo exists and the entry gives an author and a licence. Only the row in CREDITS.md is
    // missing, and that alone must refuse the level.
    writeFileAtomic(photos_ / "c.png", encodePng(testing::objectsPicture(300, 300, 3)));
    const BatchResult r = run(writePlan(
        R"({"photo": "c.png", "id": "l1", "differences": 3, "author": "Cy", "licence": "CC-BY-SA-4.0"})"));
    ASSERT_EQ(r.failures.size(), 1u);
    EXPECT_NE(r.failures[0].find("l1: photo c.png has no row in"), std::string::npos) << r.failures[0];
    EXPECT_FALSE(fs::exists(assets_.catalog()));
    EXPECT_FALSE(fs::exists(assets_.level("l1")));
}

TEST_F(LmBatch, FindsEachPhotoInExactlyOneOfThePlansFolders) {
    const fs::path more = dir_.path() / "more";
    writeFileAtomic(more / "c.png", encodePng(testing::objectsPicture(300, 300, 3)));
    writeFileAtomic(more / "CREDITS.md",
                    "| file | author | licence |\n|---|---|---|\n| c.png | Cy | CC0 |\n");
    // Names both folders as a list, so a photo has to be looked up in each. The tutorial's a.png
    // is in the first folder and the level's photo is chosen by the caller.
    auto plan = [&](const std::string& photo) {
        return writePlan(R"({"photo": ")" + photo +
                             R"(", "id": "l1", "differences": 3, "author": "Cy", "licence": "CC0"})",
                         R"(["photos", "more"])");
    };
    const BatchResult r = run(plan("c.png"));
    ASSERT_TRUE(r.failures.empty()) << r.failures.front();
    const std::string credits = readFile(assets_.credits());
    EXPECT_NE(credits.find("| tu1 | a.png | Ann | CC0 |"), std::string::npos) << credits;
    EXPECT_NE(credits.find("| l1 | c.png | Cy | CC0 |"), std::string::npos) << credits;
    // --photos stands in for the first folder only.
    EXPECT_EQ(loadPlan(plan("c.png"), photos_).levels.back().options.photo, more / "c.png");

    // Copied only after the successful run above, because from here on b.png is in both folders
    // and a plan that uses it is refused.
    writeFileAtomic(more / "b.png", readFile(photos_ / "b.png"));
    for (const auto& [photo, says] :
         {std::pair{"b.png", "level l1: photo b.png is in more than one photo folder"},
          std::pair{"nope.png", "level l1: photo nope.png is in none of the photo"}}) {
        SCOPED_TRACE(photo);
        // EXPECT_THROW would not let the test read the message, hence the explicit try.
        // ADD_FAILURE does not leave the test, so the remaining case still runs.
        try {
            loadPlan(plan(photo));
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(says), std::string::npos) << e.what();
        }
    }
}

TEST_F(LmBatch, OnlyRemakesTheLevelsNamedAndWritesWhatAFullRunWrites) {
    const fs::path plan = writePlan(
        R"({"photo": "b.png", "id": "l1", "differences": 3, "author": "Bob", "licence": "CC0"},
           {"photo": "b.png", "id": "l2", "differences": 3, "seed": 3, "author": "Bob", "licence": "CC0"})");
    ASSERT_TRUE(run(plan).failures.empty());
    // Keeps the bytes of each file after a full run, to compare with what the partial run leaves.
    std::map<fs::path, std::string> full;
    for (const auto& e : fs::recursive_directory_iterator(assets_.root))
        if (e.is_regular_file()) full[e.path()] = readFile(e.path());
    // Spoilt files: l2's must come back as they were, l1's (not asked for) must stay spoilt.
    writeFileAtomic(findLevelImage(assets_, "l2", "B"), "spoilt");
    writeFileAtomic(findLevelImage(assets_, "l1", "T"), "spoilt");
    // The catalog is shared by the levels, so it must be written again in full even when only l2
    // is asked for.
    writeFileAtomic(assets_.catalog(), "{}");
    ASSERT_TRUE(runBatch(loadPlan(plan), [](const std::string&) {}, 2, {"l2"}).failures.empty());
    // Byte equality also requires that making a level again from the same plan gives the same
    // result.
    for (const auto& [path, bytes] : full) {
        SCOPED_TRACE(path.string());
        EXPECT_EQ(readFile(path), path.filename() == "l1_T.jpg" ? "spoilt" : bytes);
    }
    // An id that the plan does not have is an error and not a run that makes nothing.
    EXPECT_THROW(runBatch(loadPlan(plan), [](const std::string&) {}, 2, {"nope"}), std::runtime_error);
}

TEST_F(LmBatch, PlacesNoChangeWhereThePlanSaysToAvoid) {
    // b.png is square, so the photo's top third is the picture's (256 px: 1.28 units, y up).
    const BatchResult r = run(writePlan(
        R"({"photo": "b.png", "id": "l1", "differences": 3, "author": "Bob", "licence": "CC0",
            "avoid": [[0, 0, 1, 0.3]]})"));
    ASSERT_TRUE(r.failures.empty()) << r.failures.front();
    const LevelData level = levelFromJson(nlohmann::json::parse(readFile(assets_.level("l1"))));
    // With the centre at 0, the picture's top is at 0.64 and the avoided strip reaches down 0.3 of
    // 1.28, that is 0.384, to 0.256. No area may reach above that. Half the larger scale is taken
    // as the reach upward, the stricter choice of the two.
    for (const DifferenceArea& d : level.diffs)
        EXPECT_LE(d.position[1] + 0.5f * std::max(d.scale[0], d.scale[1]), 0.64f - 0.3f * 1.28f);
    // A malformed box is refused while the plan loads, and the message names the level it belongs
    // to.
    try {
        loadPlan(writePlan(R"({"photo": "b.png", "id": "l1", "differences": 3, "author": "Bob",
                              "licence": "CC0", "avoid": [[0.6, 0, 0.5, 1]]})"));
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("avoid of l1"), std::string::npos) << e.what();
    }
}

TEST_F(LmBatch, MakesAPickWhereThePlanSaysThroughTheCrop) {
    // A red disc at (250, 150) of a 400x300 photo; the crop [100, 0, 300] puts it mid-picture.
    cv::Mat photo(300, 400, CV_8UC3, cv::Scalar(150, 160, 165));
    cv::Mat grain(photo.size(), CV_8UC3);
    // A fixed seed gives the same grain, and so the same photo, on each run.
    cv::RNG rng(3);
    rng.fill(grain, cv::RNG::NORMAL, cv::Scalar::all(0), cv::Scalar::all(3));
    photo += grain;
    cv::circle(photo, {250, 150}, 34, cv::Scalar(40, 40, 200), cv::FILLED, cv::LINE_AA);
    writeFileAtomic(photos_ / "c.png", encodePng(photo));
    // The level would be refused without a credit row. The list already ends in a line break, so
    // the new row simply continues the table.
    writeFileAtomic(photos_ / "CREDITS.md", readFile(photos_ / "CREDITS.md") + "| c.png | Cy | CC0 |\n");
    // The box is in parts of the whole photo, not of the crop: 200 to 300 across and 96 to 204
    // down, which encloses the disc at 216 to 284 and 116 to 184. Read as parts of the 300-pixel
    // crop it would cover 150 to 225 there and miss the disc's left half.
    const BatchResult r = run(writePlan(
        R"({"photo": "c.png", "id": "l1", "differences": 1, "author": "Cy", "licence": "CC0",
            "crop": [100, 0, 300], "picks": [{"kind": "remove", "box": [0.5, 0.32, 0.75, 0.68]}]})"));
    ASSERT_TRUE(r.failures.empty()) << r.failures.front();
    EXPECT_EQ(log_.find("refused"), std::string::npos) << log_;
    const LevelData level = levelFromJson(nlohmann::json::parse(readFile(assets_.level("l1"))));
    ASSERT_EQ(level.diffs.size(), 1u);
    // The crop starts at 100, so the disc's centre falls at 150 of 300, the middle, which is 0 in
    // level units. At 256 pixels for 1.28 units, the tolerance of 0.1 is 20 pixels.
    EXPECT_NEAR(level.diffs[0].position[0], 0.0f, 0.1f);
    EXPECT_NEAR(level.diffs[0].position[1], 0.0f, 0.1f);
}

TEST_F(LmBatch, RefusesABadPickNamingTheLevel) {
    // Each row pairs a faulty picks value with a part of the message it must cause. Picks are
    // numbered from 1. The row with the unknown kind also has one pick too many, yet expects the
    // complaint about the kind, so each pick is checked before their number is.
    const struct {
        const char* picks;
        const char* says;
    } cases[] = {
        {R"([{"kind": "remove", "box": [0.5, 0.2, 1.2, 0.6]}])", "pick 1 of l1 needs a \"box\""},
        {R"([{"kind": "remove", "box": [0.6, 0.2, 0.5, 0.6]}])", "pick 1 of l1 needs a \"box\""},
        {R"([{"kind": "remove", "box": "big"}])", "pick 1 of l1 needs a \"box\""},
        {R"([{"kind": "remove", "box": [0.1, 0.1, 0.2, 0.2]}, {"kind": "explode", "box": [0.5, 0.5, 0.6, 0.6]}])",
         "pick 2 of l1 needs a \"kind\""},
        {R"([{"kind": "remove", "box": [0.1, 0.1, 0.2, 0.2], "to": [0.5, 0.5]}])",
         "\"to\" is for add and move"},
        {R"([{"kind": "add", "box": [0.1, 0.1, 0.2, 0.2], "to": [1.5, 0.5]}])", "\"to\" needs [x, y]"},
        {R"([{"kind": "resize", "box": [0.1, 0.1, 0.2, 0.2], "scale": 1}])", "\"scale\" needs a factor"},
        {R"([{"kind": "remove", "box": [0.1, 0.1, 0.2, 0.2]}, {"kind": "remove", "box": [0.5, 0.5, 0.6, 0.6]}])",
         "l1 has 2 picks for 1 differences"},
        {R"({"kind": "remove"})", "picks of l1 must be a list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picks);
        try {
            // The entry is valid apart from its picks and asks for one difference, which is what
            // makes two picks too many.
            loadPlan(writePlan(R"({"photo": "b.png", "id": "l1", "differences": 1, "author": "Bob",
                                  "licence": "CC0", "picks": )" +
                               std::string(c.picks) + "}"));
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

// The shipped levels keep the finder they were made with; an entry asks for the object finder by name.
TEST_F(LmBatch, UsesTheObjectFinderOnlyWhereAnEntryAsksForIt) {
    // The closing brace is left off so that each case can add its own finder field first.
    const std::string entry =
        R"({"photo": "b.png", "id": "l1", "differences": 1, "author": "Bob", "licence": "CC0")";
    // The pack's level comes after the tutorial, so the last one loaded is the entry under test.
    EXPECT_EQ(loadPlan(writePlan(entry + "}")).levels.back().options.finder, Finder::Segments);
    EXPECT_EQ(loadPlan(writePlan(entry + R"(, "finder": "objects"})")).levels.back().options.finder,
              Finder::Objects);
    // An unknown name and a value that is not a string must give the same message.
    for (const char* bad : {R"("saliency")", "1"}) {
        try {
            loadPlan(writePlan(entry + R"(, "finder": )" + bad + "}"));
            ADD_FAILURE() << bad << ": no error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("finder of l1 is \"objects\" or \"segments\""),
                      std::string::npos)
                << e.what();
        }
    }
}

TEST_F(LmBatch, RefusesAPlanThatNamesALevelTwice) {
    // writePlan already uses tu1 for the tutorial, so this shows that ids must be unique across
    // the tutorial and the packs together.
    const fs::path plan =
        writePlan(R"({"photo": "b.png", "id": "tu1", "differences": 3, "author": "Bob", "licence": "CC0"})");
    try {
        loadPlan(plan);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("level id \"tu1\" appears twice"), std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace levelmaker
