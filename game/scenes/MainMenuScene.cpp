#include "game/scenes/MainMenuScene.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "game/content/ContentCatalog.h"
#include "game/content/LevelBank.h"
#include "game/core/AudioBank.h"
#include "game/core/LangManager.h"
#include "game/core/ShippedAudio.h"
#include "game/core/ZqEventManager.h"
#include "game/scenes/LoadingPopupTemplate.h"
#include "game/scenes/PageWidgets.h"

namespace {
// The popup template lives with the bank in the persistent scene and is built once per run.
eng::Ref<eng::GameObject>& LoadingPopupTemplate() {
    static eng::Ref<eng::GameObject> popup;
    return popup;
}

void Singletons(eng::Scene& scene, std::vector<std::shared_ptr<QVRLevel>>& tutorial,
                std::vector<std::shared_ptr<QVRLevel>>& packLevels) {
    eng::GameObject::CreateIn(scene, "EventManager").AddComponent<ZqEventManager>();

    LevelBank* live = LevelBank::Instance();
    auto& bank = eng::GameObject::CreateIn(scene, "LevelBank").AddComponent<LevelBank>();
    if (!live) {
        // The first menu of the run: read the content once; later copies give way at creation.
        ContentCatalog catalog = ContentCatalog::Load();
        bank.packList = catalog.packs;
        bank.tutorialList = catalog.tutorial;
        if (!LoadingPopupTemplate())
            LoadingPopupTemplate() = &BuildLoadingPopupTemplate(eng::SceneManager::PersistentScene());
        bank.loadingPopupObject = LoadingPopupTemplate();
        tutorial = catalog.tutorial;
        if (!catalog.packs.empty()) packLevels = catalog.packs.front()->levels;
    } else {
        tutorial = live->tutorialList;
        if (auto pack = live->GetCurrentPack()) packLevels = pack->levels;
    }

    auto& audio = eng::GameObject::CreateIn(scene, "AudioBank").AddComponent<AudioBank>();
    if (!AudioBank::Instance) AssignShippedAudio(audio);
    eng::GameObject::CreateIn(scene, "LangManager").AddComponent<LangManager>();
}

void LevelRow(eng::GameObject& canvas, const char* name, const std::vector<std::shared_ptr<QVRLevel>>& levels,
              float y) {
    eng::GameObject& row = eng::GameObject::Create(name, &canvas);
    page::Place(row, {0, 0}, {1, 1});
    const float spacing = 260;
    float x = -spacing * (static_cast<float>(levels.size()) - 1) / 2;
    for (const auto& level : levels) {
        std::string id = level->levelID;
        page::Button(row, "Level_" + id, id, {x, y}, [id] {
            if (LevelBank* bank = LevelBank::Instance()) bank->LoadLevel(id);
        });
        x += spacing;
    }
}
}  // namespace

void BuildMainMenuScene(eng::Scene& scene) {
    std::vector<std::shared_ptr<QVRLevel>> tutorial, packLevels;
    Singletons(scene, tutorial, packLevels);
    eng::GameObject& canvas = page::Canvas(scene, "Canvas", eng::Color::Rgb8(40, 60, 90));
    page::Title(canvas, "Double Take");
    LevelRow(canvas, "Tutorial", tutorial, 60);
    LevelRow(canvas, "Levels", packLevels, -140);
}
