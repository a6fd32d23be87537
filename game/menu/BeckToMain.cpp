/*
 * Raises the click sound on the bus, then hands the press to the level bank.
 */
#include "game/menu/BeckToMain.h"

#include "game/content/LevelBank.h"
#include "game/core/ZqEventManager.h"
#include "game/core/ZqEvents.h"

void BeckToMain::OnClick() {
    ZqEventManager::TriggerEvent(ZqEvents::PlaySound, "SoundClick");
    if (LevelBank* bank = LevelBank::Instance()) bank->BackButton();
}
