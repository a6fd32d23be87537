// The bank over packs that are read when first needed: what is read when, a pack file that fails when
// it is finally read, and the player's progress through it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Resources.h"
#include "game/content/ContentCatalog.h"
#include "game/menu/PackAnnouncements.h"
#include "tests/game_content/BankFixture.h"

namespace {

// Packs pa .. pe, each of two levels (pa1, pa2, ...), and the tutorial level tw; the bank made from the
// catalog as the menu scene makes it.
class PackFileReadingTest : public BankFixture {
  protected:
    void SetUp() override {
        BankFixture::SetUp();
        previousRoot = eng::Resources::Root();
        eng::Resources::SetRoot(dir.path().string());
        Write("content/catalog.json", R"({"packs": ["pa", "pb", "pc", "pd", "pe"], "tutorial": ["tw"]})");
        for (const char* id : {"pa", "pb", "pc", "pd", "pe"}) {
            const std::string p = id;
            Write("content/packs/" + p + ".json", PackJson(p, "[\"" + p + "1\", \"" + p + "2\"]"));
            Write("content/levels/" + p + "1.json", LevelJson(p + "1"));
            Write("content/levels/" + p + "2.json", LevelJson(p + "2"));
        }
        Write("content/levels/tw.json", LevelJson("tw"));
    }
    void TearDown() override {
        eng::Resources::SetRoot(previousRoot);
        BankFixture::TearDown();
    }
    void Write(const std::string& name, const std::string& text) {
        std::filesystem::path p = dir.path() / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    static std::string LevelJson(const std::string& id) {
        return R"({"levelID": ")" + id + R"(", "authorsName": "Ann", "difficulty": 1,
                   "diffs": [{"position": [0, 0, 0], "scale": [1, 1, 1], "rotation": [0, 0, 0]}]})";
    }
    static std::string PackJson(const std::string& id, const std::string& levels) {
        return R"({"packID": ")" + id + R"(", "packName": "Pack )" + id +
               R"(", "packColor": [0.5, 0.5, 0.5, 1], "previewLevelIndex": 0, "levels": )" + levels + "}";
    }
    LevelBank& Start() {
        ContentCatalog c = ContentCatalog::Load("content", ContentCatalog::LevelReading::WhenNeeded);
        packs = c.packs;
        tutorial = c.tutorial;
        return MakeBank();
    }
    std::vector<std::string> PageIds(const LevelBank& bank) const {
        std::vector<std::string> ids;
        for (const auto& p : bank.GetAllPacks()) ids.push_back(p->packID);
        return ids;
    }
    std::string previousRoot;
};

