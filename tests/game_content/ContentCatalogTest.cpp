/*
 * Writes small catalogs, packs, levels and pictures into a scratch resources root, loads them and
 * compares both the assets and the exact log lines. Data flows from catalog.json, which lists pack
 * and tutorial ids, to pack files, which list level ids, to level files shared between packs. The
 * main rule under test is how far a mistake reaches: a bad level drops that level, a bad pack
 * drops that pack, and an unusable pack list drops all packs. The later tests defer reading, where
 * packs and levels start as unread objects that are filled in on request.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/gfx/Image.h"
#include "game/content/ContentCatalog.h"
#include "game/content/LevelBank.h"
#include "game/core/ResourceLoader.h"
#include "tests/support/EngineTest.h"

namespace {

// A resources root of its own, holding the files a test writes.
class ContentTest : public eng::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        previousRoot = eng::Resources::Root();
        eng::Resources::SetRoot(dir.path().string());
    }
    // The root is put back first, since it is process-wide and later tests rely on it.
    void TearDown() override {
        eng::Resources::SetRoot(previousRoot);
        EngineTest::TearDown();
    }
    // Binary mode matters for the PNG data: text mode would change newline bytes on some
    // platforms.
    void Write(const std::string& name, const std::string& text) {
        std::filesystem::path p = dir.path() / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    // Every number differs from its neighbours within a vector where order matters, so swapped
    // position or scale components would be noticed.
    static std::string LevelJson(const std::string& id) {
        return R"({"levelID": ")" + id + R"(", "authorsName": "Ann", "difficulty": 2,
                   "diffs": [{"position": [1, 2, 0], "scale": [0.5, 0.25, 1], "rotation": [0, 0, 45]}]})";
    }
    // The levels argument is pasted in as raw JSON, so a test can also pass a malformed list such
    // as ["l", 3].
    static std::string PackJson(const std::string& id, const std::string& levels) {
        return R"({"packID": ")" + id + R"(", "packName": "P", "packColor": [0.1, 0.2, 0.3, 1],
                   "previewLevelIndex": 0, "levels": )" +
               levels + "}";
    }
    eng::test::ScratchDir dir;
    std::string previousRoot;
};

TEST_F(ContentTest, LoadsPacksLevelsAndTutorialInAuthoredOrder) {
    // p2 is listed before p1, so neither sorting by name nor the order of writing gives the
    // expected result.
    Write("content/catalog.json", R"({"packs": ["p2", "p1"], "tutorial": ["t"]})");
    Write("content/packs/p1.json", PackJson("p1", R"(["x"])"));
    Write("content/packs/p2.json", PackJson("p2", R"(["y", "x"])"));
    Write("content/levels/x.json", LevelJson("x"));
    Write("content/levels/y.json", LevelJson("y"));
    Write("content/levels/t.json", R"({"levelID": "t", "authorsName": "", "difficulty": 0.5,
                   "diffs": [{"position": [0, 0, 0], "scale": [1, 1, 1], "rotation": [0, 0, 0]}]})");
    ContentCatalog c = ContentCatalog::Load();
    EXPECT_TRUE(log->Lines().empty());
    ASSERT_EQ(c.packs.size(), 2u);
    EXPECT_EQ(c.packs[0]->packID, "p2");
    EXPECT_EQ(c.packs[0]->packColor, (eng::Color{0.1f, 0.2f, 0.3f, 1}));
    ASSERT_EQ(c.packs[0]->Count(), 2);
    EXPECT_EQ(c.packs[0]->levels[1], c.packs[1]->levels[0]);  // one asset per level
    const QVRLevel& y = *c.packs[0]->levels[0];
    // The level file has no licence text, so this is the default.
    EXPECT_EQ(y.licenceNote, "Licensed under CC BY Licence. Photo edited and altered.");
    ASSERT_EQ(y.Count(), 1);
    EXPECT_EQ(y.diffs[0].position, (eng::Vec3{1, 2, 0}));
    EXPECT_EQ(y.diffs[0].scale, (eng::Vec3{0.5f, 0.25f, 1}));
    EXPECT_EQ(y.diffs[0].rotation, (eng::Vec3{0, 0, 45}));
    ASSERT_EQ(c.tutorial.size(), 1u);
    EXPECT_EQ(c.tutorial[0]->Count(), 1);
}

TEST_F(ContentTest, BadLevelFileIsNamedWithItsFieldAndLeftOut) {
    struct Case {
        const char* json;
        const char* expectedLine;
    };
    // Each case breaks x.json in one way and is matched against the whole log line. Text that is
    // not JSON is reported under the id from the list, other mistakes under the path of the field,
    // with indexes counted from 0. "x%1" fails because an id may not hold a percent sign.
    const Case cases[] = {
        {"{not json", "Error: content/levels/x.json is not a JSON object; level x left out"},
        {R"({"authorsName": "A", "difficulty": 1})",
         R"(Error in content/levels/x.json: field "levelID" is missing; level left out)"},
        {R"({"levelID": "x", "authorsName": 7, "difficulty": 1})",
         R"(Error in content/levels/x.json: field "authorsName" is not a string; level left out)"},
        {R"({"levelID": "x", "authorsName": "A", "difficulty": "hard"})",
         R"(Error in content/levels/x.json: field "difficulty" is not a number; level left out)"},
        {R"({"levelID": "x", "authorsName": "A", "difficulty": 1, "diffs": [{"position": [1, 2], "scale": [1, 1, 1], "rotation": [0, 0, 0]}]})",
         R"(Error in content/levels/x.json: field "diffs[0].position" is not a list of 3 numbers; level left out)"},
        {R"({"levelID": "x", "authorsName": "A", "difficulty": 1, "diffs": [{"position": [1, 2, 3], "rotation": [0, 0, 0]}]})",
         R"(Error in content/levels/x.json: field "diffs[0].scale" is missing; level left out)"},
        {R"({"levelID": "x%1", "authorsName": "A", "difficulty": 1})",
         R"(Error in content/levels/x.json: field "levelID" is not a usable id (empty, or holds %, / or \); level left out)"},
    };
    for (const Case& c : cases) {
        // Captures this case alone, so the count below starts from zero.
        eng::LogCapture lines;
        // x is listed in the pack and in the tutorial, yet only one error line is expected: a
        // failed level is remembered and not read again.
        Write("content/catalog.json", R"({"packs": ["p"], "tutorial": ["x", "ok"]})");
        Write("content/packs/p.json", PackJson("p", R"(["x", "ok"])"));
        Write("content/levels/ok.json", LevelJson("ok"));
        Write("content/levels/x.json", c.json);
        ContentCatalog cat = ContentCatalog::Load();
        ASSERT_EQ(lines.Lines().size(), 1u) << c.json;
        EXPECT_EQ(lines.Lines()[0].text, c.expectedLine);
        EXPECT_EQ(lines.Lines()[0].level, eng::LogLevel::Error);
        ASSERT_EQ(cat.packs.size(), 1u);
        // Both lists close up over the missing level, so "ok" moves to index 0.
        ASSERT_EQ(cat.packs[0]->Count(), 1);
        EXPECT_EQ(cat.packs[0]->levels[0]->levelID, "ok");
        ASSERT_EQ(cat.tutorial.size(), 1u);
    }
}

TEST_F(ContentTest, BadPackOrCatalogEntryLeavesOutOnlyThatAsset) {
    // "a%b" is at index 2. One unusable id makes the whole pack list unusable, so even "good" is
    // not loaded the first time.
    Write("content/catalog.json", R"({"packs": ["good", "nocolor", "a%b", "missing", "badlevels"]})");
    Write("content/packs/good.json", PackJson("good", R"(["l"])"));
    Write("content/packs/nocolor.json", R"({"packID": "nocolor", "packName": "N", "previewLevelIndex": 0})");
    // A wrong type inside the level list costs the whole pack, whereas a listed level whose file
    // is bad costs only that level.
    Write("content/packs/badlevels.json", PackJson("badlevels", R"(["l", 3])"));
    Write("content/levels/l.json", LevelJson("l"));
    ContentCatalog c = ContentCatalog::Load();
    ASSERT_EQ(c.packs.size(), 0u);
    EXPECT_TRUE(log->Contains(R"(Error in content/catalog.json: field "packs[2]" is not a usable id)"));
    // The catalog list itself was unusable: nothing from it loads.
    Write("content/catalog.json", R"({"packs": ["good", "nocolor", "missing", "badlevels"]})");
    eng::LogCapture lines;
    c = ContentCatalog::Load();
    // With the unusable id gone, the three faulty packs drop out one by one and "good" remains.
    ASSERT_EQ(c.packs.size(), 1u);
    EXPECT_EQ(c.packs[0]->packID, "good");
    EXPECT_TRUE(
        lines.Has(eng::LogLevel::Error,
                  R"(Error in content/packs/nocolor.json: field "packColor" is missing; pack left out)"));
    EXPECT_TRUE(lines.Has(eng::LogLevel::Error,
                          "Error: content/packs/missing.json is missing; pack missing left out"));
    EXPECT_TRUE(lines.Has(
        eng::LogLevel::Error,
        R"(Error in content/packs/badlevels.json: field "levels[1]" is not a string; pack left out)"));
}

TEST_F(ContentTest, MissingCatalogGivesNoPacks) {
    // Nothing was written, so even catalog.json is absent; the result is an empty catalog and an
    // error line.
    ContentCatalog c = ContentCatalog::Load();
    EXPECT_TRUE(c.packs.empty());
    EXPECT_TRUE(log->Has(eng::LogLevel::Error,
                         "Error: content/catalog.json is missing; every pack and tutorial level left out"));
}

TEST_F(ContentTest, SpriteIsTheWholePictureCentredAt200PixelsPerUnit) {
    std::vector<uint8_t> png = eng::Image(1200, 800, {10, 20, 30, 255}).EncodePng();
    Write("LevelImages/big_A.png", std::string(png.begin(), png.end()));
    // The name uses a backslash and has no extension; the loader still finds
    // LevelImages/big_A.png.
    auto sprite = ResourceLoader::LoadSprite("LevelImages\\big_A");
    ASSERT_TRUE(sprite);
    // 1200 / 200 = 6 units wide and 800 / 200 = 4 units high.
    EXPECT_EQ(sprite->size(), (eng::Vec2{6, 4}));
    EXPECT_EQ(sprite->pivot(), (eng::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(sprite->rect(), (eng::Rect{0, 0, 1200, 800}));
    EXPECT_EQ(sprite->texture()->GetPixel(5, 5), (eng::Rgba8{10, 20, 30, 255}));
    // Each call decodes afresh.
    EXPECT_NE(ResourceLoader::LoadSprite("LevelImages\\big_A")->texture(), sprite->texture());
}

TEST_F(ContentTest, MissingPictureGivesNothingSilentlyAndUndecodableAPlaceholder) {
    // Absence is a normal answer here: null and no log line, so callers have to check the result.
    EXPECT_EQ(ResourceLoader::LoadSprite("LevelImages\\none_A"), nullptr);
    EXPECT_TRUE(log->Lines().empty());
    Write("LevelImages/bad_A.png", "not a picture");
    auto sprite = ResourceLoader::LoadSprite("LevelImages\\bad_A");
    ASSERT_TRUE(sprite);
    // A file that exists but cannot be decoded gives a 2 by 2 pixel sprite instead of null; at 200
    // pixels per unit that is 0.01 units a side.
    EXPECT_EQ(sprite->rect(), (eng::Rect{0, 0, 2, 2}));
    EXPECT_EQ(sprite->pixelsPerUnit(), 200.f);
}

TEST_F(ContentTest, ThumbnailIsDecodedOncePerRunAndPerFile) {
    std::vector<uint8_t> png = eng::Image(16, 16, {200, 20, 30, 255}).EncodePng();
    Write("LevelImages/t1_T.png", std::string(png.begin(), png.end()));
    auto first = ResourceLoader::LoadThumbnail("t1");
    ASSERT_TRUE(first);
    // The same shared object comes back, unlike LoadSprite, which makes a new texture on each
    // call.
    EXPECT_EQ(ResourceLoader::LoadThumbnail("t1"), first);
    EXPECT_EQ(ResourceLoader::LoadThumbnail("t2"), nullptr);
    EXPECT_TRUE(log->Lines().empty());

    // Another assets root holding a thumbnail of the same name shows its own picture.
    eng::test::ScratchDir other;
    std::vector<uint8_t> blue = eng::Image(16, 16, {20, 20, 200, 255}).EncodePng();
    std::filesystem::create_directories(other.path() / "LevelImages");
    std::ofstream(other.path() / "LevelImages/t1_T.png", std::ios::binary)
        << std::string(blue.begin(), blue.end());
    // "t1" is already cached from the first root. A cache keyed by the id alone would return the
    // red picture here, so the key has to include the root.
    eng::Resources::SetRoot(other.path().string());
    auto theirs = ResourceLoader::LoadThumbnail("t1");
    ASSERT_TRUE(theirs);
    EXPECT_EQ(theirs->texture()->GetPixel(1, 1), (eng::Rgba8{20, 20, 200, 255}));
}

// Has no fixture, so it captures the log and saves and restores the root itself. The path is
// relative, so the tests must run from the directory that holds tests/data.
TEST(TestCatalog, TheCommittedTestCatalogLoadsCleanly) {
    eng::Log::SetEcho(false);
    eng::LogCapture lines;
    std::string previous = eng::Resources::Root();
    eng::Resources::SetRoot("tests/data");
    ContentCatalog c = ContentCatalog::Load();
    // Each level in a pack needs three pictures; tutorial levels are not checked for them. EXPECT
    // rather than ASSERT lets the loop finish, so a missing picture does not skip restoring the
    // root.
    for (const auto& pack : c.packs)
        for (const auto& level : pack->levels)
            for (const char* side : {"_A", "_B", "_T"})
                EXPECT_TRUE(ResourceLoader::LoadSprite("LevelImages\\" + level->levelID + side))
                    << level->levelID;
    eng::Resources::SetRoot(previous);
    EXPECT_EQ(c.packs.size(), 3u);
    EXPECT_EQ(c.tutorial.size(), 2u);
    EXPECT_TRUE(lines.Lines().empty());
}

}  // namespace

// Packs p1 (a, bad) and p2 (b, a), tutorial t; "bad" is not JSON.
class DeferredContentTest : public ContentTest {
  protected:
    // Level a is shared by both packs and bad is listed only in p1. The tests below rely on this
    // to tell which pack caused a read.
    void SetUp() override {
        ContentTest::SetUp();
        Write("content/catalog.json", R"({"packs": ["p1", "p2"], "tutorial": ["t"]})");
        Write("content/packs/p1.json", PackJson("p1", R"(["a", "bad"])"));
        Write("content/packs/p2.json", PackJson("p2", R"(["b", "a"])"));
        for (const char* id : {"a", "b", "t"})
            Write(std::string("content/levels/") + id + ".json", LevelJson(id));
        Write("content/levels/bad.json", "{not json");
    }
    // Logged when bad.json is read, so counting it tells how often that happened.
    static constexpr const char* kBadLine =
        "Error: content/levels/bad.json is not a JSON object; level bad left out";
};

TEST_F(DeferredContentTest, LevelFilesWaitForTheirPackAndAreReadOnce) {
    ContentCatalog c = ContentCatalog::Load("content", ContentCatalog::LevelReading::WhenNeeded);
    // The packs, by their catalog ids, and the tutorial are there at once; no pack file was read.
    EXPECT_TRUE(log->Lines().empty());
    ASSERT_EQ(c.packs.size(), 2u);
    QVRPack &p1 = *c.packs[0], &p2 = *c.packs[1];
    EXPECT_EQ(p2.packID, "p2");
    EXPECT_FALSE(p1.FileRead());
    // Only the id is known from the catalog; the level list stays empty until the pack file is
    // read.
    EXPECT_EQ(p1.Count(), 0);
    EXPECT_FALSE(p1.LevelsRead());
    // Its file gives the listed ids; no level file is read with it.
    ASSERT_TRUE(p1.ReadFile());
    EXPECT_EQ(p1.packColor, (eng::Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_FALSE(p1.LevelsRead());
    // Both listed ids have an entry, even bad, because its file has not been opened yet.
    ASSERT_EQ(p1.Count(), 2);
    EXPECT_EQ(p1.levels[1]->levelID, "bad");
    EXPECT_FALSE(p1.levels[0]->playable);  // unread: never opened as an empty level
    ASSERT_EQ(c.tutorial.size(), 1u);
    // Tutorial levels are read during Load even in this mode.
    EXPECT_EQ(c.tutorial[0]->Count(), 1);

    // Held across the read to check that the object is filled in and not replaced; code that took
    // the pointer earlier then sees the data.
    std::shared_ptr<QVRLevel> a = p1.levels[0];
    p1.ReadLevels();
    EXPECT_EQ(log->Count(kBadLine), 1);
    EXPECT_EQ(log->Lines().size(), 1u);
    // Reading drops the entry that failed, so the count goes from 2 to 1 and indexes taken before
    // the read may no longer fit.
    ASSERT_EQ(p1.Count(), 1);
    EXPECT_EQ(p1.levels[0], a);  // filled in where it is held
    EXPECT_TRUE(a->playable);
    EXPECT_EQ(a->authorsName, "Ann");
    ASSERT_EQ(a->Count(), 1);
    EXPECT_FALSE(p2.LevelsRead());

    // Nothing is read twice: again on the same pack, nor the level the second pack shares.
    p1.ReadLevels();
    // With the file gone, a second read of a would log an error, so the unchanged line count
    // proves that the level is reused.
    std::filesystem::remove(dir.path() / "content/levels/a.json");
    // ReadFile was never called on p2; ReadLevels reads the pack file itself when needed.
    p2.ReadLevels();
    EXPECT_EQ(log->Lines().size(), 1u);
    ASSERT_EQ(p2.Count(), 2);
    EXPECT_EQ(p2.levels[1], a);
    EXPECT_EQ(p2.levels[0]->levelID, "b");
    EXPECT_TRUE(p2.levels[0]->playable);
}

TEST_F(DeferredContentTest, ReadWhenNeededEndsAsReadNow) {
    ContentCatalog now = ContentCatalog::Load();
    ContentCatalog later = ContentCatalog::Load("content", ContentCatalog::LevelReading::WhenNeeded);
    for (auto& pack : later.packs) pack->ReadLevels();
    // One line from each catalog: the two loads share no level objects, so bad.json is read once
    // for each.
    EXPECT_EQ(log->Count(kBadLine), 2);
    // These sizes are asserted, not just expected, because the loops index both catalogs by the
    // same numbers.
    ASSERT_EQ(now.packs.size(), later.packs.size());
    for (size_t i = 0; i < now.packs.size(); ++i) {
        ASSERT_EQ(now.packs[i]->Count(), later.packs[i]->Count());
        for (int k = 0; k < now.packs[i]->Count(); ++k) {
            const QVRLevel &x = *now.packs[i]->levels[k], &y = *later.packs[i]->levels[k];
            EXPECT_EQ(x.levelID, y.levelID);
            EXPECT_EQ(x.playable, y.playable);
            EXPECT_EQ(x.authorsName, y.authorsName);
            EXPECT_EQ(x.Count(), y.Count());
        }
    }
}

// The bank reads a pack when it becomes the one shown or one of its levels is asked for, and only then.
TEST_F(DeferredContentTest, BankReadsAPackWhenItsLevelOrItIsNeeded) {
    ContentCatalog c = ContentCatalog::Load("content", ContentCatalog::LevelReading::WhenNeeded);
    eng::GameObject& o = eng::GameObject::Create("LevelBank");
    // Kept inactive so that the bank wakes only after its lists are set.
    o.SetActive(false);
    LevelBank& bank = o.AddComponent<LevelBank>();
    bank.packList = c.packs;
    bank.tutorialList = c.tutorial;
    o.SetActive(true);
    EXPECT_TRUE(log->Lines().empty());
    EXPECT_FALSE(c.packs[0]->LevelsRead());
    EXPECT_FALSE(c.packs[1]->LevelsRead());

    // b is listed only in p2, so the lookup reads that pack's levels and leaves those of p1
    // unread.
    auto b = bank.GetLevelDataByID("b");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Count(), 1);
    EXPECT_TRUE(c.packs[1]->LevelsRead());
    EXPECT_FALSE(c.packs[0]->LevelsRead());
    EXPECT_TRUE(bank.GetLevelDataByID("t"));

    // Looking for bad makes the bank read p1, where the file fails and the entry is dropped, so
    // the answer is null.
    EXPECT_EQ(bank.GetLevelDataByID("bad"), nullptr);
    EXPECT_EQ(log->Count(kBadLine), 1);
    EXPECT_EQ(bank.GetCurrentPack(), c.packs[0]);
    // The current pack is p1, already read by the lookup above: a is left in it, and the error is
    // not logged a second time.
    EXPECT_EQ(bank.GetCurrentPack()->Count(), 1);
    EXPECT_EQ(log->Lines().size(), 1u);
}
