/*
 * Plays whole levels in the hand-built scene and checks how the level manager ties markers,
 * lights, camera, sounds and the win popup together. Input comes in two ways: a tap goes through
 * the touch registry and needs a frame before its result is read, while an event triggered on the
 * bus has its effect before the call returns. The second half adds a LevelBank, which brings in
 * level colours, solved states and the current level's id.
 */
#include "game/play/LevelManager.h"
#include "game/tools/LevelAuthoring.h"

#include "engine/core/Random.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/UiImage.h"
#include "game/content/LevelBank.h"
#include "tests/game_play/LevelSceneTest.h"

namespace {

using eng::Vec2;

class LevelManagerTest : public play_test::LevelSceneTest {};

TEST_F(LevelManagerTest, SetupBuildsHiddenNamedMarkerPairsPlacedByTheAreas) {
    auto level = MakeLevel({{1, 2}, {-3, 0.5f}, {0, -4}});
    // Only the second area gets a rotation and scale of its own, so values given to the wrong
    // marker would show.
    level->diffs[1].rotation = {0, 0, 30};
    level->diffs[1].scale = {2, 0.5f, 1};
    Play(level);
    for (eng::GameObject* side : {left, right}) {
        auto markers = side->GetComponentsInChildren<Difference>(true);
        ASSERT_EQ(markers.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            Difference* d = markers[i];
            // Names count from 1 in the order of the areas, and both sides use the same name for
            // the same area; that shared name is what pairs the two markers.
            EXPECT_EQ(d->differenceName, "DIFF-" + std::to_string(i + 1));
            EXPECT_FALSE(d->IsFound());
            EXPECT_FALSE(d->MarkerObjects[0]->activeSelf());
            EXPECT_FALSE(d->hintGameObject->activeSelf());
            EXPECT_EQ(d->transform().localPosition, level->diffs[i].position);
        }
        EXPECT_EQ(markers[1]->transform().localEulerAngles, eng::Vec3(0, 0, 30));
        EXPECT_EQ(markers[1]->transform().localScale, eng::Vec3(2, 0.5f, 1));
    }
    EXPECT_EQ(indicator->indicators.size(), 3u);
    EXPECT_EQ(manager->differencesFound, 0);
}

TEST_F(LevelManagerTest, TapsOnEitherPanelFindEachDifferenceOnBothSidesAndCompleteOnTheLast) {
    Play(MakeLevel({{1, 2}, {-3, 0.5f}, {0, -4}}));
    TapAt({-3, 0.5f}, 2);  // the right panel finds it as the left does
    Frames(1);
    EXPECT_EQ(Raised(ZqEvents::DiffFound), std::vector<std::string>{"DIFF-2"});
    for (eng::GameObject* side : {left, right}) {
        EXPECT_TRUE(Marker(side, "DIFF-2")->IsFound());
        EXPECT_TRUE(Marker(side, "DIFF-2")->MarkerObjects[0]->activeSelf());
    }
    EXPECT_EQ(Sounds(), std::vector<std::string>{"SoundDiffFound"});
    EXPECT_EQ(manager->differencesFound, 1);

    TapAt({1, 2});
    Frames(1);
    // Two of the three are found here; completion needs the full count.
    EXPECT_FALSE(manager->IsLevelComplete());
    EXPECT_EQ(WinPopups(), 0);
    TapAt({0, -4});
    Frames(1);
    EXPECT_TRUE(manager->IsLevelComplete());
    EXPECT_EQ(WinPopups(), 1);
    EXPECT_TRUE(Raised(ZqEvents::DiffMiss).empty());
}

TEST_F(LevelManagerTest, TwoTapsOnOneDifferenceInOneFrameCountOnce) {
    Play(MakeLevel({{1, 2}, {-3, 0.5f}}));
    TapAt({1, 2}, 1);
    // The second tap lies 0.1 away from the first, on the same marker but from the other panel.
    // Both are pending when the frame runs, so the second must notice that the first has already
    // found it.
    TapAt({1.1f, 2}, 2);
    Frames(1);
    EXPECT_EQ(Raised(ZqEvents::DiffFound).size(), 1u);
    EXPECT_EQ(manager->differencesFound, 1);
    EXPECT_FALSE(manager->IsLevelComplete());
}

TEST_F(LevelManagerTest, TapOnAFoundDifferenceIsNeitherFoundNorMissed) {
    Play(MakeLevel({{1, 2}, {-3, 0.5f}}));
    TapAt({1, 2});
    Frames(1);
    // Forgets the first tap's events, so whatever is left was raised by the second.
    raised.clear();
    TapAt({1, 2});
    Frames(1);
    EXPECT_TRUE(raised.empty());
}

TEST_F(LevelManagerTest, RepeatedFoundEventForOneDifferenceDoesNotCompleteTheLevel) {
    Play(MakeLevel({{1, 2}, {-3, 0.5f}}));
    // Triggering the event directly bypasses the marker's own found state, so this tests the
    // manager's count: the same name twice is still 1 of 2.
    ZqEventManager::TriggerEvent(ZqEvents::DiffFound, "DIFF-1");
    ZqEventManager::TriggerEvent(ZqEvents::DiffFound, "DIFF-1");
    EXPECT_EQ(manager->differencesFound, 1);
    EXPECT_FALSE(manager->IsLevelComplete());
}

TEST_F(LevelManagerTest, ALevelWithoutAreasHasNothingToFindAndNeverCompletes) {
    Play(MakeLevel({}));
    EXPECT_TRUE(left->GetComponentsInChildren<Difference>(true).empty());
    EXPECT_TRUE(indicator->indicators.empty());
    // No marker bears this name. The sound still plays, but zero found of zero must not pass for a
    // complete level.
    ZqEventManager::TriggerEvent(ZqEvents::DiffFound, "DIFF-1");
    TapAt({0, 0});
    Frames(1);
    EXPECT_FALSE(manager->IsLevelComplete());
    EXPECT_EQ(WinPopups(), 0);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"SoundDiffFound", "SoundMissTap"}));
}

