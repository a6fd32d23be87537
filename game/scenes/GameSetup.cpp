#include "game/scenes/GameSetup.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/content/LevelBank.h"
#include "game/scenes/DiagnosticsScene.h"
#include "game/scenes/GameLevelScene.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/StartScene.h"
#include "game/tools/CaptureScreenshot.h"
#include "game/tools/PlayCommands.h"

namespace {
// A --level request waits for the level bank, which the first menu scene brings.
struct PendingLevel {
    std::string id;
    int listener = 0;
};
PendingLevel& pending() {
    static PendingLevel p;
    return p;
}

bool AskBank() {
    LevelBank* bank = LevelBank::Instance();
    if (!bank) return false;
    eng::Log::Info("Request to load level " + pending().id);
    bank->LoadLevel(pending().id);
    return true;
}
}  // namespace

std::vector<eng::SceneBuilder> GameBuildList() {
    // The game's commands join the automation table before any script is read.
    RegisterPlayCommands();
    // The developers' scene comes after the player's three and is opened by name.
    return {{"Consent", BuildStartScene},
            {"MainMenu", BuildMainMenuScene},
            {"GameLevel", BuildGameLevelScene},
            {"Diagnostics", BuildDiagnosticsScene}};
}

void GameStarted(const GameStartOptions& options) {
    // The screenshot key works in every scene of the run.
    eng::GameObject::CreateIn(eng::SceneManager::PersistentScene(), "Screenshots")
        .AddComponent<CaptureScreenshot>();
    if (options.level.empty()) return;
    pending().id = options.level;
    if (AskBank()) return;
    pending().listener = eng::SceneManager::AddSceneLoadedListener([](eng::Scene&) {
        if (!AskBank()) return;
        eng::SceneManager::RemoveSceneLoadedListener(pending().listener);
    });
}
