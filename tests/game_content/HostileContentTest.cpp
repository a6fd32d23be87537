// Content files that would make a level unwinnable or the game heavy: refused with one line naming the
// level and the place, and the rest plays.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Resources.h"
#include "engine/gfx/Image.h"
#include "game/content/ContentCatalog.h"
#include "game/core/ResourceLoader.h"
#include "tests/game_content/BankFixture.h"
#include "tests/support/EngineTest.h"

namespace {

namespace fs = std::filesystem;

// A resources root of its own.
class HostileContentTest : public eng::test::EngineTest {
  protected:
    // The base set-up runs first, then the process-wide resources root is saved and pointed at the
    // scratch folder, so relative names such as content/catalog.json resolve to what the test
    // wrote.
    void SetUp() override {
        EngineTest::SetUp();
        previousRoot = eng::Resources::Root();
        eng::Resources::SetRoot(dir.path().string());
    }
    // Puts the saved root back before the base tear-down, since a test that runs later in this
    // process would otherwise look in this test's folder.
    void TearDown() override {
        eng::Resources::SetRoot(previousRoot);
        EngineTest::TearDown();
    }
    // Creates missing parent folders, then writes in binary so the bytes land unchanged. The
    // temporary stream closes at the end of its statement, so the file is complete before a loader
    // opens it.
    void Write(const std::string& name, const std::string& text) {
        fs::path p = dir.path() / name;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    // The three arguments are pasted in as raw JSON, which lets a case use numbers such as 1e39
    // that a float could not carry.
    static std::string Area(const std::string& position, const std::string& scale,
                            const std::string& rotation) {
        return R"({"position": )" + position + R"(, "scale": )" + scale + R"(, "rotation": )" + rotation +
               "}";
    }
    // The second argument is the inside of the list: areas joined by commas, or empty text for a
    // level without differences.
    static std::string LevelJson(const std::string& id, const std::string& diffs) {
        return R"({"levelID": ")" + id + R"(", "authorsName": "Ann", "difficulty": 2, "diffs": [)" + diffs +
               "]}";
    }
    // A catalog of one pack holding the given levels.
    void Catalog(const std::string& levels) {
        // The argument is a whole JSON array such as ["x"]. The pack's file name and its packID
        // are both p, so the pack itself adds no log line to those a test counts.
        Write("content/catalog.json", R"({"packs": ["p"]})");
        Write("content/packs/p.json", R"({"packID": "p", "packName": "P", "packColor": [1, 1, 1, 1],
                                          "previewLevelIndex": 0, "levels": )" +
                                          levels + "}");
    }
    eng::test::ScratchDir dir;
    std::string previousRoot;
};

// Puts the bad area between two good ones, so the expected message must count it as difference 2
// while giving its zero-based index, diffs[1]. A loader that stopped at the bad area would leave
// one area instead of two.
TEST_F(HostileContentTest, AreasThatCanNeverBeFoundAreLeftOutNamingLevelAndIndex) {
    const std::string good = Area("[0.5, -1, 0]", "[1, 0.8, 1]", "[0, 0, -30]");
    struct Case {
        std::string area;
        const char* why;
    };
    // The values fail in different ways: 1e300 and 1e39 are valid JSON numbers but exceed the
    // largest float (about 3.4e38), while 2e6, 3e38 and 7200 fit a float and are refused for their
    // size. A single zero axis in the scale is enough to refuse an area.
    const Case cases[] = {
        {Area("[0, 0, 0]", "[1, 1, 1]", "[1e30, 1e20, 3e38]"), "rotation"},
        {Area("[1e300, 0, 0]", "[1, 1, 1]", "[0, 0, 0]"), "position"},
        {Area("[0, 2e6, 0]", "[1, 1, 1]", "[0, 0, 0]"), "position"},
        {Area("[0, 0, 0]", "[0, 0, 0]", "[0, 0, 0]"), "scale"},
        {Area("[0, 0, 0]", "[1, 0, 1]", "[0, 0, 0]"), "scale"},
        {Area("[0, 0, 0]", "[1e39, 1, 1]", "[0, 0, 0]"), "scale"},
        {Area("[0, 0, 0]", "[1, 1, 1]", "[0, 0, 7200]"), "rotation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area);
        Catalog(R"(["x"])");
        Write("content/levels/x.json", LevelJson("x", good + ", " + c.area + ", " + good));
        // Begins after the files are written and lives for one round, so the single line expected
        // below comes from this load.
        eng::LogCapture lines;
        ContentCatalog catalog = ContentCatalog::Load();
        ASSERT_EQ(catalog.packs.size(), 1u);
        ASSERT_EQ(catalog.packs[0]->Count(), 1);
        const QVRLevel& x = *catalog.packs[0]->levels[0];
        EXPECT_EQ(x.Count(), 2) << "the other areas stay";
        EXPECT_TRUE(x.playable);
        ASSERT_EQ(lines.Lines().size(), 1u);
        EXPECT_EQ(lines.Lines()[0].level, eng::LogLevel::Error);
        EXPECT_NE(lines.Lines()[0].text.find("level x, difference 2 (diffs[1]): " + std::string(c.why)),
                  std::string::npos)
            << lines.Lines()[0].text;
    }
}

// Two ways to the same end: "none" lists no areas, and "bad" lists one whose x and y scale are
// zero, so nothing is left once it is refused.
TEST_F(HostileContentTest, LevelWithNoUsableDifferenceIsShownButNotPlayable) {
    Catalog(R"(["none", "bad", "ok"])");
    Write("content/levels/none.json", LevelJson("none", ""));
    Write("content/levels/bad.json", LevelJson("bad", Area("[0, 0, 0]", "[0, 0, 1]", "[0, 0, 0]")));
    Write("content/levels/ok.json", LevelJson("ok", Area("[0, 0, 0]", "[1, 1, 1]", "[0, 0, 0]")));
    ContentCatalog catalog = ContentCatalog::Load();
    ASSERT_EQ(catalog.packs.at(0)->Count(), 3) << "still listed, so the pack keeps its numbering";
    EXPECT_FALSE(catalog.packs[0]->levels[0]->playable);
    EXPECT_FALSE(catalog.packs[0]->levels[1]->playable);
    EXPECT_TRUE(catalog.packs[0]->levels[2]->playable);
    EXPECT_TRUE(log->Contains("level none has no usable differences; it is shown as not playable"));
    EXPECT_TRUE(log->Contains("level bad has no usable differences"));
}

// The file is x.json but the level inside calls itself y. The mismatch is logged once and the
// level keeps the id y.
TEST_F(HostileContentTest, LevelIdThatDiffersFromItsFileNameIsSaid) {
    Catalog(R"(["x"])");
    Write("content/levels/x.json", LevelJson("y", Area("[0, 0, 0]", "[1, 1, 1]", "[0, 0, 0]")));
    ContentCatalog catalog = ContentCatalog::Load();
    EXPECT_EQ(log->Count("content/levels/x.json: levelID \"y\" differs from the file name"), 1);
    EXPECT_EQ(catalog.packs.at(0)->levels.at(0)->levelID, "y") << "kept as authored";
}

TEST_F(HostileContentTest, PicturesAboveTheLimitAreRefusedBeforeDecoding) {
    struct Case {
        int w, h;
        bool shown;
    };
    // The limit holds for a side, not for the pixel count: 2048x16 passes, one more pixel of width
    // fails, and 16x8192 fails on height alone.
    const Case cases[] = {{2048, 16, true}, {2049, 16, false}, {16, 8192, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        eng::Image image(c.w, c.h, {10, 20, 30, 255});
        std::vector<uint8_t> png = image.EncodePng();
        Write("LevelImages/big_A.png", std::string(png.begin(), png.end()));
        eng::LogCapture lines;
        // The name uses a backslash and no extension, yet has to reach LevelImages/big_A.png. The
        // rounds overwrite that one file, so a sprite kept from an earlier round would fail the
        // width check.
        auto sprite = ResourceLoader::LoadSprite("LevelImages\\big_A");
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->rect().w, c.shown ? c.w : 2);
        EXPECT_EQ(lines.Count("larger than the 2048 px a level picture may be"), c.shown ? 0 : 1);
    }
}

TEST_F(HostileContentTest, LinksLeadingOutOfTheAssetsFolderAreRefused) {
    eng::test::ScratchDir outside;
    std::ofstream(outside.File("secret.json")) << R"({"levelID": "s"})";
    // Made by hand because creating a link does not create its parent folder, and Write has not
    // run yet in this test.
    fs::create_directories(dir.path() / "content" / "levels");
    fs::create_symlink(outside.File("secret.json"), dir.path() / "content" / "levels" / "s.json");
    // A link that stays inside is fine.
    Write("content/levels/real.json", "{}");
    fs::create_symlink(dir.path() / "content" / "levels" / "real.json",
                       dir.path() / "content" / "inside.json");
    EXPECT_FALSE(eng::Resources::LoadText("content/levels/s"));
    EXPECT_TRUE(log->Contains("leads outside the resources folder"));
    EXPECT_EQ(eng::Resources::LoadText("content/inside"), "{}");
}

class UnplayableLevelTest : public BankFixture {
  protected:
    void SetUp() override {
        BankFixture::SetUp();
        UseScenes({{"Consent", nullptr}, {"MainMenu", nullptr}, {"GameLevel", nullptr}});
    }
};

// The flag is cleared before the bank is made. Opening a level would store it as unsolved, so
// "unseen" shows that the refusal came before any progress was recorded. A1 can then be loaded
// without waiting, because the refused call began no transition.
TEST_F(UnplayableLevelTest, IsNeverOpenedAndOthersStillAre) {
    a2->playable = false;
    LevelBank& bank = MakeBank();
    bank.LoadLevel("A2");
    EXPECT_FALSE(bank.InLoadingTransition());
    EXPECT_EQ(bank.GetLevelState("A2"), LevelState::unseen);
    EXPECT_EQ(log->Count("level A2 has no usable differences; not opened"), 1);
    bank.LoadLevel("A1");
    EXPECT_TRUE(bank.InLoadingTransition());
    EXPECT_EQ(bank.CurrentLevelID(), "A1");
}

}  // namespace
