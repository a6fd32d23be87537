#include "game/scenes/GameSetup.h"

#include "engine/ads/OfflineAds.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/content/LevelBank.h"
#include "game/core/ResourceLoader.h"
#include "game/scenes/ConsentScene.h"
#include "game/scenes/DiagnosticsScene.h"
#include "game/scenes/GameLevelScene.h"
#include "game/scenes/MainMenuScene.h"
#include "game/tools/CaptureScreenshot.h"
#include "game/tools/PlayCommands.h"
#include "game/ui/Sprites.h"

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

// This platform's advertising: test advertisements for the game itself, in the mode --ads asked for.
void InstallOfflineAds(const std::string& mode) {
    eng::ads::OfflineAdsSettings settings;
    settings.mode = eng::ads::ParseOfflineAdsMode(mode).value_or(eng::ads::OfflineAdsMode::Fill);
    eng::ads::HouseAd& house = settings.house;
    house.title = "Double Take";
    house.tagline = "Spot the differences in real photographs";
    house.callToAction = "Play";
    house.loadPicture = [] { return ResourceLoader::LoadSprite("LevelImages\\p1l3_A"); };
    // Decoded when an ad first shows it, not at start.
    house.closeIcon = ui_kit::Icon("x-lg");
    house.titleFont = "Comfortaa";
    house.bodyFont = "NotoSans";
    eng::ads::MobileAds::Install(std::make_unique<eng::ads::OfflineAds>(std::move(settings)));
    // Gone before the scenes are unloaded: nothing is delivered during the teardown.
    static int hook = 0;
    eng::Engine::RemoveStageHook(hook);
    hook = eng::Engine::AddStageHook(eng::FrameStage::Shutdown, [] { eng::ads::MobileAds::Uninstall(); });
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
    return {{"Consent", BuildConsentScene},
            {"MainMenu", BuildMainMenuScene},
            {"GameLevel", BuildGameLevelScene},
            {"Diagnostics", BuildDiagnosticsScene}};
}

void GameStarted(const GameStartOptions& options) {
    InstallOfflineAds(options.adsMode);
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
