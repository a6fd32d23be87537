/*
 * Fills the popup once in Start, then waits for a click, which asks the level bank for the next
 * scene. Banner and sounds are requested as bus events, so the popup needs no reference to their
 * players.
 */
#include "game/play/WinGamePopup.h"

#include "engine/ui/UiImage.h"
#include "game/content/LevelBank.h"
#include "game/core/InvokeUtility.h"
#include "game/core/ZqEventManager.h"
#include "game/core/ZqEvents.h"
#include "game/play/LevelManager.h"

void WinGamePopup::Start() {
    if (eng::UiImage* image = levelImage.get())
        if (LevelManager* manager = LevelManager::CurrentLevelManager())
            image->sprite = manager->GetCurrentImage();
    ZqEventManager::TriggerEvent(ZqEvents::ShowBannerAd);
    InvokeUtility::Invoke(
        *this, [] { ZqEventManager::TriggerEvent(ZqEvents::PlaySound, "SoundWellDone"); }, 0.3f);
}

void WinGamePopup::OnPointerClick(eng::PointerEventData&) {
    ZqEventManager::TriggerEvent(ZqEvents::PlaySound, "SoundClick");
    LevelBank* bank = LevelBank::Instance();
    // Without a bank the click makes its sound and leads nowhere.
    if (!bank) return;
    if (bank->IsTutorialAvailable())
        bank->LoadTutorial();
    else
        bank->LoadLevel("");
}
