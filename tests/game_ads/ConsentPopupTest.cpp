/*
 * Runs the consent scene through whole frames and checks its effects from outside: whether a popup
 * exists, what the preference file holds and which scene is active. A test first sets up the
 * stored answer and, for a reopening, a level bank, and only then calls Start, because the scene
 * decides what to do in its first frame. Several tests loop over cases within one fixture, so each
 * pass clears the state that would otherwise leak from the pass before.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/ui/PointerEventData.h"
#include "game/ads/ConsentPopup.h"
#include "game/scenes/ConsentScene.h"
#include "tests/game_ads/AdsFixture.h"

namespace {

// Scene 0 as the game builds it, and an empty menu scene after it.
class ConsentPopupTest : public AdsFixture {
  protected:
    // The bank is what tells a reopening from a game start: with one present the popup shows even
    // when an answer is stored.
    void Start(bool withBank) {
        if (withBank) MakeBank();
        // A bank made above lives in the persistent scene and survives this load.
        UseScenes({{"Consent", BuildConsentScene}, {"MainMenu", nullptr}, {"GameLevel", nullptr}});
        Frames(1);
    }
    static ConsentPopup* Popup() { return eng::FindObjectOfType<ConsentPopup>(); }
    // Reads the file rather than the in-memory store, so a value counts only once it is flushed. A
    // missing file, broken JSON, an absent key or a non-integer all give -1, which no real answer
    // uses.
    int StoredNumber(const std::string& key) const {
        std::ifstream in(PrefsFile());
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        return j.is_object() && j.contains(key) && j[key].is_number_integer() ? j[key].get<int>() : -1;
    }
    static std::string Active() { return eng::SceneManager::ActiveScene()->name(); }
    static void Tap(eng::Button& b) {
        eng::PointerEventData e;
        b.OnPointerClick(e);
    }
};

TEST_F(ConsentPopupTest, TheFirstFrameFollowsTheStoredAnswer) {
    struct Case {
        const char* name;
        std::optional<int> stored;
        bool bank;
        bool shown, toggleOn;
    };
    const Case cases[] = {
        {"first start", std::nullopt, false, true, true},
        {"later start, not allowed", 0, false, false, false},
        {"later start, allowed", 1, false, false, true},
        {"reopened, never asked", std::nullopt, true, true, true},
        {"reopened, not allowed", 0, true, true, false},
        {"reopened, allowed", 1, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Prefs::DeleteAll();
        if (c.stored) eng::Prefs::SetInt(ConsentPopup::kAdsKey, *c.stored);
        // A bank left by the previous case would make this one look like a reopening.
        if (LevelBank* old = LevelBank::Instance()) eng::Destroy(old->gameObject());
        Frames(1);
        // Starts as the opposite of the expected value, so the check below passes only if the
        // scene wrote it: stored 1 starts at false and must become true.
        ZqAdManager::personalizedAdsAllowed = !c.toggleOn;
        Start(c.bank);
        EXPECT_EQ(Popup() != nullptr, c.shown);
        if (c.shown) {
            EXPECT_EQ(Popup()->personalizedAdsToggle->isOn(), c.toggleOn);
            Seconds(1);
            EXPECT_EQ(Active(), "Consent");
        } else {
            // Applied before the menu sends its first request.
            EXPECT_EQ(ZqAdManager::personalizedAdsAllowed, c.toggleOn);
            Frames(3);
            EXPECT_EQ(Active(), "MainMenu");
        }
    }
}

TEST_F(ConsentPopupTest, AStoredValueThatIsNoAnswerCountsAsNotAskedWithOneWarning) {
    for (const char* bad : {"7", "\"yes\""}) {
        SCOPED_TRACE(bad);
        eng::Prefs::DeleteAll();
        if (std::string(bad) == "7")
            eng::Prefs::SetInt(ConsentPopup::kAdsKey, 7);
        else
            eng::Prefs::SetString(ConsentPopup::kAdsKey, "yes");
        // A fresh capture per value; otherwise the second pass would also count the first pass's
        // warning.
        log = std::make_unique<eng::LogCapture>();
        Start(false);
        ASSERT_NE(Popup(), nullptr);
        EXPECT_TRUE(Popup()->personalizedAdsToggle->isOn());
        EXPECT_EQ(log->Count("not 0, 1 or 2"), 1);
        EXPECT_EQ(log->Count("holds " + std::string(bad)), 1);
    }
}

TEST_F(ConsentPopupTest, AcceptingBeforeTheSdkIsReadyStoresTheAnswerAndRequestsNoBanner) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        eng::Prefs::DeleteAll();
        Start(false);
        ConsentPopup* popup = Popup();
        ASSERT_NE(popup, nullptr);
        popup->personalizedAdsToggle->SetIsOn(on);
        Tap(*popup->acceptButton);
        EXPECT_EQ(StoredNumber(ConsentPopup::kAdsKey), on ? 1 : 0);  // flushed at once
        // No frame has run since the tap, so storing, blackout and flag all happen inside the
        // click.
        EXPECT_TRUE(popup->blackoutObject->activeSelf());
        EXPECT_EQ(ZqAdManager::personalizedAdsAllowed, on);
        Seconds(0.2f);
        EXPECT_EQ(Active(), "Consent");
        // The scene changes between 0.2 and 0.5 seconds after the tap. The popup pointer is not
        // used from here on, as its scene has been left.
        Seconds(0.3f);
        EXPECT_EQ(Active(), "MainMenu");
        EXPECT_FALSE(log->Contains("Ad request: banner"));
    }
}

TEST_F(ConsentPopupTest, TheBackKeyAndTheExitButtonQuit) {
    Start(false);
    eng::Input::ReleaseKey(eng::Key::Escape);
    Frames(1);
    EXPECT_TRUE(eng::Application::QuitRequested());
    // Clears the first request, so the next check depends on the button alone.
    eng::Application::Reset();
    Tap(*Popup()->exitButton);
    EXPECT_TRUE(eng::Application::QuitRequested());
}

}  // namespace
