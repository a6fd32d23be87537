// An unfinished level picks up where the player left it; the first tutorial level teaches with a prompt
// and a pointing hand, timed by the frame step.
#include <memory>
#include <string>

#include "engine/core/Prefs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TextLabel.h"
#include "game/content/LevelBank.h"
#include "game/play/LevelStats.h"
#include "game/play/TutorialCoach.h"
#include "tests/game_play/LevelSceneTest.h"

namespace {

// Puts a known save and a small level bank in place: pack P with L1 and L2, and T1 as the only
// tutorial level. A derived fixture that needs another save assigns stored or levels first and
// then calls this BeforeScene, because the strings go into the preferences there and later changes
// to them have no effect.
class WithBank : public play_test::LevelSceneTest {
  protected:
    void BeforeScene() override {
        eng::Prefs::Open(dir.File("prefs.json"));
        eng::Prefs::SetString("FOUND", stored);
        eng::Prefs::SetString("LEVELS", levels);
        auto pack = std::make_shared<QVRPack>();
        pack->packID = "P";
        for (const char* id : {"L1", "L2"}) {
            auto l = std::make_shared<QVRLevel>();
            l->levelID = id;
            pack->levels.push_back(l);
        }
        auto tut = std::make_shared<QVRLevel>();
        tut->levelID = "T1";
        eng::GameObject& o = eng::GameObject::Create("LevelBank");
        // Inactive until both lists are filled, so the bank is never active with empty content.
        o.SetActive(false);
        bank = &o.AddComponent<LevelBank>();
        bank->packList = {pack};
        bank->tutorialList = {tut};
        o.SetActive(true);
    }
    void SetUp() override {
        play_test::LevelSceneTest::SetUp();
        // The tests read LevelStats::Current() without a null check, so the component has to exist
        // before they call Open.
        eng::GameObject::Create("Stats").AddComponent<LevelStats>();
    }
    // Opens the level as the first frame does: set up, then resume what was found before.
    void Open(std::shared_ptr<QVRLevel> level) {
        manager->currentLevel = level;
        manager->SetupLevel(level.get());
        manager->ResumeFound();
        Frames(1);
    }

