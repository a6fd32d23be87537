#pragma once
// A small level scene built by hand: both sides with their pictures and cameras, a marker template with
// a unit circle collider, a miss cross, the touch registry, the lights and the level manager. The view
// area is 10 x 10 units, so the zoomed-out size is 5 and a spot (x, y) of a side shows at panel
// position (x / 5, y / 5).
#include <memory>

#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/content/QVRLevel.h"
#include "game/play/DiffCamera.h"
#include "game/play/Difference.h"
#include "game/play/FoundDifferencesIndicator.h"
#include "game/play/FoundDifferencesIndicatorElement.h"
#include "game/play/LevelManager.h"
#include "game/play/MissXObject.h"
#include "game/play/TouchController.h"
#include "tests/game_play/PlayTest.h"

namespace play_test {

class LevelSceneTest : public PlayTest {
  protected:
    void SetUp() override {
        PlayTest::SetUp();
        BeforeScene();
        // Built as a scene builder builds, so every authored value is in place before anything wakes.
        UseScenes({{"GameLevel", [this](eng::Scene& s) { Build(s); }}});
        Frames(1);
    }

    // What exists before the level scene opens (the surviving objects of a real run).
    virtual void BeforeScene() {}

    void Build(eng::Scene& scene) {
        using eng::GameObject;
        left = &GameObject::CreateIn(scene, "DiffSetL");
        left->transform().localPosition = {-20, 0, 0};
        GameObject::Create("PictureL", left).AddComponent<eng::SpriteRenderer>();
        right = &GameObject::CreateIn(scene, "DiffSetR");
        right->transform().localPosition = {20, 0, 0};
        GameObject::Create("PictureR", right).AddComponent<eng::SpriteRenderer>();

        GameObject& camL = GameObject::Create("CameraL", left);
        camL.transform().localPosition = {0, 0, -10};
        camL.AddComponent<eng::Camera>().SetAspect(1);
        GameObject& camR = GameObject::Create("CameraR", right);
        camR.transform().localPosition = {0, 0, -10};
        rightCam = &camR.AddComponent<eng::Camera>();
        rightCam->SetAspect(1);

        markerTemplate = &GameObject::CreateTemplate("Marker", &scene);
        Difference& d = markerTemplate->AddComponent<Difference>();
        markerTemplate->AddComponent<eng::CircleCollider2D>();
        GameObject& ring = GameObject::Create("Ring", markerTemplate);
        ring.AddComponent<eng::SpriteRenderer>();
        GameObject& hint = GameObject::Create("Hint", markerTemplate);
        hint.AddComponent<eng::SpriteRenderer>();
        d.MarkerObjects = {&ring};
        d.hintGameObject = &hint;

        GameObject& cross = GameObject::CreateTemplate("Cross", &scene);
        cross.AddComponent<MissXObject>();

        camera = &camL.AddComponent<DiffCamera>();
        camera->visibleArea = {10, 10};
        camera->otherCam = rightCam;
        camera->missObject = &cross;
        camL.GetComponent<eng::Camera>()->orthographicSize = 5;
        rightCam->orthographicSize = 5;

        GameObject::CreateIn(scene, "Touch").AddComponent<TouchController>();

        GameObject& light = GameObject::CreateTemplate("Light", &scene);
        light.AddComponent<FoundDifferencesIndicatorElement>();
        indicator = &GameObject::CreateIn(scene, "Lights").AddComponent<FoundDifferencesIndicator>();
        indicator->indicatorElementPrefab = &light;

        winTemplate = &GameObject::CreateTemplate("WinPopup", &scene);
        manager = &GameObject::CreateIn(scene, "LevelManager").AddComponent<LevelManager>();
        manager->differenceObject = markerTemplate;
        manager->winScreenObject = winTemplate;
    }

    static std::shared_ptr<QVRLevel> MakeLevel(std::vector<eng::Vec2> spots, const std::string& id = "L1") {
        auto level = std::make_shared<QVRLevel>();
        level->levelID = id;
        for (eng::Vec2 s : spots) level->diffs.emplace_back(eng::Vec3(s), eng::Vec3{1, 1, 1}, eng::Vec3{});
        return level;
    }
    // Sets the level up as the first frame would, with the level in `currentLevel`.
    void Play(std::shared_ptr<QVRLevel> level) {
        manager->currentLevel = level;
        manager->SetupLevel(level.get());
        Frames(1);
    }
    // A tap registered by a panel (1 left, 2 right) at the spot of a side, at the current view.
    void TapAt(eng::Vec2 spot, int source = 1) {
        TouchController::RegisterClick(camera->PanelPosOf(spot), source);
    }

    Difference* Marker(eng::GameObject* side, const std::string& name) const {
        for (Difference* d : side->GetComponentsInChildren<Difference>(true))
            if (d->differenceName == name && !d->gameObject().destroyRequested()) return d;
        return nullptr;
    }
    int WinPopups() const {
        int n = 0;
        for (const auto& root : eng::SceneManager::ActiveScene()->roots()) n += root->name() == "WinPopup";
        return n;
    }

    eng::GameObject* left = nullptr;
    eng::GameObject* right = nullptr;
    eng::GameObject* markerTemplate = nullptr;
    eng::GameObject* winTemplate = nullptr;
    eng::Camera* rightCam = nullptr;
    DiffCamera* camera = nullptr;
    FoundDifferencesIndicator* indicator = nullptr;
    LevelManager* manager = nullptr;
};

}  // namespace play_test
