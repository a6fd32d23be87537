// The level scene's controls: the hint button, the zoom button, the found-count lights, the win popup.
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/content/LevelBank.h"
#include "game/play/HintButton.h"
#include "game/play/WinGamePopup.h"
#include "game/play/ZoomToggle.h"
#include "tests/game_play/LevelSceneTest.h"

namespace {

using eng::GameObject;

// Each call makes a new sprite, so two of them differ by pointer although their pixels are the
// same.
std::shared_ptr<eng::Sprite> SolidSprite() {
    return eng::Sprite::Create(std::make_shared<eng::Texture>(4, 4, eng::Rgba8{255, 255, 255, 255}));
}

class HintButtonTest : public play_test::LevelSceneTest {
  protected:
    void SetUp() override {
        LevelSceneTest::SetUp();
        Play(MakeLevel({{1, 1}, {-2, -2}}));
        GameObject& o = GameObject::Create("Hint");
        o.AddComponent<eng::RectTransform>();
        fill = &o.AddComponent<eng::UiImage>();
        button = &o.AddComponent<HintButton>();
        // The veil image is set before the button's first frame, which already starts the charge.
        button->progressImage = fill;
        Frames(1);
        // Drops what the level's setup raised, so the tests see just the button's own events.
        raised.clear();
    }
    int Count(const std::string& sound) const {
        int n = 0;
        for (const auto& s : Sounds()) n += s == sound;
        return n;
    }
    eng::UiImage* fill = nullptr;
    HintButton* button = nullptr;
};

TEST_F(HintButtonTest, RechargesOverFifteenSecondsThenPulsesOnce) {
    Seconds(7.5f);
    // The veil empties from 1 to 0 over 15 s, so half the time leaves half of it.
    EXPECT_NEAR(fill->fillAmount, 0.5f, 0.01f);
    EXPECT_TRUE(button->timerRunning);
    Seconds(7.5f);
    EXPECT_EQ(fill->fillAmount, 0);
    EXPECT_FALSE(button->timerRunning);
    EXPECT_EQ(Count("SoundHintAvailable"), 1);
    Seconds(0.1f);
    // The pulse is near its peak of 1.1 after 0.1 s and back at 1 about a quarter of a second
    // later.
    EXPECT_NEAR(button->transform().localScale.x, 1.1f, 1e-3f);
    Seconds(0.25f);
    Frames(1);  // the pulse starts in the step after the charge ends
    EXPECT_FLOAT_EQ(button->transform().localScale.x, 1);
    Seconds(5);
    // Five idle seconds later the count is still 1: a charged button does not announce itself
    // again.
    EXPECT_EQ(Count("SoundHintAvailable"), 1);
}

// Each change of the veil is a frame to draw and show: over its fifteen seconds it moves in its few steps,
// not in every one of the 450 frames.
TEST_F(HintButtonTest, TheVeilMovesInStepsNotEveryFrame) {
    int changes = 0;
    float last = fill->fillAmount;
    // Fifteen seconds at 30 frames each, plus five frames to spare for the end of the charge.
    for (int frame = 0; frame < 15 * 30 + 5; ++frame) {
        Frames(1);
        if (fill->fillAmount != last) ++changes;
        last = fill->fillAmount;
    }
    EXPECT_EQ(fill->fillAmount, 0);
    EXPECT_LE(changes, HintButton::kVeilSteps);
    EXPECT_GE(changes, HintButton::kVeilSteps / 2);  // still a steady sweep, not a jump at the end
}

TEST_F(HintButtonTest, ClickWhileRechargingDoesNothingAndWhenChargedGivesAHint) {
    button->OnClick();
    // Not even the click sound is played while the charge runs.
    EXPECT_TRUE(raised.empty());
    Seconds(15.1f);
    raised.clear();
    button->OnClick();
    // The second sound is played in answer to ShowHint, which is handled inside OnClick, so both
    // are recorded without a frame in between.
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"SoundClick", "SoundHintAppear"}));
    EXPECT_EQ(Raised(ZqEvents::ShowHint).size(), 1u);
    EXPECT_TRUE(button->timerRunning);
    Frames(1);
    // The click starts a new charge: one frame of 450 leaves the veil at about 0.998 or still at
    // its full step.
    EXPECT_NEAR(fill->fillAmount, 1, 0.01f);
}

