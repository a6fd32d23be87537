/*
 * Sends misses to the effect, as events or by calling its handler, and checks the miss meter, the
 * penalty time, the overlay and the sound. A miss adds one to the meter, which drains by one per
 * second; the meter after the miss decides the penalty. Tests of the overlay run at least one
 * frame after the miss, with frames of 1/30 s.
 */
#include "game/play/BlockPanelsEffect.h"

#include "tests/game_play/PlayTest.h"

namespace {

class BlockPanelsEffectTest : public play_test::PlayTest {
  protected:
    void SetUp() override {
        PlayTest::SetUp();
        overlay = &eng::GameObject::Create("Blocker");
        effect = &eng::GameObject::Create("Misses").AddComponent<BlockPanelsEffect>();
        // Set before the first frame, since the overlay has to be hidden by the end of the setup.
        effect->BlockPanelsObject = overlay;
        Frames(1);
    }
    void Miss() { ZqEventManager::TriggerEvent(ZqEvents::DiffMiss); }
    int BlockSounds() const {
        int n = 0;
        for (const auto& s : Sounds()) n += s == "SoundTooManyTaps";
        return n;
    }

    eng::GameObject* overlay = nullptr;
    BlockPanelsEffect* effect = nullptr;
};

TEST_F(BlockPanelsEffectTest, OverlayStartsHiddenAndQuickMissesBlockOnTheFourth) {
    EXPECT_FALSE(overlay->activeSelf());
    // The meter goes 1, 0.9, 1.9, 1.8, 2.8, 2.7, so three misses at this pace never pass 3.
    for (int i = 0; i < 3; ++i) {
        Miss();
        Frames(3);  // 0.1 s between misses
    }
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_EQ(effect->penaltyTime, 0);
    Miss();  // meter about 3.7
    EXPECT_FLOAT_EQ(effect->penaltyTime, 0.5f);
    Frames(1);
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_TRUE(log->Contains("Blocking Panels"));
    EXPECT_EQ(BlockSounds(), 1);
    // With the frame above this makes 14 frames, about 0.47 s, so the 0.5 s block still holds.
    Frames(13);
    EXPECT_TRUE(overlay->activeSelf());
    Frames(2);  // 0.5 s, give or take the rounding of 1/30 s steps
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_FALSE(effect->panelsBlocked);
    EXPECT_EQ(effect->penaltyTime, 0);
    EXPECT_EQ(BlockSounds(), 1);
}

struct MeterCase {
    float meterBefore;
    float expectedPenalty;
};

class MeterThresholdTest : public BlockPanelsEffectTest, public ::testing::WithParamInterface<MeterCase> {};

TEST_P(MeterThresholdTest, PenaltyDependsOnTheMeterAfterTheMiss) {
    // No frame runs between this line and the miss, so nothing drains: 2.0 becomes exactly 3 and
    // does not block, while 5.0 becomes 6 and blocks for 2 s.
    effect->missMeter = GetParam().meterBefore;
    effect->MissHandler("DiffMiss");
    EXPECT_FLOAT_EQ(effect->penaltyTime, GetParam().expectedPenalty);
}

// Strictly above 3 blocks at all; from 6 on (inclusive) for 2 s.
INSTANTIATE_TEST_SUITE_P(Cases, MeterThresholdTest,
                         ::testing::Values(MeterCase{2.0f, 0}, MeterCase{2.05f, 0.5f}, MeterCase{4.9f, 0.5f},
                                           MeterCase{5.0f, 2}, MeterCase{5.2f, 2}));

TEST_F(BlockPanelsEffectTest, ANewPenaltyReplacesTheRemainingTime) {
    effect->missMeter = 6;
    effect->MissHandler("");
    Frames(30);  // 1 s of the 2 s block gone
    EXPECT_TRUE(overlay->activeSelf());
    // The miss lifts the meter to 5, which earns 0.5 s. That replaces the second or so still left
    // and is not added to it.
    effect->missMeter = 4;
    effect->MissHandler("");
    EXPECT_FLOAT_EQ(effect->penaltyTime, 0.5f);
    Frames(16);
    EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(BlockPanelsEffectTest, MeterDrainsOnePerSecondAndStopsJustBelowZero) {
    effect->missMeter = 1;
    Seconds(1.1f);
    EXPECT_LE(effect->missMeter, 0);
    // The last step can overshoot zero by at most one frame's drain, 1/30, plus a little rounding.
    EXPECT_GT(effect->missMeter, -1.f / 30 - 1e-4f);
    float after = effect->missMeter;
    Seconds(1);
    EXPECT_EQ(effect->missMeter, after);
}

TEST_F(BlockPanelsEffectTest, WithoutAnOverlayTheBlockIsStillCountedAndLogged) {
    effect->BlockPanelsObject = nullptr;
    effect->missMeter = 4;
    effect->MissHandler("");
    Frames(1);
    EXPECT_TRUE(effect->panelsBlocked);
    EXPECT_EQ(log->Count("Blocking Panels"), 1);
    // With the frame above this makes 16 frames, about 0.53 s, just past the 0.5 s penalty.
    Frames(15);
    EXPECT_FALSE(effect->panelsBlocked);
}

}  // namespace
