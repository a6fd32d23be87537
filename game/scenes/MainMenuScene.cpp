#include "game/scenes/MainMenuScene.h"

#include "engine/core/SceneManager.h"
#include "game/ads/ZqAdManager.h"
#include "game/content/ContentCatalog.h"
#include "game/content/LevelBank.h"
#include "game/core/AudioBank.h"
#include "game/core/LangManager.h"
#include "game/core/ShippedAudio.h"
#include "game/core/ZqEventManager.h"
#include "game/scenes/LoadingPopupTemplate.h"
#include "game/scenes/menu/MainMenuPages.h"

namespace {
// The popup template lives with the bank in the persistent scene and is built once per run.
eng::Ref<eng::GameObject>& LoadingPopupTemplate() {
    static eng::Ref<eng::GameObject> popup;
    return popup;
}

void Singletons(eng::Scene& scene) {
    eng::GameObject::CreateIn(scene, "EventManager").AddComponent<ZqEventManager>();

    LevelBank* live = LevelBank::Instance();
    auto& bank = eng::GameObject::CreateIn(scene, "LevelBank").AddComponent<LevelBank>();
    if (!live) {
        // The first menu of the run: read the catalog once; later copies give way at creation. A pack's
        // file and its level files wait until the bank needs the pack (shown, next to the shown one, or
        // one of its levels opened).
        ContentCatalog catalog = ContentCatalog::Load("content", ContentCatalog::LevelReading::WhenNeeded);
        bank.packList = catalog.packs;
        bank.tutorialList = catalog.tutorial;
        if (!LoadingPopupTemplate())
            LoadingPopupTemplate() = &BuildLoadingPopupTemplate(eng::SceneManager::PersistentScene());
        bank.loadingPopupObject = LoadingPopupTemplate();
    }

    auto& audio = eng::GameObject::CreateIn(scene, "AudioBank").AddComponent<AudioBank>();
    if (!AudioBank::Instance) AssignShippedAudio(audio);
    eng::GameObject::CreateIn(scene, "LangManager").AddComponent<LangManager>();
    eng::GameObject::CreateIn(scene, "AdManager").AddComponent<ZqAdManager>();
}

}  // namespace

void BuildMainMenuScene(eng::Scene& scene) {
    Singletons(scene);
    // The intro screen and the level selection screen.
    BuildMainMenuPages(scene);
}
