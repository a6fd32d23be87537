/*
 * Checks the pair of cameras that show the two pictures: zooming, dragging, marking a miss and
 * finding a difference. Touches are handed to TouchController, and the next frame lets the scene
 * act on them. Panel positions run from -1 to 1 on both axes, so a position times the orthographic
 * size gives the distance from the centre of the view. Results are read from the camera
 * transforms, the raised events and the root objects.
 */
#include "game/play/DiffCamera.h"

#include "tests/game_play/LevelSceneTest.h"

namespace {

using eng::Vec2;

class DiffCameraTest : public play_test::LevelSceneTest {
  protected:
    eng::Camera& LeftCam() const { return *camera->cam; }
    std::vector<eng::GameObject*> Crosses() const {
        std::vector<eng::GameObject*> out;
        // A cross already marked for destruction can still be in the root list, so it is left out.
        for (const auto& root : eng::SceneManager::ActiveScene()->roots())
            if (root->name() == "Cross" && !root->destroyRequested()) out.push_back(root.get());
        return out;
    }
};

TEST_F(DiffCameraTest, OpensZoomedOutAndTheRightViewFollowsTheLeft) {
    Frames(5);
    EXPECT_TRUE(camera->IsZoomedOut());
    EXPECT_FALSE(camera->InTransition());
    camera->PrefefinedZoomIn();
    Frames(10);
    EXPECT_FLOAT_EQ(LeftCam().orthographicSize, 2.5f);
    // One finger drags the picture to the right: the view moves left by the same share of the view.
    TouchController::PotentialDrag(1, {500, 500});
    // The calls follow the order of a real drag: the finger is registered, the drag begins, then
    // it moves.
    TouchController::BeginDrag(1);
    TouchController::DragPercent(1, {600, 500}, {100, 0}, {0.1f, 0});
    Frames(1);
    // At size 2.5 the view is 5 units wide, so a drag over 0.1 of the panel moves it by 0.5.
    EXPECT_NEAR(LeftCam().transform().localPosition.x, -0.5f, 1e-5f);
    EXPECT_EQ(LeftCam().transform().localPosition.z, -10);
    EXPECT_EQ(rightCam->transform().localPosition, LeftCam().transform().localPosition);
    EXPECT_EQ(rightCam->orthographicSize, LeftCam().orthographicSize);
}

TEST_F(DiffCameraTest, MissOnTheRightPanelLeavesACrossInTheRightViewThatGoesAway) {
    Play(MakeLevel({{1, 2}}));
    TouchController::RegisterClick({0.5f, -0.2f}, 2);
    Frames(1);
    auto crosses = Crosses();
    ASSERT_EQ(crosses.size(), 1u);
    eng::Vec3 at = crosses[0]->transform().position();
    // The right picture is centred on x = 20 and the zoomed-out half size is 5, so 0.5 across
    // gives 22.5.
    EXPECT_NEAR(at.x, 20 + 5 * 0.5f, 1e-4f);
    EXPECT_NEAR(at.y, 5 * -0.2f, 1e-4f);
    EXPECT_NEAR(at.z, -5, 1e-4f);  // in front of the picture
    EXPECT_EQ(Sounds(), std::vector<std::string>{"SoundMissTap"});
    EXPECT_EQ(Raised(ZqEvents::DiffMiss), std::vector<std::string>{"DiffMiss"});
    // The miss sound comes before the miss is counted.
    EXPECT_EQ(raised.front().first, ZqEvents::PlaySound);
    Frames(1);  // the cross's first frame
    Seconds(2.0f);
    EXPECT_EQ(Crosses().size(), 1u);
    Seconds(0.1f);
    for (int i = 0; i < 2 && !Crosses().empty(); ++i) Frames(1);  // float steps may add one frame
    EXPECT_TRUE(Crosses().empty());
}

TEST_F(DiffCameraTest, TapFindsTheDifferenceWhereItShowsAtAnyZoomAndPan) {
    Play(MakeLevel({{3, -3}}));
    camera->PrefefinedZoomIn();
    Frames(10);
    LeftCam().transform().localPosition = {2, -2, -10};
    Frames(1);
    Vec2 pos = camera->PanelPosOf({3, -3});
    // The difference lies 1 unit right of and 1 below the view centre (2, -2); divided by the size
    // 2.5 this gives 0.4 and -0.4.
    EXPECT_NEAR(pos.x, 0.4f, 1e-5f);
    EXPECT_NEAR(pos.y, -0.4f, 1e-5f);
    TouchController::RegisterClick(pos, 2);
    Frames(1);
    EXPECT_EQ(Raised(ZqEvents::DiffFound), std::vector<std::string>{"DIFF-1"});
}

TEST_F(DiffCameraTest, WheelZoomKeepsTheSpotUnderThePointer) {
    Frames(5);
    Vec2 pointer{0.5f, 0.5f};
    // The spot is the view centre plus the pointer times the size: 2.5 at size 5. At size 4 the
    // pointer's part is only 2, so the centre has to move to 0.5 on both axes.
    Vec2 spotBefore = LeftCam().transform().localPosition.xy() + pointer * LeftCam().orthographicSize;
    camera->ZoomAbout(pointer, 0.8f);
    EXPECT_FLOAT_EQ(LeftCam().orthographicSize, 4);
    Vec2 spotAfter = LeftCam().transform().localPosition.xy() + pointer * LeftCam().orthographicSize;
    EXPECT_NEAR(spotAfter.x, spotBefore.x, 1e-5f);
    EXPECT_NEAR(spotAfter.y, spotBefore.y, 1e-5f);
    EXPECT_EQ(rightCam->orthographicSize, 4);
    // Zooming out at a corner stays inside the picture.
    camera->ZoomAbout({-1, -1}, 10);
    // The factor 10 would give size 40, but the zoom stops at the full picture, where only the
    // centre (0, 0) fits.
    EXPECT_TRUE(camera->IsZoomedOut());
    EXPECT_EQ(LeftCam().transform().localPosition.xy(), Vec2(0, 0));
}

}  // namespace