    eng::test::ScratchDir dir;
    // Entries are joined by % and read level=found numbers/seconds/misses and one more count. L1
    // therefore resumes with difference 2 found, 30 seconds on the clock and one miss.
    std::string stored = "L1=2/30/1/0%L2=1/0/0/0";
    // The letter before the ID carries the state: with uL1 the stored finds are resumed, with sL1
    // the level opens fresh.
    std::string levels = "uL1";
    LevelBank* bank = nullptr;
};

TEST_F(WithBank, AReopenedLevelShowsItsFoundDifferencesQuietlyAndCarriesOn) {
    auto level = MakeLevel({{1, 2}, {-3, 0.5f}, {0, -4}}, "L1");
    Open(level);
    // A difference is a pair of markers, one on each side; both must show the find, yet the pair
    // counts once in differencesFound.
    for (eng::GameObject* side : {left, right}) {
        Difference* d = Marker(side, "DIFF-2");
        EXPECT_TRUE(d->IsFound());
        EXPECT_TRUE(d->MarkerObjects[0]->activeSelf());
        EXPECT_EQ(d->transform().localScale, eng::Vec3(1, 1, 1)) << "no pop";
        EXPECT_FALSE(Marker(side, "DIFF-1")->IsFound());
    }
    EXPECT_TRUE(Sounds().empty());
    EXPECT_TRUE(Raised(ZqEvents::DiffFound).empty());
    EXPECT_EQ(manager->differencesFound, 1);
    EXPECT_EQ(LevelStats::Current()->misses, 1);
    // At least 30 and not exactly 30, because the clock goes on from the stored time and Open has
    // already run a frame.
    EXPECT_GE(LevelStats::Current()->WholeSeconds(), 30);

    // Found differences stay found; each new find is written at once; the last one clears the entry.
    raised.clear();
    TapAt({-3, 0.5f});
    Frames(1);
    EXPECT_TRUE(Raised(ZqEvents::DiffFound).empty()) << "a tap on a restored difference is not found again";
    EXPECT_TRUE(Raised(ZqEvents::DiffMiss).empty()) << "... nor missed";
    TapAt({1, 2});
    Frames(1);
    // rfind from position 0 can match only at the start, so this means "begins with". Numbers
    // stand in the order of finding, the restored 2 before the new 1, and the time still reads 30
    // since only a few frames have passed.
    EXPECT_EQ(eng::Prefs::GetString("FOUND").rfind("L1=2,1/30/1/0", 0), 0u) << eng::Prefs::GetString("FOUND");
    TapAt({0, -4});
    Frames(1);
    EXPECT_TRUE(manager->IsLevelComplete());
    // Only the entry of L1 goes; the progress of L2 must survive another level's win.
    EXPECT_EQ(eng::Prefs::GetString("FOUND"), "L2=1/0/0/0");
    EXPECT_EQ(bank->GetLevelState("L1"), LevelState::solved);
    // The clock stops with the last find; what the win popup shows stays put.
    double atWin = LevelStats::Current()->seconds;
    Seconds(2);
    // Compared exactly, since a stopped clock must not change the value at all.
    EXPECT_EQ(LevelStats::Current()->seconds, atWin);
}

TEST_F(WithBank, MissesAndHintsAreCountedForTheWinPopup) {
    Open(MakeLevel({{1, 2}, {-3, 0.5f}, {0, -4}}, "L2"));
    LevelStats* stats = LevelStats::Current();
    // Taken after Open, which may already have restored a count from the stored entry.
    int misses = stats->misses;
    TapAt({4, 4});
    Frames(1);
    ZqEventManager::TriggerEvent(ZqEvents::ShowHint);
    Frames(1);
    EXPECT_EQ(stats->misses, misses + 1);
    EXPECT_EQ(stats->hints, 1);
    // 67 s is 1 min 7 s. 3727 s is 3600 + 2 * 60 + 7, and only with an hour in front are the
    // minutes padded to two digits.
    EXPECT_EQ(LevelStats::FormatTime(67), "1:07");
    EXPECT_EQ(LevelStats::FormatTime(3727), "1:02:07");
}

class SolvedWithStaleEntry : public WithBank {
  protected:
    void BeforeScene() override {
        levels = "sL1";
        WithBank::BeforeScene();
    }
};

// The save still lists difference 2 of L1, but the solved state wins: nothing is restored and the
// leftover entry is removed.
TEST_F(SolvedWithStaleEntry, ASolvedLevelOpensFresh) {
    Open(MakeLevel({{1, 2}, {-3, 0.5f}, {0, -4}}, "L1"));
    EXPECT_EQ(manager->differencesFound, 0);
    EXPECT_FALSE(Marker(left, "DIFF-2")->IsFound());
    EXPECT_EQ(eng::Prefs::GetString("FOUND"), "L2=1/0/0/0");
}

class BadEntry : public WithBank {
  protected:
    void BeforeScene() override {
        // The level opened below has three differences, so 2 is a valid number and 7 is not.
        stored = "L1=2,7/0/0/0%L2=1/0/0/0";
        WithBank::BeforeScene();
    }
};

TEST_F(BadEntry, AListNamingAreasTheLevelLacksIsIgnoredWithOneWarning) {
    Open(MakeLevel({{1, 2}, {-3, 0.5f}, {0, -4}}, "L1"));
    // The list is dropped as a whole: the valid 2 is not restored either.
    EXPECT_EQ(manager->differencesFound, 0);
    EXPECT_EQ(log->Count("Stored progress of level L1"), 1);
    EXPECT_EQ(eng::Prefs::GetString("FOUND"), "L2=1/0/0/0");
    EXPECT_EQ(eng::Prefs::GetString("LEVELS"), "uL1");
}

class CoachTest : public WithBank {
  protected:
    void SetUp() override {
        WithBank::SetUp();  // NOLINT
        eng::GameObject& o = eng::GameObject::Create("Coach");
        // The coach is switched on only after its prompt, text and hand are wired.
        o.SetActive(false);
        coach = &o.AddComponent<TutorialCoach>();
        promptObject = &eng::GameObject::Create("Prompt");
        coach->prompt = promptObject;
        coach->promptText = &promptObject->AddComponent<eng::TextLabel>();
        // As a child of the left side, the hand has a localPosition in the same coordinates as the
        // level's areas.
        eng::GameObject& hand = eng::GameObject::Create("Hand", left);
        coach->hand = &hand;
        coach->handFill = &eng::GameObject::Create("Fill", &hand).AddComponent<eng::SpriteRenderer>();
        o.SetActive(true);
    }
    bool HandActive() const { return coach->hand->activeSelf(); }

