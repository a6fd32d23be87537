// The authored level scene opened the way a level button opens it, played through the event system.
#include "game/scenes/GameLevelScene.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Screen.h"
#include "engine/gfx/RenderDevice.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/content/ContentCatalog.h"
#include "game/content/LevelBank.h"
#include "game/play/BlockPanelsEffect.h"
#include "game/play/DiffPanel.h"
#include "game/play/WinGamePopup.h"
#include "game/play/ZoomToggle.h"
#include "game/scenes/LoadingPopupTemplate.h"
#include "game/tools/PlayCommands.h"
#include "tests/game_play/LevelSceneTest.h"

namespace {

using eng::Vec2;

// Opens the level scene through LevelBank::LoadLevel and plays it with queued pointer events, so a
// tap takes the whole way from the event system through the panel to the level manager. Open must
// come first in a test, since it fills device, bank and manager. ASSERT macros can only be used in
// functions returning void, which is why the helpers that use them hand back nothing.
class GameLevelSceneTest : public eng::test::EngineTest {
  protected:
    void Open(const std::string& levelID, int w = 1920, int h = 1080) {
        // The screen and the render device get the same size, before the scene is built and laid
        // out.
        eng::Screen::Set(w, h);
        device = eng::RenderDevice::Create({.headless = true, .width = w, .height = h});
        ASSERT_TRUE(device);
        eng::GameObject::Create("EventManager").AddComponent<ZqEventManager>();
        ASSERT_TRUE(ZqEventManager::instance());
        // The first two scenes have no builder and stay empty; only the level scene has content.
        UseScenes({{"Consent", nullptr}, {"MainMenu", nullptr}, {"GameLevel", BuildGameLevelScene}});
        eng::GameObject& o = eng::GameObject::Create("LevelBank");
        // Inactive until the packs, the tutorial and the loading popup are set, so the bank has
        // its content when it becomes active.
        o.SetActive(false);
        bank = &o.AddComponent<LevelBank>();
        ContentCatalog content = ContentCatalog::Load();
        bank->packList = content.packs;
        bank->tutorialList = content.tutorial;
        // Built in the persistent scene, so the template is not lost when the level scene replaces
        // the current one.
        bank->loadingPopupObject = &BuildLoadingPopupTemplate(eng::SceneManager::PersistentScene());
        o.SetActive(true);
        bank->LoadLevel(levelID);
        // Leaves time for the loading transition; the level manager can be looked up only once the
        // new scene is active.
        Seconds(3);
        ASSERT_EQ(eng::SceneManager::ActiveScene()->name(), "GameLevel");
        manager = LevelManager::CurrentLevelManager();
        ASSERT_TRUE(manager);
    }
    void TearDown() override {
        EngineTest::TearDown();
        // Released after the base TearDown, so the device still exists while that runs.
        device.reset();
        eng::Screen::Set(1920, 1080);
    }
    // Press and release come in separate frames at the same point, so the event system sees a
    // finger go down and then lift without moving.
    void Tap(Vec2 screen) {
        eng::EventSystem::QueuePointer({0, eng::PointerInput::Phase::Down, screen});
        Frames(1);
        eng::EventSystem::QueuePointer({0, eng::PointerInput::Phase::Up, screen});
        Frames(1);
    }
    void TapPanel(Vec2 pos, bool left) {
        std::string why;
        // The position is relative to the panel and is turned into screen pixels; on failure the
        // result is empty and why holds the reason.
        auto screen = PanelScreenPoint(pos, left, why);
        ASSERT_TRUE(screen) << why;
        Tap(*screen);
    }
    // For looking at: written only when DT_SHOTS names a folder.
    void Shot(const std::string& name) {
        // Runs with or without a folder, so taking pictures does not change the timing of a test.
        Frames(1);
        if (const char* dir = std::getenv("DT_SHOTS")) {
            std::filesystem::create_directories(dir);
            device->ReadPixels().SavePng(std::string(dir) + "/" + name + ".png");
        }
    }
    eng::Rect PanelRect(bool left) const {
        // The panel with cameraId 1 is the left one. With no matching panel the result is an empty
        // rectangle.
        for (DiffPanel* p : eng::FindObjectsOfType<DiffPanel>())
            if ((p->cameraId == 1) == left) return p->rt->ScreenBounds();
        return {};
    }

