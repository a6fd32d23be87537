/*
 * Drives a level bank through first start, play, unlocking, paging and restart, comparing its
 * memory with the stored LEVELS and PACKS texts. Progress goes from a bank call into memory and
 * then to the store, and a restarted bank rebuilds its memory from those texts. Tests that need
 * special packs, tutorial levels or stored values set them before making the bank. A scene request
 * has to finish before the next is accepted, so tests that open levels in a row let time pass
 * between them.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "tests/game_content/BankFixture.h"

namespace {

using States = std::vector<std::pair<std::string, LevelState>>;
using Ids = std::vector<std::string>;

class LevelBankTest : public BankFixture {
  protected:
    void SetUp() override {
        BankFixture::SetUp();
        UseScenes({{"Consent", nullptr}, {"MainMenu", nullptr}, {"GameLevel", nullptr}});
    }
    // Lets a scene request run to its end, so that the next one is accepted.
    void Settle() { Seconds(1.f); }
};

// Stored levels are joined by %, with s for solved or u for unsolved in front of the id. Solving
// A1 therefore turns uA1 into sA1 in place, and opening A2 appends to give sA1%uA2.
TEST_F(LevelBankTest, WorkedExampleOfTheStoredProgress) {
    LevelBank& bank = MakeBank();
    // 1. First start: A is open in memory only.
    EXPECT_EQ(bank.PackUnlocks, Ids{"A"});
    EXPECT_TRUE(bank.LevelCompletion.empty());
    EXPECT_FALSE(Stored("PACKS"));
    EXPECT_FALSE(Stored("LEVELS"));
    // 2. Opening A1 is flushed at once.
    bank.LoadLevel("A1");
    EXPECT_EQ(Stored("LEVELS"), "uA1");
    Settle();
    // 3. Solve A1, open A2.
    bank.MarkLevelSolved("A1");
    EXPECT_EQ(Stored("LEVELS"), "sA1");
    bank.LoadLevel("A2");
    EXPECT_EQ(Stored("LEVELS"), "sA1%uA2");
    Settle();
    // 4. Unlock B.
    bank.UnlockNextPack();
    // A was open in memory only until now; unlocking B writes the whole list, so A reaches the
    // store with it.
    EXPECT_EQ(Stored("PACKS"), "A%B");
    // 5. Next start reads it all back and adds nothing.
    LevelBank& next = Restart();
    EXPECT_EQ(next.PackUnlocks, (Ids{"A", "B"}));
    EXPECT_EQ(next.LevelCompletion, (States{{"A1", LevelState::solved}, {"A2", LevelState::unsolved}}));
    EXPECT_EQ(next.GetLevelState("A1"), LevelState::solved);
    EXPECT_EQ(next.GetLevelState("A2"), LevelState::unsolved);
    EXPECT_EQ(next.GetLevelState("B1"), LevelState::unseen);
}

TEST_F(LevelBankTest, StoredLevelPieces) {
    struct Case {
        const char* stored;
        States expected;
    };
    // Pieces are split at % and kept only with a lowercase s or u in front, so xA3, SA1 and empty
    // pieces vanish. A bare s still counts, as a solved level with an empty id. A repeated id
    // takes the later state but keeps its first place: uA1%sB1%sA1 gives A1 solved, then B1. An id
    // cannot hold a %: uA%1 becomes A, and the leftover 1 is dropped.
    const Case cases[] = {
        {"sA1%xA3%uA2", {{"A1", LevelState::solved}, {"A2", LevelState::unsolved}}},
        {"", {}},
        {"s", {{"", LevelState::solved}}},
        {"SA1%UA2", {}},
        {"%%uA1%", {{"A1", LevelState::unsolved}}},
        {"uA1%sB1%sA1", {{"A1", LevelState::solved}, {"B1", LevelState::solved}}},
        {"uA%1", {{"A", LevelState::unsolved}}},
    };
    for (const Case& c : cases) {
        eng::Prefs::SetString("LEVELS", c.stored);
        eng::Prefs::Save();
        LevelBank& bank = Restart();
        EXPECT_EQ(bank.LevelCompletion, c.expected) << c.stored;
    }
}

// The first pack must be open, so A is appended in memory after the stored Z and B. Loading does
// not write that back, and Z stays although no pack has that id.
TEST_F(LevelBankTest, StoredPacksLackingTheFirstPackAreKeptAndWrittenOnlyOnUnlock) {
    eng::Prefs::SetString("PACKS", "Z%B");
    eng::Prefs::Save();
    LevelBank& bank = Restart();
    EXPECT_EQ(bank.PackUnlocks, (Ids{"Z", "B", "A"}));
    EXPECT_EQ(Stored("PACKS"), "Z%B");
    EXPECT_TRUE(bank.IsNextPackUnlocked());
    bank.UnlockNextPack();  // B again: written although nothing new
    EXPECT_EQ(Stored("PACKS"), "Z%B%A");
}

TEST_F(LevelBankTest, FirstRunPackPaging) {
    LevelBank& bank = MakeBank();
    EXPECT_EQ(bank.GetCurrentPack(), packs[0]);
    // Until the first switch the current id is empty, and GetCurrentPack falls back to the first
    // pack.
    EXPECT_EQ(bank.CurrentPackID(), "");
    EXPECT_FALSE(bank.IsPreviousPackAvailable());
    EXPECT_TRUE(bank.IsNextPackAvailable());
    EXPECT_FALSE(bank.IsNextPackUnlocked());

    // Switching does not look at unlocks.
    bank.SwitchToNextPack();
    EXPECT_EQ(bank.GetCurrentPack(), packs[1]);
    EXPECT_EQ(bank.CurrentPackID(), "B");
    EXPECT_FALSE(Stored("PACKS"));

    // Unlocks relative to the current pack B, which was reached without being unlocked. B
    // therefore stays out of the list and A%C is stored.
    bank.UnlockNextPackAndSwitch();
    EXPECT_EQ(bank.CurrentPackID(), "C");
    EXPECT_EQ(Stored("PACKS"), "A%C");
    EXPECT_FALSE(bank.IsNextPackAvailable());
    EXPECT_FALSE(bank.IsNextPackUnlocked());

    // At the last pack nothing moves and nothing is written.
    eng::Prefs::DeleteAll();
    eng::Prefs::Save();
    bank.UnlockNextPack();
    bank.SwitchToNextPack();
    EXPECT_EQ(bank.CurrentPackID(), "C");
    EXPECT_FALSE(Stored("PACKS"));

    bank.SwitchToPreviousPack();
    EXPECT_EQ(bank.CurrentPackID(), "B");
    EXPECT_TRUE(bank.IsPreviousPackAvailable());
    EXPECT_FALSE(Stored("PACKS"));
}

// A level takes the colour of the last pack listing it, so A2 gets C's, and the tutorial's grey
// wins over a pack, as for B1. An id not in the index gives blue, and an indexed one whose pack is
// unknown gives red. The twins are added before the bank is made, because it builds its index
// then.
TEST_F(LevelBankTest, ColoursAndNamesByRule) {
    auto shared = Level("A2");  // also listed by the later pack C
    packs[2]->levels.push_back(shared);
    auto tutorialTwin = Level("B1");  // a tutorial level with a pack level's id
    tutorial.push_back(tutorialTwin);
    LevelBank& bank = MakeBank();
    bank.indexedLevels["ORPHAN"] = {"GONE", Level("ORPHAN")};

    struct Case {
        const char* levelID;
        eng::Color color;
    };
    const Case cases[] = {
        {"A1", packs[0]->packColor},      {"A2", packs[2]->packColor}, {"B1", {0.66f, 0.66f, 0.66f, 1}},
        {"T1", {0.66f, 0.66f, 0.66f, 1}}, {"NOPE", {0, 0, 1, 1}},      {"ORPHAN", {1, 0, 0, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(bank.GetLevelColor(c.levelID), c.color) << c.levelID;

    EXPECT_EQ(bank.indexedLevels.at("B1").packID, "TUTORIAL");
    EXPECT_EQ(bank.GetLevelDataByID("B1"), tutorialTwin);
    EXPECT_EQ(bank.GetLevelDataByID("A2"), shared);
    EXPECT_EQ(bank.GetLevelDataByID("NOPE"), nullptr);
    EXPECT_EQ(bank.GetPackColor("B"), packs[1]->packColor);
    EXPECT_EQ(bank.GetPackColor("NOPE"), eng::Color::White());
    EXPECT_EQ(bank.GetPackDisplayName("B"), "Pack B");
    EXPECT_EQ(bank.GetPackDisplayName("NOPE"), std::nullopt);
    EXPECT_EQ(bank.GetLevelState("NOPE"), LevelState::unseen);
}

// Clearing wipes the entire store, the unrelated music key included, but leaves the bank's memory
// alone. A later save writes the full table, so marking A1 solved again restores it even though
// its state does not change.
TEST_F(LevelBankTest, ClearedStoreIsWrittenBackFromMemory) {
    LevelBank& bank = MakeBank();
    bank.MarkLevelSolved("A1");
    eng::Prefs::SetInt("music", 0);
    bank.ClearPreferenceStore();
    EXPECT_FALSE(Stored("LEVELS"));
    EXPECT_FALSE(eng::Prefs::HasKey("music"));
    EXPECT_EQ(bank.GetLevelState("A1"), LevelState::solved);
    // Solving it again writes the same content again.
    bank.MarkLevelSolved("A1");
    EXPECT_EQ(Stored("LEVELS"), "sA1");
    // Ids that are not indexed are stored like any other.
    bank.MarkLevelSolved("NOPE");
    EXPECT_EQ(Stored("LEVELS"), "sA1%sNOPE");
}

// The tutorial stays available until its last level is solved: T1 alone is not enough, T1 and T2
// are. An empty tutorial is not available.
TEST_F(LevelBankTest, TutorialAvailability) {
    LevelBank& bank = MakeBank();
    EXPECT_TRUE(bank.IsTutorialAvailable());
    bank.MarkLevelSolved("T1");
    EXPECT_TRUE(bank.IsTutorialAvailable());
    bank.MarkLevelSolved("T2");
    EXPECT_FALSE(bank.IsTutorialAvailable());
    tutorial.clear();
    EXPECT_FALSE(Restart().IsTutorialAvailable());
}

TEST_F(LevelBankTest, OneBankForTheRunAt30FramesPerSecond) {
    LevelBank& first = MakeBank();
    EXPECT_EQ(eng::Application::targetFrameRate(), 30);
    EXPECT_TRUE(first.gameObject().scene()->persistent());
    // A second bank must remove its own object within a frame and leave the first as the instance;
    // the reference then tests false.
    eng::Ref<eng::GameObject> copy(&eng::GameObject::Create("LevelBank"));
    copy->AddComponent<LevelBank>();
    Frames(1);
    EXPECT_FALSE(copy);
    EXPECT_EQ(LevelBank::Instance(), &first);
    // The cache is refilled by a search.
    LevelBank::_instance.Reset();
    EXPECT_EQ(LevelBank::Instance(), &first);
    EXPECT_EQ(first.CurrentLevelID(), "TEST_07");
    EXPECT_FALSE(first.WasIntroSeen());
    first.SetIntroSeen();
    EXPECT_TRUE(first.WasIntroSeen());
}

// With no packs there is no first pack to open, so the unlock list stays empty, and unlocking or
// switching must neither fail nor write a PACKS key.
TEST_F(LevelBankTest, EmptyPackListIsSaidOnceAndNothingBreaks) {
    packs.clear();
    LevelBank& bank = MakeBank();
    EXPECT_EQ(log->Count("the level bank has no packs"), 1);
    EXPECT_EQ(bank.GetCurrentPack(), nullptr);
    EXPECT_FALSE(bank.IsNextPackAvailable());
    EXPECT_FALSE(bank.IsNextPackUnlocked());
    bank.UnlockNextPackAndSwitch();
    EXPECT_TRUE(bank.PackUnlocks.empty());
    EXPECT_FALSE(Stored("PACKS"));
}

}  // namespace
