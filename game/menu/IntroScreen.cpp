#include "game/menu/IntroScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "game/content/LevelBank.h"
#include "game/core/ZqEventManager.h"
#include "game/core/ZqEvents.h"

void IntroScreen::Start() {
    ZqEventManager::TriggerEvent(ZqEvents::ShowBannerAd);
    LevelBank* bank = LevelBank::Instance();
    if (bank && bank->WasIntroSeen() && !bank->IsTutorialAvailable()) {
        OpenLevelSelection();
        gameObject().SetActive(false);
    }
}

void IntroScreen::Update() {
    if (!eng::Input::GetKeyUp(eng::Key::Escape)) return;
    // With the level selection screen up, the back key is the screen's: paging back from the first pack
    // clears the intro-seen flag in the same frame, and that must not quit.
    if (LevelSelectionComponent && LevelSelectionComponent->gameObject().activeInHierarchy()) return;
    LevelBank* bank = LevelBank::Instance();
    if (bank && !bank->WasIntroSeen()) {
        eng::Log::Info("QUIT");
        bank->Exit();
    }
}

void IntroScreen::OnPointerClick(eng::PointerEventData&) {
    ZqEventManager::TriggerEvent(ZqEvents::PlaySound, "SoundClick");
    LevelBank* bank = LevelBank::Instance();
    if (bank && bank->IsTutorialAvailable())
        bank->LoadTutorial();
    else
        OpenLevelSelection();
}

void IntroScreen::ReloadConsentScreen() {
    if (LevelBank* bank = LevelBank::Instance()) bank->LoadScene(0);
}

void IntroScreen::OpenLevelSelection() {
    if (LevelSelection* selection = LevelSelectionComponent.get()) selection->gameObject().SetActive(true);
}
