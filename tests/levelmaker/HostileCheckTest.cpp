// What `check` and the command line refuse: areas the game could never let a player find, pictures of
// the wrong size, broken support files, and numbers that would overflow or exhaust the machine.
#include <fstream>

#include <gtest/gtest.h>

#include "levelmaker/AssetChecks.h"
#include "levelmaker/Checker.h"
#include "levelmaker/Content.h"
#include "levelmaker/Generator.h"
#include "levelmaker/OptionBounds.h"
#include "tests/levelmaker/SmallAssets.h"
#include "tests/levelmaker/TestPictures.h"

namespace levelmaker {
namespace {

namespace fs = std::filesystem;

// One pack of one 192 px level, and a tutorial level: valid content.
class LmHostile : public ::testing::Test {
  public:
    // Also called by hand in the loop over bad areas, so that each case there edits newly written
    // assets and not the level the case before it spoiled.
    void SetUp() override {
        assets_.root = dir_.path();
        testing::writeSmallAssets(assets_, testing::objectsPicture);
    }
    // Joins the problems into one text, a line each, so a test can search them all at once and
    // print them when it fails. An empty text means nothing was found wrong, and a side of 0 asks
    // for no picture size.
    std::string problems(int side = 0) const {
        std::string all;
        for (const std::string& p : checkAssets(assets_.root, side).problems) all += p + "\n";
        return all;
    }
    // The parent directories come first because an ofstream does not create them. Binary mode
    // keeps the bytes as given, and the temporary stream closes at the end of its statement, so
    // the file is complete before a check reads it. Empty bytes give an empty file.
    void write(const std::string& rel, const std::string& bytes) {
        fs::create_directories((assets_.root / rel).parent_path());
        std::ofstream(assets_.root / rel, std::ios::binary) << bytes;
    }

    testing::TempDir dir_;
    AssetPaths assets_;
};

TEST_F(LmHostile, AreasTheGameCouldNeverShowAreProblems) {
    struct Case {
        const char* area;  // JSON of the first area of lv1
        const char* expected;
    };
    // The position 1e300 and the scale 1e39 are ordinary doubles but lie beyond the largest float,
    // about 3.4e38. The rotations, even 3e38, still fit a float, so a check for overflow alone
    // would let them pass. The scale of zeros leaves an area with no size.
    const Case cases[] = {
        {R"({"position": [0, 0, 0], "scale": [0.2, 0.2, 1], "rotation": [1e30, 1e20, 3e38]})",
         "difference 1: rotation"},
        {R"({"position": [1e300, 0, 0], "scale": [0.2, 0.2, 1], "rotation": [0, 0, 0]})",
         "difference 1: position"},
        {R"({"position": [0, 0, 0], "scale": [0, 0, 0], "rotation": [0, 0, 0]})", "difference 1: scale"},
        {R"({"position": [0, 0, 0], "scale": [0.2, 1e39, 1], "rotation": [0, 0, 0]})", "difference 1: scale"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area);
        SetUp();
        nlohmann::json level = nlohmann::json::parse(readFile(assets_.level("lv1")));
        // Only the first entry is replaced, and the messages count from one, hence "difference 1"
        // for index 0.
        level["diffs"][0] = nlohmann::json::parse(c.area);
        writeFileAtomic(assets_.level("lv1"), level.dump());
        const std::string found = problems();
        EXPECT_NE(found.find(c.expected), std::string::npos) << found;
    }
}

TEST_F(LmHostile, LevelPicturesHaveTheOneSize) {
    EXPECT_EQ(problems(), "") << "the tests' small pictures are fine when no size is asked for";
    const std::string found = problems(kLevelPictureSide);
    EXPECT_NE(found.find("lv1.json: picture A is 192x192; level pictures are 1024x1024"), std::string::npos)
        << found;
    EXPECT_NE(found.find("picture B is 192x192"), std::string::npos);
    // The side asked for is what decides: the same pictures that fail at 1024 pass at their own
    // 192.
    EXPECT_EQ(problems(192), "");
}

TEST_F(LmHostile, BrokenSupportFilesAreProblems) {
    EXPECT_EQ(problems(), "");
    struct Case {
        const char* file;
        std::string bytes;
        const char* expected;
    };
    // Each kind of file appears once empty and once with the wrong content, since the two get
    // different messages. The German texts are valid JSON and fail only because a value is the
    // number 3 where a text belongs.
    const Case cases[] = {
        {"fonts/Empty.ttf", "", "fonts/Empty.ttf: empty file"},
        {"fonts/Html.ttf", "<html>", "fonts/Html.ttf: not a TrueType or OpenType font"},
        {"audio/effects/click.ogg", "", "click.ogg: empty file"},
        {"audio/music/theme.ogg", "RIFF....", "theme.ogg: not an ogg file"},
        {"lang/lang@fr.json", "", "lang@fr.json: empty file"},
        {"lang/lang@de.json", R"({"Play": 3})", "lang@de.json: not a JSON object of texts"},
        {"ui/icons/gear.png", "", "gear.png: empty file"},
        {"ui/icons/film.png", "not a png", "film.png: not a picture that can be decoded"},
    };
    // All eight files are broken before the one check, so it has to go on past the first problem
    // and report the rest. Every expected message names its file, so one file's problem cannot
    // stand in for another's.
    for (const Case& c : cases) write(c.file, c.bytes);
    const std::string found = problems();
    for (const Case& c : cases)
        EXPECT_NE(found.find(c.expected), std::string::npos) << c.file << "\n" << found;
}

TEST(LmOptionBounds, EveryNumericOptionHasARange) {
    struct Case {
        const char* flag;
        const char* value;
        const char* expected;  // empty: accepted
    };
    // Values on and just past a limit pin the ranges: seed 4294967295, the largest 32-bit number,
    // is accepted, while 0 differences and tolerance 256 miss by one. "nan" needs a case because
    // it compares false with both ends of a range, and 1e400 because it overflows a double.
    const Case cases[] = {
        {"--differences", "2000000000", "--differences must lie from 1 to 50, not 2000000000"},
        {"--differences", "0", "must lie from 1 to 50"},
        {"--differences", "7", ""},
        {"--differences", "2.5", "wants a whole number"},
        {"--size", "30000", "--size must lie from 64 to 2048"},
        {"--size", "1024", ""},
        {"--seed", "-1", "--seed must lie from 0 to 4294967295"},
        {"--seed", "4294967295", ""},
        {"--hardness", "nan", "--hardness wants a number from 0 to 1"},
        {"--hardness", "1e400", "wants a number"},
        {"--min-delta-e", "-3", "must lie from 0 to 100"},
        {"--tolerance", "256", "must lie from 0 to 255"},
        {"--jobs", "100000", "must lie from 0 to 64"},
        {"--id", "123", ""},  // not a number option
    };
    for (const Case& c : cases) {
        auto problem = optionValueProblem(c.flag, c.value);
        // A problem that is absent means the value was accepted. In the other branch it becomes an
        // empty text, which cannot contain the expected words, so a value wrongly accepted fails
        // there.
        if (std::string(c.expected).empty())
            EXPECT_FALSE(problem) << c.flag << " " << c.value << ": " << problem.value_or("");
        else
            EXPECT_NE(problem.value_or("").find(c.expected), std::string::npos)
                << c.flag << " " << c.value << ": " << problem.value_or("(accepted)");
    }
}

}  // namespace
}  // namespace levelmaker
