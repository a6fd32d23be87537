#pragma once
// The menu's pages as the menu scene builds them, over the small hand-made catalog of the bank tests
// (packs A, B, C; tutorial T1, T2), in a build list of the three scenes with the menu active. The
// class-wide gates are reset for every test, and the "PlaySound" payloads are counted.
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/ui/PointerEventData.h"
#include "game/core/ZqEventManager.h"
#include "game/core/ZqEvents.h"
#include "game/menu/IntroScreen.h"
#include "game/menu/LevelButton.h"
#include "game/menu/LevelSelection.h"
#include "game/menu/PackSwitchButton.h"
#include "game/scenes/menu/MainMenuPages.h"
#include "tests/game_content/BankFixture.h"

class MenuFixture : public BankFixture {
  protected:
    void SetUp() override {
        BankFixture::SetUp();
        LevelButton::AllowInteraction(true);
        PackSwitchButton::AllowInteraction(true);
        eng::Application::Reset();
        UseScenes({{"Consent", nullptr}, {"MainMenu", nullptr}, {"GameLevel", nullptr}});
        eng::SceneManager::LoadScene(1);
        eng::GameObject::Create("EventManager").AddComponent<ZqEventManager>();
        ZqEventManager::StartListening(
            ZqEvents::PlaySound,
            ZqStringListener::Make(this, "sounds", [this](const std::string& s) { sounds.push_back(s); }));
    }

    // The bank, then the pages; the intro shows, the selection screen waits inactive.
    void BuildMenu() {
        bank = &MakeBank();
        BuildMainMenuPages(*eng::SceneManager::ActiveScene());
        intro = eng::FindObjectOfType<IntroScreen>();
        selection = eng::FindObjectOfType<LevelSelection>(true);
        Frames(1);
    }
    // A new run's start: the bank and the pages gone, the gates open.
    void DropMenu() {
        if (LevelBank* old = LevelBank::Instance()) eng::Destroy(old->gameObject());
        DropMenuPagesOnly();
    }
    void DropMenuPagesOnly() {
        for (const auto& root : eng::SceneManager::ActiveScene()->roots())
            if (root->name() == "MenuCanvas" || root->name() == "EventSystem" ||
                root->name() == "UnlockPopup")
                eng::Destroy(*root);
        Frames(1);
        LevelButton::AllowInteraction(true);
        PackSwitchButton::AllowInteraction(true);
    }
    // Opens the selection screen from the intro (no tutorial left) and waits until its buttons are in.
    void OpenSelection() {
        SolveTutorial();
        BuildMenu();
        Click(*intro);
        Seconds(2);
    }
    void SolveTutorial() {
        prefsLevels = "sT1%sT2";
        eng::Prefs::SetString(LevelBank::kLevelsKey, prefsLevels);
    }

    template <class Handler>
    static void Click(Handler& h) {
        eng::PointerEventData e;
        h.OnPointerClick(e);
    }
    static void Press(LevelButton& b) {
        eng::PointerEventData e;
        b.OnPointerDown(e);
    }
    static void Release(LevelButton& b) {
        eng::PointerEventData e;
        b.OnPointerUp(e);
    }
    static void Escape() { eng::Input::ReleaseKey(eng::Key::Escape); }

    std::vector<LevelButton*> Buttons() const {
        std::vector<LevelButton*> out;
        for (const auto& b : selection->currentLevelButtons)
            if (b) out.push_back(b.get());
        return out;
    }
    std::vector<std::string> ShownLevels() const {
        std::vector<std::string> ids;
        for (LevelButton* b : Buttons()) ids.push_back(b->targetLevel ? b->targetLevel->levelID : "?");
        return ids;
    }
    std::string CurrentPack() const { return bank->GetCurrentPack()->packID; }
    int Sounds() const { return static_cast<int>(sounds.size()); }

    LevelBank* bank = nullptr;
    IntroScreen* intro = nullptr;
    LevelSelection* selection = nullptr;
    std::vector<std::string> sounds;
    std::string prefsLevels;
};