TEST_F(HintButtonTest, AfterTheLevelIsCompleteTheRechargeNeverEnds) {
    Seconds(3);
    float before = fill->fillAmount;
    for (const char* name : {"DIFF-1", "DIFF-2"}) ZqEventManager::TriggerEvent(ZqEvents::DiffFound, name);
    ASSERT_TRUE(manager->IsLevelComplete());
    // Twelve seconds of the charge were left, so 20 s would have ended it had it not been frozen.
    Seconds(20);
    EXPECT_EQ(fill->fillAmount, before);
    // The timer still counts as running, which keeps the button deaf to clicks after the level is
    // won.
    EXPECT_TRUE(button->timerRunning);
    EXPECT_EQ(Count("SoundHintAvailable"), 0);
}

class ZoomToggleTest : public play_test::LevelSceneTest {
  protected:
    void SetUp() override {
        LevelSceneTest::SetUp();
        GameObject& o = GameObject::Create("Zoom");
        o.AddComponent<eng::RectTransform>();
        toggle = &o.AddComponent<ZoomToggle>();
        highlight = &GameObject::Create("Highlight", &o).AddComponent<eng::UiImage>();
        toggle->highlightImage = highlight;
        Frames(10);
    }
    ZoomToggle* toggle = nullptr;
    eng::UiImage* highlight = nullptr;
};

TEST_F(ZoomToggleTest, SwitchesBetweenWholeViewAndPresetAndHighlightsWhileZoomedIn) {
    // The fixture never assigns the camera; the toggle has found it by itself.
    EXPECT_EQ(toggle->diffCamera.get(), camera);
    EXPECT_FALSE(highlight->enabled());
    toggle->OnClick();
    EXPECT_FLOAT_EQ(camera->targetCamSize(), 2.5f);
    // During the animation a click only clicks.
    toggle->OnClick();
    EXPECT_FLOAT_EQ(camera->targetCamSize(), 2.5f);
    // The zoom covers 2.5 units at 25 a second, about three frames, so ten leave it at rest and
    // the next click is accepted.
    Frames(10);
    EXPECT_TRUE(highlight->enabled());
    toggle->OnClick();
    EXPECT_FLOAT_EQ(camera->targetCamSize(), 5);
    Frames(10);
    EXPECT_FALSE(highlight->enabled());
    // Three entries for three clicks: the one ignored during the animation still sounds.
    EXPECT_EQ(Sounds(), (std::vector<std::string>(3, "SoundClick")));
}

TEST_F(ZoomToggleTest, PinchedInViewZoomsOutOnClick) {
    camera->ZoomAbout({0, 0}, 0.9f);
    Frames(1);
    // A view between the preset and the whole area also counts as zoomed in, so the next click
    // leads out to 5 and not to the preset 2.5.
    EXPECT_TRUE(highlight->enabled());
    toggle->OnClick();
    EXPECT_FLOAT_EQ(camera->targetCamSize(), 5);
}

class LightsTest : public play_test::LevelSceneTest {
  protected:
    void SetUp() override {
        LevelSceneTest::SetUp();
        on = SolidSprite();
        off = SolidSprite();
        // Replaces the scene's plain light, which has no image, with one whose sprites and colours
        // can be checked. The authored grey differs from both the on and the off colour, so it
        // tells an untouched light from one that was switched.
        GameObject& light = GameObject::CreateTemplate("Light");
        auto& image = light.AddComponent<eng::UiImage>();
        image.color = {0.5f, 0.5f, 0.5f, 1};  // as authored
        auto& element = light.AddComponent<FoundDifferencesIndicatorElement>();
        element.spriteOn = on;
        element.spriteOff = off;
        element.spriteOnColor = {1, 0.8f, 0, 1};
        element.spriteOffColor = {1, 1, 1, 0.3f};
        indicator->indicatorElementPrefab = &light;
    }
    eng::UiImage* Image(size_t i) const { return indicator->indicators[i]->imageComponent.get(); }
    std::shared_ptr<eng::Sprite> on, off;
};

TEST_F(LightsTest, FewerLightsDropTheFirstOnesAndLightingGoesInListOrder) {
    FoundDifferencesIndicator::SetCount(10);
    ASSERT_EQ(indicator->indicators.size(), 10u);
    // A fresh light shows its off sprite in the authored colour.
    EXPECT_EQ(Image(0)->sprite, off);
    EXPECT_EQ(Image(0)->color, (eng::Color{0.5f, 0.5f, 0.5f, 1}));
    // Going from 10 to 7 removes the first three, so the light at index 3 must move to index 0.
    auto fourth = indicator->indicators[3];
    FoundDifferencesIndicator::SetCount(7);
    ASSERT_EQ(indicator->indicators.size(), 7u);
    EXPECT_EQ(indicator->indicators[0], fourth);
    // Removed lights leave the list at once but stay children until the frame ends.
    Frames(1);
    EXPECT_EQ(indicator->gameObject().childCount(), 7u);

    FoundDifferencesIndicator::SetLights(2);
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(Image(i)->sprite, i < 2 ? on : off) << i;
        EXPECT_EQ(Image(i)->color.a, i < 2 ? 1.f : 0.3f) << i;
    }
    // A count above the number of lights turns on all of them and goes no further.
    FoundDifferencesIndicator::SetLights(99);
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(Image(i)->sprite, on) << i;
}