    TutorialCoach* coach = nullptr;
    eng::GameObject* promptObject = nullptr;
};

// Turns seconds into frame counts and must match the step that Frames advances by; the ten idle
// seconds are 300 frames.
constexpr int kFramesPerSecond = 30;

TEST_F(CoachTest, ThePromptShowsInTheFirstTutorialAndLeavesWithTheFirstTap) {
    Open(MakeLevel({{1, 2}, {-3, 0.5f}, {0, -4}}, "T1"));
    EXPECT_EQ(coach->mode(), TutorialCoach::Mode::Coaching);
    EXPECT_TRUE(coach->PromptShown());
    EXPECT_EQ(coach->promptText->text, "Find the 3 differences");
    Seconds(3);
    EXPECT_TRUE(coach->PromptShown()) << "it waits for the player, not for a timer";
    TapAt({4, -4});  // nothing there: a miss is a tap too
    Frames(1);
    EXPECT_FALSE(coach->PromptShown());
    // PromptShown turns false with the tap, while the object itself gets eight more frames to go
    // inactive.
    Frames(8);
    EXPECT_FALSE(promptObject->activeSelf());
}

TEST_F(CoachTest, TheHandComesAfterTenIdleSecondsShowsOnceAndNeverTaps) {
    Open(MakeLevel({{1, 2}, {-3, 0.5f}, {0, -4}}, "T1"));
    // 295 frames here and one in Open make 296, just short of 300; the six that follow carry it
    // past the limit.
    Frames(10 * kFramesPerSecond - 5);
    EXPECT_FALSE(HandActive());
    Frames(6);
    ASSERT_TRUE(HandActive());
    // It points at the first difference not found, from below (the fingertip is the hand's origin).
    EXPECT_NEAR(coach->hand->transform().localPosition.y, 2, 1.0f);
    // The cast rounds down, so one more frame covers the remainder.
    Frames(static_cast<int>(TutorialCoach::kHandDuration * kFramesPerSecond) + 1);
    EXPECT_FALSE(HandActive());
    EXPECT_TRUE(Raised(ZqEvents::DiffFound).empty());
    EXPECT_TRUE(Raised(ZqEvents::DiffMiss).empty());
    EXPECT_EQ(manager->differencesFound, 0);
    // Another ten seconds without a find bring it once more.
    Frames(10 * kFramesPerSecond + 2);
    EXPECT_TRUE(HandActive());
}

TEST_F(CoachTest, AFindRestartsTheWaitAndSendsTheHandAway) {
    Open(MakeLevel({{1, 2}, {-3, 0.5f}, {0, -4}}, "T1"));
    // Eight seconds before the find and eight after it make sixteen in all, so a wait that did not
    // restart would have brought the hand by then.
    Frames(8 * kFramesPerSecond);
    TapAt({1, 2});
    Frames(1);
    Frames(8 * kFramesPerSecond);
    EXPECT_FALSE(HandActive()) << "8 s after the find";
    Frames(2 * kFramesPerSecond + 2);
    ASSERT_TRUE(HandActive());
    TapAt({-3, 0.5f});
    Frames(1);
    EXPECT_FALSE(HandActive());
}

TEST_F(CoachTest, OtherLevelsGetNoCoaching) {
    Open(MakeLevel({{1, 2}, {-3, 0.5f}}, "L2"));
    EXPECT_EQ(coach->mode(), TutorialCoach::Mode::Resting);
    // Longer than the ten seconds after which the hand would come in the tutorial.
    Frames(12 * kFramesPerSecond);
    EXPECT_FALSE(promptObject->activeSelf());
    EXPECT_FALSE(HandActive());
}

}  // namespace
