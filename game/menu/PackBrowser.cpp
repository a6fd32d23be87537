#include "game/menu/PackBrowser.h"

#include "engine/core/Input.h"
#include "game/core/ZqEventManager.h"
#include "game/core/ZqEvents.h"
#include "game/menu/LevelButton.h"
#include "game/menu/PackSwitchButton.h"

bool PackBrowser::IsOpen() const {
    return tabPage && tabPage->activeSelf();
}

void PackBrowser::Show() {
    ZqEventManager::TriggerEvent(ZqEvents::PlaySound, "SoundClick");
    if (eng::GameObject* page = tabPage.get()) page->SetActive(true);
}

void PackBrowser::OpenOverIntro(eng::GameObject& intro) {
    if (IsOpen()) return;
    sleepingPage = &intro;
    intro.SetActive(false);
    Show();
}

void PackBrowser::OpenOverSelection() {
    // During a pack transition the screen is busy: its gates are closed and it would reopen them under
    // the tab page.
    if (IsOpen() || !PackSwitchButton::IsInteractionAllowed()) return;
    PackSwitchButton::AllowInteraction(false);
    LevelButton::AllowInteraction(false);
    gatesHeld_ = true;
    Show();
}

void PackBrowser::Close() {
    if (!IsOpen()) return;
    ZqEventManager::TriggerEvent(ZqEvents::PlaySound, "SoundClick");
    tabPage->SetActive(false);
    if (eng::GameObject* page = sleepingPage.get()) page->SetActive(true);
    sleepingPage = nullptr;
    if (gatesHeld_) {
        PackSwitchButton::AllowInteraction(true);
        LevelButton::AllowInteraction(true);
        gatesHeld_ = false;
    }
}

void PackBrowser::Update() {
    // The back key closes the page a frame later: in its own frame the page below would see it too.
    if (closeNext_) {
        closeNext_ = false;
        Close();
    }
    if (IsOpen() && eng::Input::GetKeyUp(eng::Key::Escape)) closeNext_ = true;
}
