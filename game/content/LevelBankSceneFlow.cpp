// The scene-flow half of the level bank: scene requests, the loading guard, the back key and quitting.
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/content/LevelBank.h"
#include "game/content/MaskedLoadingTransition.h"
#include "game/core/InvokeUtility.h"
#include "game/core/ZqEventManager.h"
#include "game/core/ZqEvents.h"

namespace {
constexpr const char* kMenuScene = "MainMenu";
constexpr const char* kLevelScene = "GameLevel";
}  // namespace

void LevelBank::LoadLevel(const std::string& id) {
    if (inLoadingTransition) {
        eng::Log::Info("Warning! Too many load scene requests. Ignoring id: " + id);
        return;
    }
    if (id.empty() || id == "MENU") {
        inLoadingTransition = true;
        BeginSceneChange(kMenuScene);
        return;
    }
    // A level whose every area was refused can never be won: it is not opened (the content loader said
    // why). An id that names no level still opens the level scene, which then shows none.
    if (auto level = GetLevelDataByID(id); level && !level->playable) {
        eng::Log::Error("Error: level " + id + " has no usable differences; not opened");
        return;
    }
    _currentLevelID = id;
    inLoadingTransition = true;
    if (GetLevelState(id) != LevelState::solved) SetLevelState(id, LevelState::unsolved);
    SaveLevelData();
    BeginSceneChange(kLevelScene);
}

void LevelBank::LoadScene(int index) {
    if (inLoadingTransition) {
        eng::Log::Info("Warning! Too many load scene requests. Ignoring index: " + std::to_string(index));
        return;
    }
    inLoadingTransition = true;
    BeginSceneChange(index);
}

void LevelBank::BeginSceneChange(std::variant<std::string, int> scene) {
    eng::GameObject* popup = nullptr;
    if (eng::GameObject* popupTemplate = loadingPopupObject.get())
        popup = &eng::GameObject::Instantiate(*popupTemplate);
    else
        eng::Log::Info("Error: the level bank has no loading popup template");
    pendingTransition_ = popup ? popup->GetComponentInChildren<MaskedLoadingTransition>(true) : nullptr;

    pendingLoad_ = std::holds_alternative<int>(scene)
                       ? eng::SceneManager::LoadSceneAsync(std::get<int>(scene))
                       : eng::SceneManager::LoadSceneAsync(std::get<std::string>(scene));
    if (!pendingLoad_) {
        // No such scene (the scene manager said which): nothing will load, so nothing may stay covered or
        // locked.
        if (popup) eng::Destroy(*popup);
        EndLoadingTransition();
        return;
    }
    pendingLoad_->allowSceneActivation = false;
    // The bank survives the scene change, so this action cannot be lost with the old scene.
    InvokeUtility::Invoke(
        *this, [load = pendingLoad_] { load->allowSceneActivation = true; }, kActivationDelay);
}

void LevelBank::EndLoadingTransition() {
    inLoadingTransition = false;
    pendingLoad_.reset();
    pendingTransition_.Reset();
}

// The guard is normally cleared by the popup's transition at the end of its closing. Once the new scene
// is up, a popup that has no transition, or lost it (destroyed early by its own closing animation, say),
// can never clear it: the bank clears it then, so that no later request is ignored forever.
void LevelBank::WatchTransition() {
    if (!inLoadingTransition || !pendingLoad_ || !pendingLoad_->isDone()) return;
    if (pendingTransition_) return;
    eng::Log::Info(
        "Warning! The loading popup ended without ending the transition; scene requests are accepted again.");
    EndLoadingTransition();
}

void LevelBank::Update() {
    if (dropsPending_) DropUnusablePacks();
    if (eng::Input::GetKeyUp(eng::Key::Escape)) BackButton();
    WatchTransition();
}

void LevelBank::LoadTutorial() {
    for (const auto& level : tutorialList) {
        if (!level || GetLevelState(level->levelID) == LevelState::solved) continue;
        _introSeen = true;
        LoadLevel(level->levelID);
        return;
    }
    eng::Log::Info("WARNING! Tutorial requested, but none was available.");
}

void LevelBank::SwitchToPreviousPack() {
    if (_currentPackIndex > 0) {
        _currentPackIndex -= 1;
        _currentPackID = packList[static_cast<size_t>(_currentPackIndex)]->packID;
        return;
    }
    _introSeen = false;
    LoadLevel("");
}

void LevelBank::BackButton() {
    eng::Scene* active = eng::SceneManager::ActiveScene();
    int index = active ? active->buildIndex() : -1;
    if (index == 0)
        Exit();
    else if (index == 1)
        ZqEventManager::TriggerEvent(ZqEvents::BackButtonPressed);
    else
        LoadLevel("");
}

void LevelBank::Exit() {
    eng::Application::Quit();
}