TEST_F(PackFileReadingTest, OnlyTheShownPackAndTheNextOneAreReadAtStart) {
    // Any read of these would say so.
    for (const char* p : {"pc", "pd", "pe"})
        std::filesystem::remove(dir.path() / "content/packs" / (std::string(p) + ".json"));
    LevelBank& bank = Start();
    auto shown = bank.GetCurrentPack();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->packName, "Pack pa");
    EXPECT_EQ(shown->Count(), 2);
    EXPECT_TRUE(bank.IsNextPackAvailable());
    EXPECT_FALSE(bank.IsNextPackUnlocked());
    EXPECT_EQ(bank.GetPackDisplayName("pb"), "Pack pb");
    EXPECT_EQ(bank.GetLevelColor("pa1"), (eng::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(bank.GetLevelState("pe1"), LevelState::unseen);
    Frames(3);
    // Every page of the catalog has its dot; the unread ones are their ids.
    EXPECT_EQ(PageIds(bank), (std::vector<std::string>{"pa", "pb", "pc", "pd", "pe"}));
    EXPECT_TRUE(log->Lines().empty()) << log->Lines().front().text;
    EXPECT_FALSE(packs[1]->LevelsRead()) << "the next pack's levels wait until it is shown";
    EXPECT_FALSE(packs[2]->FileRead());
}

struct BadPack {
    const char* name;
    const char* file;  // nullptr: no file
    const char* line;
};

class BadPackFileTest : public PackFileReadingTest, public ::testing::WithParamInterface<BadPack> {};

TEST_P(BadPackFileTest, APackFoundBadWhenPagedToIsDroppedAndNoProgressMoves) {
    const BadPack& c = GetParam();
    std::filesystem::remove(dir.path() / "content/packs/pc.json");
    if (c.file) Write("content/packs/pc.json", c.file);
    // An earlier run unlocked every pack, solved pd1 and left pc1 unfinished.
    eng::Prefs::SetString("PACKS", "pa%pb%pc%pd%pe");
    eng::Prefs::SetString("LEVELS", "spa1%upc1%spd1");
    eng::Prefs::Save();
    LevelBank& bank = Start();
    EXPECT_TRUE(log->Lines().empty());

    bank.SwitchToNextPack();
    EXPECT_EQ(log->Count(c.line), 1);
    EXPECT_EQ(log->Lines().size(), 1u);
    EXPECT_EQ(PageIds(bank), (std::vector<std::string>{"pa", "pb", "pd", "pe"}));
    EXPECT_EQ(bank.CurrentPackID(), "pb");
    EXPECT_TRUE(bank.IsNextPackUnlocked()) << "pd, unlocked earlier, follows pb now";
    bank.SwitchToNextPack();
    EXPECT_EQ(bank.GetCurrentPack()->packID, "pd");
    EXPECT_TRUE(bank.IsNextPackUnlocked());
    EXPECT_EQ(bank.GetLevelState("pd1"), LevelState::solved);
    EXPECT_EQ(bank.GetLevelDataByID("pc1"), nullptr);
    EXPECT_EQ(bank.GetPackColor("pc"), eng::Color::White());

    // Nothing stored was rewritten, and the dropped pack's progress goes back with the next save.
    EXPECT_EQ(Stored("PACKS"), "pa%pb%pc%pd%pe");
    bank.MarkLevelSolved("pd2");
    EXPECT_EQ(Stored("LEVELS"), "spa1%upc1%spd1%spd2");
    EXPECT_EQ(log->Lines().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadPackFileTest,
    ::testing::Values(
        BadPack{"missing", nullptr, "Error: content/packs/pc.json is missing; pack pc left out"},
        BadPack{"malformed", R"({"packID": "pc", )",
                "Error: content/packs/pc.json is not a JSON object; pack pc left out"},
        BadPack{
            "wrongField",
            R"({"packID": "pc", "packName": "C", "packColor": "red", "previewLevelIndex": 0, "levels": ["pc1"]})",
            R"(Error in content/packs/pc.json: field "packColor" is not a list of 4 numbers; pack left out)"},
        BadPack{
            "noLevels",
            R"({"packID": "pc", "packName": "C", "packColor": [1, 1, 1, 1], "previewLevelIndex": 0, "levels": []})",
            "Error in content/packs/pc.json: the pack lists no levels; pack left out"}),
    [](const ::testing::TestParamInfo<BadPack>& info) { return std::string(info.param.name); });

// The pack strip walks every pack and reads each: one that fails leaves the list it is walking alone and
// is gone in the next frame, the current pack and the unlocks where they were.
TEST_F(PackFileReadingTest, APackFoundBadByAWalkOverAllPacksGoesAfterTheWalk) {
    Write("content/packs/pd.json", "not a pack");
    eng::Prefs::SetString("PACKS", "pa%pb%pc%pe");
    LevelBank& bank = Start();
    bank.SwitchToNextPack();
    ASSERT_EQ(bank.CurrentPackID(), "pb");
    EXPECT_TRUE(log->Lines().empty());

    const auto& walked = bank.GetAllPacks();
    size_t seen = 0;
    for (const auto& pack : walked) {
        pack->ReadLevels();
        ++seen;
    }
    EXPECT_EQ(seen, 5u);
    EXPECT_EQ(log->Count("Error: content/packs/pd.json is not a JSON object; pack pd left out"), 1);
    EXPECT_EQ(bank.GetPackDisplayName("pd"), std::nullopt);

    Frames(1);
    EXPECT_EQ(PageIds(bank), (std::vector<std::string>{"pa", "pb", "pc", "pe"}));
    EXPECT_EQ(bank.GetCurrentPack(), packs[1]);
    bank.SwitchToNextPack();
    EXPECT_EQ(bank.CurrentPackID(), "pc");
    EXPECT_TRUE(bank.IsNextPackUnlocked()) << "pe follows pc";
    EXPECT_EQ(log->Lines().size(), 1u);
}

TEST_F(PackFileReadingTest, ABadFirstPackLeavesTheNextOneFirstAndOpen) {
    Write("content/packs/pa.json", "[]");
    LevelBank& bank = Start();
    EXPECT_EQ(log->Count("Error: content/packs/pa.json is not a JSON object; pack pa left out"), 1);
    EXPECT_EQ(bank.GetCurrentPack()->packID, "pb");
    EXPECT_TRUE(bank.PackUnlocks.Contains("pb"));
    EXPECT_FALSE(bank.IsPreviousPackAvailable());
    EXPECT_FALSE(bank.IsNextPackUnlocked());
    EXPECT_EQ(bank.GetAllPacks().size(), 4u);
    EXPECT_FALSE(Stored("PACKS"));
}

// A level of a pack not read yet: the pack files are read (not other packs' level files) to find it, the
// tutorial's claim on an id stays, and an id that no pack lists is unknown once every pack file is read.
TEST_F(PackFileReadingTest, TheIndexFillsInAsPacksAreRead) {
    Write("content/packs/pd.json", PackJson("pd", R"(["pd1", "tw"])"));
    LevelBank& bank = Start();
    EXPECT_EQ(bank.indexedLevels.count("pd1"), 0u);

    auto pd1 = bank.GetLevelDataByID("pd1");
    ASSERT_TRUE(pd1);
    EXPECT_TRUE(pd1->playable);
    EXPECT_EQ(bank.indexedLevels.at("pd1").packID, "pd");
    EXPECT_FALSE(packs[2]->LevelsRead());
    EXPECT_EQ(bank.indexedLevels.at("tw").packID, "TUTORIAL");
    EXPECT_EQ(bank.GetLevelColor("tw"), (eng::Color{0.66f, 0.66f, 0.66f, 1}));

    EXPECT_EQ(bank.GetLevelDataByID("NOPE"), nullptr);
    EXPECT_EQ(bank.GetLevelColor("NOPE"), (eng::Color{0, 0, 1, 1}));
    for (const auto& pack : packs) EXPECT_TRUE(pack->FileRead()) << pack->packID;
    EXPECT_TRUE(log->Lines().empty());
}

TEST_F(PackFileReadingTest, StoredFoundDifferencesOfUnknownLevelsAreSaidOnceEveryPackIsRead) {
    eng::Prefs::SetString("FOUND", "pa1=1/0/0/0%pe2=1/0/0/0%GONE=1/0/0/0");
    LevelBank& bank = Start();
    EXPECT_EQ(log->Count("which this game does not have"), 0) << "pe2 may be in a pack not read yet";

    bank.GetPackColor("pe");
    EXPECT_EQ(log->Count("which this game does not have"), 0);
    bank.GetLevelDataByID("NOPE");
    EXPECT_EQ(log->Count("level GONE, which this game does not have"), 1);
    EXPECT_EQ(log->Count("which this game does not have"), 1);
    bank.GetLevelDataByID("NOPE2");
    EXPECT_EQ(log->Count("which this game does not have"), 1);
    EXPECT_EQ(eng::Prefs::GetString("FOUND"), "pa1=1/0/0/0%pe2=1/0/0/0%GONE=1/0/0/0");
}

TEST_F(PackFileReadingTest, APackFileNamingAnotherIdKeepsTheCatalogsName) {
    Write("content/packs/pb.json", PackJson("other", R"(["pb1"])"));
    LevelBank& bank = Start();
    EXPECT_EQ(
        log->Count(
            R"(Error in content/packs/pb.json: packID "other" differs from the file name; the pack goes by "pb")"),
        1);
    EXPECT_EQ(PageIds(bank)[1], "pb");
    EXPECT_EQ(bank.GetPackDisplayName("pb"), "Pack other");
    EXPECT_EQ(bank.GetLevelColor("pb1"), (eng::Color{0.5f, 0.5f, 0.5f, 1}));
}

// A pack finished in an earlier run whose announcement never showed: announced though nothing showed
// the pack yet in this run; an unlocked pack whose file fails is not announced; a locked pack, which
// cannot have been played, stays unread.
TEST_F(PackFileReadingTest, APackCompletedEarlierIsAnnouncedWithoutBeingShownFirst) {
    Write("content/packs/pc.json", "{");
    eng::Prefs::SetString("PACKS", "pa%pb%pc%pd");
    eng::Prefs::SetString("LEVELS", "spd1%spd2");
    LevelBank& bank = Start();
    const auto pending = pack_announcements::Pending(bank, {"a:pb"});
    EXPECT_EQ(pending, (std::vector<AnnouncementPack>{{AnnouncementType::PackAvailable, "pd"},
                                                      {AnnouncementType::PackComplete, "pd"}}));
    EXPECT_FALSE(packs[4]->FileRead());
    EXPECT_EQ(log->Count("Error: content/packs/pc.json is not a JSON object; pack pc left out"), 1);
    EXPECT_EQ(log->Lines().size(), 1u);
}

}  // namespace
