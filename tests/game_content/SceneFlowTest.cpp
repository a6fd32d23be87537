/*
 * Drives the level bank's scene requests frame by frame and checks the loading popup, the active
 * scene and the guard that blocks overlapping requests. A request made through the bank sets the
 * guard and starts the load; the popup's first phase covers the old scene, its second uncovers the
 * new one, and the guard clears when that ends. Tests change scene directly through the scene
 * manager when they only need a starting point, which bypasses the guard. Times are counted in
 * frames of 1/30 s, so a test must let one transition finish before it expects the next request to
 * be accepted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "game/content/LoadingPopup.h"
#include "game/content/MaskedLoadingTransition.h"
#include "game/core/ZqEventManager.h"
#include "game/scenes/LoadingPopupTemplate.h"
#include "game/ui/PopupTween.h"
#include "tests/game_content/BankFixture.h"

namespace {

class SceneFlowTest : public BankFixture {
  protected:
    void SetUp() override {
        BankFixture::SetUp();
        // The order fixes the build indices used below: 0 is Consent, 1 is MainMenu and 2 is
        // GameLevel.
        UseScenes({{"Consent", nullptr}, {"MainMenu", nullptr}, {"GameLevel", nullptr}});
        // Loads take one frame unless a test asks for more, so the popup and not the load decides
        // the timing.
        eng::SceneManager::SetLoadFrames(1);
    }
    // The authored popup with a phase time of T seconds.
    static eng::GameObject& Template(float transitionTime = 1.f) {
        eng::GameObject& t = BuildLoadingPopupTemplate(eng::SceneManager::PersistentScene());
        t.GetComponent<MaskedLoadingTransition>()->transitionTime = transitionTime;
        return t;
    }
    std::string ActiveScene() const { return eng::SceneManager::ActiveScene()->name(); }
    static MaskedLoadingTransition* Transition() { return eng::FindObjectOfType<MaskedLoadingTransition>(); }
    // Frames of 1/30 s until t seconds after the start of the test.
    void Until(float t) {
        // Rounded because the float difference may fall just below a whole frame; from 0 to 0.5 s
        // minus one frame gives 14 frames, where truncation could give 13.
        Frames(static_cast<int>(std::lround((t - now) * 30)));
        now = t;
    }
    // The test's own clock, moved on by Until alone. Calling Frames or Seconds directly in the
    // same test would leave it behind.
    float now = 0;
};

// Phase two needs both the end of phase one and the new scene, so it starts at the later of the
// two.
TEST_F(SceneFlowTest, PhaseTwoWaitsForPhaseOneOnAFastLoadAndFollowsASlowLoadAtOnce) {
    struct Case {
        const char* name;
        int loadFrames;
        float loaded;    // the scene is up (a multiple of the frame step)
        float phaseTwo;  // phase two starts
    };
    // With one load frame the scene is up at 0.5 s, but phase two waits for phase one to end at
    // 1.0 s. With 60 frames the load takes 2.0 s, phase one is long over, and phase two starts in
    // the same frame as the scene.
    const Case cases[] = {{"fast", 1, 0.5f, 1.0f}, {"slow", 60, 2.0f, 2.0f}};
    LevelBank& bank = MakeBank(&Template(1.f));
    eng::SceneManager::LoadScene(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::SceneManager::SetLoadFrames(c.loadFrames);
        const float start = now;
        bank.LoadLevel("A1");
        MaskedLoadingTransition* t = Transition();
        ASSERT_NE(t, nullptr);
        // A reference that turns false once the popup is destroyed, so it can still be tested
        // after the transition has ended.
        eng::Ref<eng::GameObject> popup(&t->gameObject());
        eng::Graphic& one = *t->PhaseOneImage;
        eng::Graphic& two = *t->PhaseTwoImage;
        EXPECT_EQ(one.material->GetFloat("_Completion"), 0.f);
        Until(start + 0.5f - 1.f / 30);
        EXPECT_EQ(ActiveScene(), "MainMenu");  // no activation before 0.5 s
        // Completion follows 1.5 times the cube of the phase's progress. After 14 of 30 frames the
        // progress is 0.4667, which gives about 0.152.
        EXPECT_NEAR(one.material->GetFloat("_Completion"), 1.5f * std::pow(0.4667f, 3.f), 1e-3);
        // Only the fast case has a stretch in which the new scene is up while phase one still
        // runs.
        if (c.loaded < c.phaseTwo) {
            Until(start + c.loaded);
            EXPECT_EQ(ActiveScene(), "GameLevel");
        }
        Until(start + c.phaseTwo - 1.f / 30);
        // One frame before phase two the fast case already has the level under the popup, while
        // the slow case is still in the menu.
        EXPECT_EQ(ActiveScene(), c.loaded < c.phaseTwo ? "GameLevel" : "MainMenu");
        EXPECT_FALSE(two.gameObject().activeSelf());
        EXPECT_TRUE(one.gameObject().activeSelf());
        Until(start + c.phaseTwo);
        EXPECT_EQ(ActiveScene(), "GameLevel");
        EXPECT_TRUE(two.gameObject().activeSelf());
        EXPECT_FALSE(one.gameObject().activeSelf());
        EXPECT_EQ(two.material->GetFloat("_Completion"), 0.f);
        Until(start + c.phaseTwo + 0.5f);
        EXPECT_NEAR(two.material->GetFloat("_Completion"), 1.5f * 0.125f, 1e-3);
        Until(start + c.phaseTwo + 1.f - 1.f / 30);
        // The guard holds up to the last frame of phase two and clears together with the popup,
        // one frame later.
        EXPECT_TRUE(bank.InLoadingTransition());
        Until(start + c.phaseTwo + 1.f);
        EXPECT_FALSE(bank.InLoadingTransition());
        EXPECT_FALSE(popup);
        // Back to the menu for the next case.
        bank.LoadLevel("");
        // Three seconds cover the slow case too: 2 s of loading and 1 s of phase two. Going
        // through Until keeps the clock right for the next start.
        Until(now + 3.f);
    }
    EXPECT_FALSE(log->Contains("Warning!"));
}

// Whatever popup the bank is given, every accepted request frees the bank once the new scene is up and
// the transition (if any) has ended.
TEST_F(SceneFlowTest, GuardClearsAfterEveryAcceptedRequestWhateverThePopup) {
    struct Popup {
        const char* name;
        std::function<eng::GameObject*()> make;
    };
    const Popup popups[] = {
        {"authored", [] { return &Template(0.6f); }},
        {"closed early by its own popup tween",
         [] {
             eng::GameObject& t = Template(0.6f);
             t.AddComponent<PopupTween>();  // no elements: closes and destroys at once
             t.AddComponent<LoadingPopup>();
             return &t;
         }},
        {"without a transition",
         [] {
             eng::GameObject& t =
                 eng::GameObject::CreateTemplate("Bare", &eng::SceneManager::PersistentScene());
             t.AddComponent<LoadingPopup>();
             return &t;
         }},
        {"none", []() -> eng::GameObject* { return nullptr; }},
    };
    struct Request {
        const char* name;
        const char* from;  // scene the request is made in
        std::function<void(LevelBank&)> make;
        const char* to;
    };
    const Request requests[] = {
        {"level", "MainMenu", [](LevelBank& b) { b.LoadLevel("A1"); }, "GameLevel"},
        {"menu", "GameLevel", [](LevelBank& b) { b.LoadLevel("MENU"); }, "MainMenu"},
        {"consent", "MainMenu", [](LevelBank& b) { b.LoadScene(0); }, "Consent"},
        {"tutorial", "MainMenu", [](LevelBank& b) { b.LoadTutorial(); }, "GameLevel"},
        {"previous pack", "MainMenu", [](LevelBank& b) { b.SwitchToPreviousPack(); }, "MainMenu"},
        {"back key", "GameLevel", [](LevelBank&) { eng::Input::ReleaseKey(eng::Key::Escape); }, "MainMenu"},
    };
    for (const Popup& p : popups) {
        LevelBank& bank = MakeBank(p.make());
        for (const Request& r : requests) {
            SCOPED_TRACE(std::string(p.name) + " / " + r.name);
            // Puts the game in the starting scene without asking the bank, so this step neither
            // sets the guard nor shows a popup.
            eng::SceneManager::LoadScene(eng::SceneManager::BuildIndexOf(r.from));
            r.make(bank);
            // One frame lets the bank notice the back key; the other requests have already been
            // made by then.
            Frames(1);
            EXPECT_TRUE(bank.InLoadingTransition());
            Seconds(3.f);
            EXPECT_EQ(ActiveScene(), r.to);
            EXPECT_FALSE(bank.InLoadingTransition());
            // No transition may be left over, including the one whose popup closed itself early.
            EXPECT_EQ(Transition(), nullptr);
        }
        EXPECT_FALSE(log->Contains("Too many load scene requests"));
        // The bank goes, and a frame passes, before the next popup gets a bank of its own.
        eng::Destroy(bank.gameObject());
        Frames(1);
    }
}

TEST_F(SceneFlowTest, RequestsDuringATransitionAreIgnoredWithTheirWarning) {
    LevelBank& bank = MakeBank(&Template());
    bank.LoadLevel("A1");
    bank.LoadLevel("A2");
    bank.LoadScene(0);
    // Ignored requests are logged at info level, with the word "Warning" in the text only.
    EXPECT_TRUE(log->Has(eng::LogLevel::Info, "Warning! Too many load scene requests. Ignoring id: A2"));
    EXPECT_TRUE(log->Has(eng::LogLevel::Info, "Warning! Too many load scene requests. Ignoring index: 0"));
    // An ignored request must leave no trace: A1 stays current, A2 is not marked as seen, nothing
    // is stored for it and no second popup appears.
    EXPECT_EQ(bank.CurrentLevelID(), "A1");
    EXPECT_EQ(bank.GetLevelState("A2"), LevelState::unseen);
    EXPECT_EQ(Stored("LEVELS"), "uA1");
    EXPECT_EQ(eng::FindObjectsOfType<MaskedLoadingTransition>().size(), 1u);
    // The back key in the level scene while the transition still runs.
    Seconds(1.f);
    ASSERT_EQ(ActiveScene(), "GameLevel");
    eng::Input::ReleaseKey(eng::Key::Escape);
    Frames(1);
    EXPECT_TRUE(log->Has(eng::LogLevel::Info, "Warning! Too many load scene requests. Ignoring id: "));
    Seconds(2.f);
    // The ignored request is dropped, not queued: well after the transition has ended the level is
    // still open.
    EXPECT_EQ(ActiveScene(), "GameLevel");
}

TEST_F(SceneFlowTest, OpeningALevelRecordsItUnlessSolvedAndMenuRequestsTouchNothing) {
    LevelBank& bank = MakeBank(&Template(0.3f));
    bank.MarkLevelSolved("A2");
    // Opening a solved level must not lower it to unsolved, so the stored list keeps "sA2".
    bank.LoadLevel("A2");
    EXPECT_EQ(bank.GetLevelState("A2"), LevelState::solved);
    EXPECT_EQ(Stored("LEVELS"), "sA2");
    Seconds(2.f);
    bank.LoadLevel("B1");
    EXPECT_EQ(bank.GetLevelState("B1"), LevelState::unsolved);  // before the level scene shows
    EXPECT_EQ(Stored("LEVELS"), "sA2%uB1");
    Seconds(2.f);
    // Both ids lead to the menu without replacing the current level or adding to the stored list.
    for (const char* menu : {"MENU", ""}) {
        bank.LoadLevel(menu);
        EXPECT_EQ(bank.CurrentLevelID(), "B1");
        EXPECT_EQ(Stored("LEVELS"), "sA2%uB1");
        Seconds(2.f);
        EXPECT_EQ(ActiveScene(), "MainMenu");
        // Back in the level scene directly, so the next menu request again has a scene to leave.
        eng::SceneManager::LoadScene(2);
    }
    // An id that names no level still opens the level scene.
    bank.LoadLevel("NOPE");
    Seconds(2.f);
    EXPECT_EQ(ActiveScene(), "GameLevel");
    EXPECT_EQ(bank.GetCurrentLevelData(), nullptr);
}

TEST_F(SceneFlowTest, TutorialOpensTheFirstUnsolvedOrOnlyWarns) {
    LevelBank& bank = MakeBank(&Template(0.3f));
    bank.MarkLevelSolved("T1");
    bank.LoadTutorial();
    EXPECT_EQ(bank.CurrentLevelID(), "T2");
    // Opening a tutorial level also marks the intro as seen.
    EXPECT_TRUE(bank.WasIntroSeen());
    Seconds(2.f);
    bank.MarkLevelSolved("T2");
    bank.LoadTutorial();
    // With T1 and T2 solved there is nothing to open, so the guard stays clear and no popup is
    // made.
    EXPECT_TRUE(log->Has(eng::LogLevel::Info, "WARNING! Tutorial requested, but none was available."));
    EXPECT_FALSE(bank.InLoadingTransition());
    EXPECT_EQ(Transition(), nullptr);
}

TEST_F(SceneFlowTest, PreviousPackAtTheFirstPackLeavesForTheIntroEvenWhenIgnored) {
    LevelBank& bank = MakeBank(&Template(0.3f));
    bank.SetIntroSeen();
    bank.LoadLevel("A1");
    // The transition to A1 is still running, so the scene request is ignored, yet the intro flag
    // is cleared all the same.
    bank.SwitchToPreviousPack();
    EXPECT_FALSE(bank.WasIntroSeen());
    EXPECT_TRUE(log->Has(eng::LogLevel::Info, "Warning! Too many load scene requests. Ignoring id: "));
    Seconds(2.f);
    bank.SetIntroSeen();
    bank.SwitchToPreviousPack();
    EXPECT_FALSE(bank.WasIntroSeen());
    // There is no pack before the first, so the current pack stays and the game goes to the menu
    // scene.
    EXPECT_EQ(bank.GetCurrentPack(), packs[0]);
    Seconds(2.f);
    EXPECT_EQ(ActiveScene(), "MainMenu");
}

class BackHeard : public eng::Component {
  public:
    ENG_COMPONENT(BackHeard)
    int heard = 0;
    // Counts only a payload equal to the event's own name; a trigger carrying another text would
    // not add to it.
    void On(const std::string& s) { heard += s == "BackButtonPressed"; }
};

TEST_F(SceneFlowTest, BackKeyByScene) {
    eng::GameObject& bus = eng::GameObject::Create("EventManager");
    bus.AddComponent<ZqEventManager>();
    BackHeard& listener = bus.AddComponent<BackHeard>();
    ZqEventManager::StartListening("BackButtonPressed", &listener, &BackHeard::On);
    LevelBank& bank = MakeBank(&Template(0.3f));

    struct Case {
        int scene;
        bool quits;
        int heard;
        const char* after;
    };
    // The count is never reset between cases, so the repeated 1 means that only the menu raised
    // the event. The level scene goes back to the menu and Consent asks to quit, both without
    // adding to it.
    const Case cases[] = {{1, false, 1, "MainMenu"}, {2, false, 1, "MainMenu"}, {0, true, 1, "Consent"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        eng::SceneManager::LoadScene(c.scene);
        eng::Input::ReleaseKey(eng::Key::Escape);
        Frames(1);
        Seconds(2.f);
        EXPECT_EQ(eng::Application::QuitRequested(), c.quits);
        EXPECT_EQ(listener.heard, c.heard);
        EXPECT_EQ(ActiveScene(), c.after);
        EXPECT_FALSE(bank.InLoadingTransition());
    }
}

}  // namespace