    std::unique_ptr<eng::RenderDevice> device;
    LevelBank* bank = nullptr;
    LevelManager* manager = nullptr;
};

TEST_F(GameLevelSceneTest, ALevelOfTheCatalogPlaysToTheWinPopup) {
    Open("p1l1");
    auto level = bank->GetLevelDataByID("p1l1");
    ASSERT_TRUE(level);
    // Holding the textures here keeps them alive, so they can still be examined after the win.
    std::vector<std::shared_ptr<eng::Texture>> pictures;
    for (const char* path : {"/DiffSetL/PictureL", "/DiffSetR/PictureR"}) {
        auto& sprite = eng::GameObject::Find(path)->GetComponent<eng::SpriteRenderer>()->sprite;
        ASSERT_TRUE(sprite) << path;
        pictures.push_back(sprite->texture());
    }
    EXPECT_EQ(FoundDifferencesIndicator::instance->indicators.size(), size_t(level->Count()));
    Shot("level_open");
    for (int n = 1; n <= level->Count(); ++n) {
        // Odd numbers are tapped on the left and even ones on the right, so finds from both panels
        // are covered.
        bool left = n % 2 == 1;
        std::string why;
        auto pos = DifferencePanelPosition(n, left, why);
        ASSERT_TRUE(pos) << why;
        TapPanel(*pos, left);
        // Exactly n after n taps: a tap finds one pair, and the pair counts once although it has a
        // marker on both sides.
        EXPECT_EQ(manager->differencesFound, n);
        if (n == 2) Shot("level_two_found");
    }
    EXPECT_TRUE(manager->IsLevelComplete());
    EXPECT_EQ(bank->GetLevelState("p1l1"), LevelState::solved);
    EXPECT_TRUE(eng::FindObjectOfType<WinGamePopup>());
    Seconds(1);
    Shot("level_won");
    // Shown in both panels and on the win card, the pictures still have no CPU copy of their pixels.
    for (const auto& picture : pictures) {
        EXPECT_TRUE(picture->keptAsFile());
        EXPECT_EQ(picture->width(), 1024);
    }
}

TEST_F(GameLevelSceneTest, FourQuickMissesBlockBothPanels) {
    Open("p1l2");
    // -2 means "nothing found yet". Real candidates start at -0.9, so the outer loop stops as soon
    // as x is above -1, and the assertion below can tell the two apart.
    Vec2 empty{-2, -2};
    for (float y = -0.9f; y <= 0.9f && empty.x < -1; y += 0.1f)
        for (float x = -0.9f; x <= 0.9f; x += 0.1f) {
            // Panel coordinates are scaled by 2.56 around the camera to get world units: x = -0.9
            // is 2.304 units left of its centre.
            eng::Vec2 world = manager->diffCamera->cam->transform().position().xy() + Vec2{x, y} * 2.56f;
            // No collider at the point means that a tap there hits no difference and counts as a
            // miss.
            if (!eng::Physics2D::OverlapPoint(world)) {
                empty = {x, y};
                break;
            }
        }
    ASSERT_GT(empty.x, -1.5f);
    // A tap takes two frames, so the four misses fall within eight frames, quick enough to count
    // as a burst.
    for (int i = 0; i < 4; ++i) TapPanel(empty, true);
    Frames(1);
    EXPECT_TRUE(log->Contains("Blocking Panels"));
    EXPECT_TRUE(eng::GameObject::Find("/LevelCanvas/Content/BlockPanels"));
    Shot("level_blocked");
}

TEST_F(GameLevelSceneTest, TwoFingersZoomOneFingerPansAndATapStillFindsWhereTheMarkerShows) {
    Open("p1l1");
    eng::Camera& left = *manager->diffCamera->cam;
    eng::Camera& right = *manager->diffCamera->otherCam;
    eng::Rect panel = PanelRect(true);
    Vec2 c = panel.center();
    // Only queues an event and runs no frame, so the moves of both fingers can arrive in the same
    // frame, as a pinch needs.
    auto finger = [](int id, eng::PointerInput::Phase phase, Vec2 at) {
        eng::EventSystem::QueuePointer({id, phase, at});
    };
    finger(0, eng::PointerInput::Phase::Down, c - Vec2{60, 0});
    finger(1, eng::PointerInput::Phase::Down, c + Vec2{60, 0});
    Frames(1);
    // Each finger moves 15 pixels outwards per step. After ten steps they are 210 pixels from the
    // centre, and the distance has grown from 120 to 420.
    for (int i = 1; i <= 10; ++i) {
        finger(0, eng::PointerInput::Phase::Move, c - Vec2{60.f + 15 * i, 0});
        finger(1, eng::PointerInput::Phase::Move, c + Vec2{60.f + 15 * i, 0});
        Frames(1);
    }
    // The fingers lift where their last move ended, so the release adds no movement of its own.
    finger(0, eng::PointerInput::Phase::Up, c - Vec2{210, 0});
    finger(1, eng::PointerInput::Phase::Up, c + Vec2{210, 0});
    Frames(1);
    // A smaller orthographic size shows less of the picture, so spreading the fingers zooms in.
    EXPECT_LT(left.orthographicSize, 2.0f);
    EXPECT_EQ(right.orthographicSize, left.orthographicSize);
    EXPECT_EQ(manager->differencesFound, 0);  // a pinch is no tap
    EXPECT_TRUE(eng::FindObjectOfType<ZoomToggle>()->highlightImage->enabled());

    // Taken after the zoom, so the difference measured below comes from the pan alone.
    Vec2 before = left.transform().localPosition.xy();
    finger(0, eng::PointerInput::Phase::Down, c);
    Frames(1);
    // Five steps of 20 pixels carry the finger 100 pixels to the left.
    for (int i = 1; i <= 5; ++i) {
        finger(0, eng::PointerInput::Phase::Move, c + Vec2{-20.f * i, 0});
        Frames(1);
    }
    finger(0, eng::PointerInput::Phase::Up, c + Vec2{-100, 0});
    Frames(1);
    // The finger went left: the view moves right, by the finger's share of the panel times the view.
    EXPECT_NEAR(left.transform().localPosition.x - before.x, 100 / panel.w * 2 * left.orthographicSize,
                1e-3f);
    // Both cameras must agree exactly, or the two panels would show different parts of the
    // picture.
    EXPECT_EQ(right.transform().localPosition, left.transform().localPosition);
    EXPECT_EQ(manager->differencesFound, 0);

    // After the zoom and the pan some differences may be out of view, and for those no position is
    // returned. The first one in view is tapped on the right panel and ends the test; the failure
    // below is reached only if there is none.
    for (int n = 1; n <= 5; ++n) {
        std::string why;
        if (auto pos = DifferencePanelPosition(n, false, why)) {
            TapPanel(*pos, false);
            EXPECT_EQ(manager->differencesFound, 1) << "difference " << n;
            return;
        }
    }
    FAIL() << "no difference in view after the zoom";
}

struct ScreenSize {
    int w, h;
};

class GameLevelLayoutTest : public GameLevelSceneTest, public ::testing::WithParamInterface<ScreenSize> {};

// Runs once for each screen size listed further down, all of them wider than tall.
TEST_P(GameLevelLayoutTest, PanelsAreSquareSideBySideAndWhollyOnScreenBelowTheTopBar) {
    auto [w, h] = GetParam();
    Open("p1l3", w, h);
    Frames(1);
    eng::Rect l = PanelRect(true), r = PanelRect(false);
    eng::Rect bar =
        eng::GameObject::Find("/LevelCanvas/TopBar")->GetComponent<eng::RectTransform>()->ScreenBounds();
    for (const eng::Rect& p : {l, r}) {
        // One pixel of tolerance allows for rounding in the layout.
        EXPECT_NEAR(p.w, p.h, 1);
        EXPECT_GE(p.x, 0);
        EXPECT_LE(p.xMax(), w);
        EXPECT_GE(p.y, 0);
        // The y axis points up, so yMax is the panel's top edge and bar.y the lower edge of the
        // bar.
        EXPECT_LE(p.yMax(), bar.y);
        EXPECT_GT(p.w, 0.35f * w);  // big enough to play
    }
    EXPECT_LT(l.xMax(), r.x);
    EXPECT_FLOAT_EQ(l.y, r.y);
    Shot("layout_" + std::to_string(w) + "x" + std::to_string(h));
}

// Taller than wide: the pictures stand one above the other, the original on top, under the top bar.
TEST_F(GameLevelSceneTest, APortraitScreenStacksThePicturesAndAResizeReLaysOutAtOnce) {
    Open("p1l3", 1080, 1920);
    Frames(1);
    eng::Rect l = PanelRect(true), r = PanelRect(false);
    eng::Rect bar =
        eng::GameObject::Find("/LevelCanvas/TopBar")->GetComponent<eng::RectTransform>()->ScreenBounds();
    EXPECT_NEAR(l.w, l.h, 1);
    // At least 810 of the 1080 pixels, far more than half, which is what stacking the pictures
    // gains.
    EXPECT_GT(l.w, 0.75f * 1080);
    EXPECT_FLOAT_EQ(l.x, r.x);
    EXPECT_GT(l.y, r.yMax()) << "the left picture on top";
    EXPECT_LE(l.yMax(), bar.y);
    EXPECT_GE(r.y, 0);
    Shot("layout_1080x1920");

    // A desktop window turned from tall to wide: side by side again by the next drawn frame.
    eng::Screen::Set(1920, 1080);
    // The old device was created at 1080x1920, so it is replaced by one that matches the new
    // screen.
    device = eng::RenderDevice::Create({.headless = true, .width = 1920, .height = 1080});
    Frames(2);
    l = PanelRect(true);
    r = PanelRect(false);
    EXPECT_LT(l.xMax(), r.x);
    EXPECT_FLOAT_EQ(l.y, r.y);
    EXPECT_NEAR(l.w, 840, 1);
}

// The width is 1.78, 2.17 and 1.6 times the height. The size is also the name of the case, such as
// 1280x800.
INSTANTIATE_TEST_SUITE_P(Sizes, GameLevelLayoutTest,
                         ::testing::Values(ScreenSize{1920, 1080}, ScreenSize{2340, 1080},
                                           ScreenSize{1280, 800}),
                         [](const auto& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

// A marker placed where no number is (content now refuses such areas, but a script must never call a
// tap on it a success).
TEST_F(GameLevelSceneTest, TapDiffNeverFindsAMarkerAtNoPlace) {
    Open("p1l1");
    // Only the left marker of the first pair is moved, so the position is asked for on the left
    // panel.
    Difference* marker = manager->FindPair("DIFF-1")->LeftDiff.get();
    ASSERT_TRUE(marker);
    // The two values go wrong in different ways: less-than and greater-than are both false for
    // NaN, so a check for "outside the view" would let it pass, while infinity lies beyond any
    // bound.
    for (float bad : {NAN, INFINITY}) {
        marker->transform().localPosition = {bad, 0, 0};
        std::string why;
        EXPECT_FALSE(DifferencePanelPosition(1, true, why)) << bad;
        EXPECT_NE(why.find("not in view"), std::string::npos) << why;
    }
}

}  // namespace