TEST_F(LevelManagerTest, SecondSetupReplacesTheMarkersAndResetsTheCount) {
    Play(MakeLevel({{1, 2}}));
    ZqEventManager::TriggerEvent(ZqEvents::DiffFound, "DIFF-1");
    ASSERT_TRUE(manager->IsLevelComplete());
    auto next = MakeLevel({{2, 2}, {-2, -2}}, "L2");
    manager->SetupLevel(next.get());
    EXPECT_EQ(manager->differencesFound, 0);
    EXPECT_EQ(indicator->indicators.size(), 2u);
    // Destroyed markers stay in the hierarchy until the frame ends; without this frame the old one
    // could still be counted with the two new ones.
    Frames(1);
    auto markers = left->GetComponentsInChildren<Difference>(true);
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_FALSE(markers[0]->IsFound());
    EXPECT_TRUE(manager->IsLevelComplete());  // never reset
}

TEST_F(LevelManagerTest, HintGoesToAnUnfoundDifferenceNeverTwiceInARowAndZoomsOut) {
    Play(MakeLevel({{1, 2}, {-3, 0.5f}, {0, -4}, {3, -3}}));
    // Leaves DIFF-1, DIFF-2 and DIFF-4 as candidates, enough to avoid a repeat on each draw.
    ZqEventManager::TriggerEvent(ZqEvents::DiffFound, "DIFF-3");
    eng::Random::Seed(7);
    // The camera must be zoomed in and at rest before the hints start; otherwise the transition
    // checked below could be left over from this zoom.
    camera->PrefefinedZoomIn();
    Frames(10);
    std::string previous;
    for (int i = 0; i < 40; ++i) {
        ZqEventManager::TriggerEvent(ZqEvents::ShowHint);
        ASSERT_NE(manager->lastHint, "DIFF-3");
        ASSERT_NE(manager->lastHint, previous);
        previous = manager->lastHint;
    }
    // No frame has run since the hints, so the zoom out they started is still under way.
    EXPECT_TRUE(camera->InTransition());
    EXPECT_FLOAT_EQ(camera->targetCamSize(), 5);
    EXPECT_TRUE(Marker(left, previous)->hintGameObject->activeSelf());
    EXPECT_TRUE(Marker(right, previous)->hintGameObject->activeSelf());
    EXPECT_EQ(Sounds().back(), "SoundHintAppear");
}

