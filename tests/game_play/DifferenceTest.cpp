/*
 * Follows one marker of a played level through its two animations: the pop of a found marking and
 * the fading hint. The fixture plays a level with one area and keeps the left side's marker; each
 * test then starts an animation and advances frames to read scale, colour and active state.
 */
#include "game/play/Difference.h"

#include <cmath>

#include "tests/game_play/LevelSceneTest.h"

namespace {

class DifferenceTest : public play_test::LevelSceneTest {
  protected:
    void SetUp() override {
        LevelSceneTest::SetUp();
        // A template whose markings were left visible still makes hidden markers.
        markerTemplate->FindChild("Ring")->SetActive(true);
        Play(MakeLevel({{1, 1}}));
        marker = Marker(left, "DIFF-1");
        // An uneven scale other than 1 shows that the pop returns to the placed size and not to a
        // fixed one.
        marker->transform().localScale = {2, 1.5f, 1};
    }
    Difference* marker = nullptr;
};

TEST_F(DifferenceTest, FoundMarkingPopsBackToItsPlacedSize) {
    EXPECT_FALSE(marker->MarkerObjects[0]->activeSelf());
    marker->Clicked();
    EXPECT_TRUE(marker->IsFound());
    EXPECT_TRUE(marker->MarkerObjects[0]->activeSelf());
    EXPECT_EQ(marker->transform().localScale, eng::Vec3(0, 0, 0));
    Seconds(0.2f);
    EXPECT_EQ(marker->transform().localScale, eng::Vec3(2, 1.5f, 1));
}

TEST_F(DifferenceTest, HintGrowsFromHalfToTwiceWhileFadingInAndOut) {
    eng::GameObject* hint = marker->hintGameObject.get();
    auto* glow = hint->GetComponent<eng::SpriteRenderer>();
    marker->ShowHint();
    EXPECT_TRUE(hint->activeSelf());
    // 0.5 s at 1/30 s is 15 steps; step k shows v = k / 15.
    for (int k = 1; k < 15; ++k) {
        Frames(1);
        float v = k / 15.f;
        EXPECT_NEAR(hint->transform().localScale.x, 0.5f + 1.5f * v, 1e-4f) << k;
        EXPECT_NEAR(glow->color.a, std::sin(3.142f * v), 1e-4f) << k;
    }
    // The fifteenth step ends the hint and is checked apart, because sin(3.142) is about -0.0004
    // while the final alpha must be exactly 0.
    Frames(1);
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_FLOAT_EQ(hint->transform().localScale.x, 2);
    EXPECT_EQ(glow->color.a, 0);
}

TEST_F(DifferenceTest, HintOfAMarkerDestroyedMidwayStopsQuietly) {
    marker->ShowHint();
    Frames(3);
    // Three of the fifteen steps have run, so the animation still has work left when its marker
    // goes.
    eng::Destroy(marker->gameObject());
    Seconds(1);
    EXPECT_EQ(log->Count("[error]"), 0);
}

TEST(DifferenceDefaults, UnnamedMarkerReportsUndefined) {
    Difference d;
    EXPECT_EQ(d.DifferenceName(), "undefined_difference");
}

}  // namespace
