#include "game/play/NextLevelButton.h"

#include "engine/core/Log.h"
#include "game/content/LevelBank.h"
#include "game/core/ZqEventManager.h"
#include "game/core/ZqEvents.h"
#include "game/play/LevelManager.h"
#include "game/play/NextLevel.h"

void NextLevelButton::OnClick() {
    ZqEventManager::TriggerEvent(ZqEvents::PlaySound, "SoundClick");
    LevelBank* bank = LevelBank::Instance();
    LevelManager* manager = LevelManager::CurrentLevelManager();
    if (!bank) return;
    std::optional<std::string> next;
    if (manager && manager->currentLevel) next = NextUnsolvedLevel(*bank, manager->currentLevel->levelID);
    // Whoever goes on from here has passed the intro: the menu, when it comes, opens on the levels.
    bank->SetIntroSeen();
    if (next) {
        eng::Log::Info("Request to load level " + *next);
        bank->LoadLevel(*next);
        return;
    }
    // Nothing left in the pack: the level selection screen.
    bank->LoadLevel("");
}