TEST_F(LightsTest, FindsLightUpOneByOneAndANewSetupTurnsThemOff) {
    Play(MakeLevel({{1, 1}, {-2, -2}, {3, 3}}));
    ASSERT_EQ(indicator->indicators.size(), 3u);
    // The last area is found first, yet the first light goes on: lights show how many are found,
    // not which.
    ZqEventManager::TriggerEvent(ZqEvents::DiffFound, "DIFF-3");
    EXPECT_EQ(Image(0)->sprite, on);
    EXPECT_EQ(Image(1)->sprite, off);
    Play(MakeLevel({{1, 1}, {-2, -2}, {3, 3}}));
    // The off colour, not the authored grey, shows that the new setup switched the lights off
    // explicitly.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Image(i)->color, (eng::Color{1, 1, 1, 0.3f})) << i;
}

TEST_F(LightsTest, WithoutAnIndicatorNothingHappens) {
    eng::Destroy(indicator->gameObject());
    // Lets the destruction take effect, so the static calls below meet a scene with no indicator.
    Frames(1);
    FoundDifferencesIndicator::SetCount(3);
    FoundDifferencesIndicator::SetLights(1);
    EXPECT_EQ(log->Count("[error]"), 0);
}

// The win popup, with a bank whose tutorial may still be open.
class WinGamePopupTest : public play_test::LevelSceneTest {
  protected:
    void BeforeScene() override {
        tutorial = MakeLevel({{0, 0}}, "T1");
        eng::GameObject& o = eng::GameObject::Create("LevelBank");
        // Inactive until both lists are filled, so the bank wakes with its whole catalog.
        o.SetActive(false);
        bank = &o.AddComponent<LevelBank>();
        auto pack = std::make_shared<QVRPack>();
        pack->packID = "P";
        pack->levels = {MakeLevel({{1, 1}}, "L1")};
        bank->packList = {pack};
        bank->tutorialList = {tutorial};
        o.SetActive(true);
    }
    void SetUp() override {
        LevelSceneTest::SetUp();
        // The template is completed before the level is won, because the popup is a copy made from
        // it at that moment.
        picture = &GameObject::Create("Picture", winTemplate).AddComponent<eng::UiImage>();
        winTemplate->AddComponent<WinGamePopup>().levelImage = picture;
        // This id is not T1, so winning the level leaves the tutorial unsolved for the popup to
        // lead to.
        Play(MakeLevel({{1, 1}}, "tut1"));
        // Gives the manager a finished picture to hand to the popup without loading an image file.
        manager->spriteCache = SolidSprite();
        raised.clear();
        // The level has one area, so this single find wins it and opens the popup within the call.
        ZqEventManager::TriggerEvent(ZqEvents::DiffFound, "DIFF-1");
        popup = eng::FindObjectOfType<WinGamePopup>();
    }
    LevelBank* bank = nullptr;
    std::shared_ptr<QVRLevel> tutorial;
    eng::UiImage* picture = nullptr;
    WinGamePopup* popup = nullptr;
};

TEST_F(WinGamePopupTest, ShowsTheFinishedPictureAndPlaysWellDoneAfterAMoment) {
    ASSERT_TRUE(popup);
    Frames(1);  // the popup's first frame
    EXPECT_EQ(popup->levelImage->sprite, manager->GetCurrentImage());
    EXPECT_EQ(Raised(ZqEvents::ShowBannerAd).size(), 1u);
    // The well-done sound is delayed; after one frame just the find's own sound has been raised.
    EXPECT_EQ(Sounds(), std::vector<std::string>{"SoundDiffFound"});
    Seconds(0.3f);
    EXPECT_EQ(Sounds().back(), "SoundWellDone");
}

TEST_F(WinGamePopupTest, ClickGoesOnToAnUnsolvedTutorialLevel) {
    Frames(1);
    eng::PointerEventData e;
    popup->OnPointerClick(e);
    EXPECT_EQ(Sounds().back(), "SoundClick");
    // The open tutorial level goes before the pack's unsolved L1.
    EXPECT_EQ(bank->CurrentLevelID(), "T1");
}

}  // namespace