TEST_F(LevelManagerTest, NoHintAndNoSoundOnceEverythingIsFound) {
    Play(MakeLevel({{1, 2}}));
    ZqEventManager::TriggerEvent(ZqEvents::DiffFound, "DIFF-1");
    raised.clear();
    // With one area and that one found, no candidate is left to draw.
    ZqEventManager::TriggerEvent(ZqEvents::ShowHint);
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(LevelManagerTest, MissingPicturesLeaveTheSidesEmptyAndSayWhich) {
    // The level's id is also the stem of its picture names, with _A and _B added, so an unknown id
    // makes both lookups fail.
    Play(MakeLevel({{1, 2}}, "no_such_level"));
    EXPECT_FALSE(eng::GameObject::Find("/DiffSetL/PictureL")->GetComponent<eng::SpriteRenderer>()->sprite);
    EXPECT_TRUE(log->Contains("LevelImages\\no_such_level_A"));
    EXPECT_TRUE(log->Contains("LevelImages\\no_such_level_B"));
    EXPECT_FALSE(manager->GetCurrentImage());
}

TEST_F(LevelManagerTest, LevelMakersRoundTripTheMarkersThroughTheScene) {
    // A copy by value, because GetDataFromScene writes the scene's markers back into the level it
    // is given.
    QVRLevel level = *MakeLevel({{1, 2}, {-3, 0.5f}}, "M1");
    SetSceneFromData(level);
    EXPECT_TRUE(log->Contains("Setting scene with level ID M1"));
    Frames(1);
    // Moves one left marker as a level maker would by hand; the other must come back unchanged.
    left->GetComponentsInChildren<Difference>()[1]->transform().localPosition = {4, 4, 0};
    GetDataFromScene(level);
    ASSERT_EQ(level.diffs.size(), 2u);
    EXPECT_EQ(level.diffs[1].position, eng::Vec3(4, 4, 0));
    EXPECT_EQ(level.diffs[0].position, eng::Vec3(1, 2, 0));
}

}  // namespace

namespace {

// With a level bank that survives from the menu, as in a real run.
class LevelManagerWithBankTest : public play_test::LevelSceneTest {
  protected:
    void BeforeScene() override {
        level = MakeLevel({{1, 2}, {-3, 0.5f}}, "L1");
        auto pack = std::make_shared<QVRPack>();
        pack->packID = "P";
        pack->packColor = {0.2f, 0.4f, 0.6f, 1};
        pack->levels = {level};
        eng::GameObject& o = eng::GameObject::Create("LevelBank");
        // The object stays inactive while the bank is filled, so the component wakes with its
        // packs already in place.
        o.SetActive(false);
        bank = &o.AddComponent<LevelBank>();
        bank->packList = {pack};
        o.SetActive(true);
    }
    std::shared_ptr<QVRLevel> level;
    LevelBank* bank = nullptr;
};

TEST_F(LevelManagerWithBankTest, UnknownCurrentLevelLeavesTheSceneAsAuthoredAndSaysWhich) {
    // The bank's current id names no level of its catalog.
    EXPECT_EQ(log->Count(bank->CurrentLevelID()), 1);
    EXPECT_FALSE(manager->currentLevel);
    EXPECT_TRUE(left->GetComponentsInChildren<Difference>(true).empty());
    EXPECT_EQ(Raised(ZqEvents::HideBannerAd).size(), 1u);
}

TEST_F(LevelManagerWithBankTest, SetupTintsTheBackgroundInTheLevelsColourAndWritesTheCredit) {
    auto& background = eng::GameObject::Create("Background").AddComponent<eng::UiImage>();
    auto& credit = eng::GameObject::Create("Credit").AddComponent<eng::RichTextLabel>();
    // Both widgets are attached after the scene has woken, so it is the setup started by Play that
    // fills them.
    manager->backgroundImage = &background;
    manager->licenseTextBox = &credit;
    level->authorsName = "Ada";
    level->licenceNote = "CC BY";
    Play(level);
    EXPECT_EQ(background.color, bank->GetLevelColor("L1"));
    EXPECT_EQ(credit.text, "Photo by Ada\nCC BY");
}

TEST_F(LevelManagerWithBankTest, LastFindMarksTheLevelSolvedInTheSameFrame) {
    Play(level);
    ZqEventManager::TriggerEvent(ZqEvents::DiffFound, "DIFF-1");
    // One of two finds must leave the level unsolved.
    EXPECT_NE(bank->GetLevelState("L1"), LevelState::solved);
    ZqEventManager::TriggerEvent(ZqEvents::DiffFound, "DIFF-2");
    // No frame runs between the event and this check, so the state has to be written while the
    // event is handled.
    EXPECT_EQ(bank->GetLevelState("L1"), LevelState::solved);
    EXPECT_EQ(WinPopups(), 1);
}

}  // namespace
