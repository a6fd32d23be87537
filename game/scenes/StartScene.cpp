/*
 * Builds the start page and decides whether the run stays on it. The event bus and localisation
 * are created first, then the page, and last the object whose Awake loads the menu if no level
 * bank exists.
 */
#include "game/scenes/StartScene.h"

#include "engine/core/SceneManager.h"
#include "game/content/LevelBank.h"
#include "game/core/LangManager.h"
#include "game/core/ZqEventManager.h"
#include "game/ui/Widgets.h"

namespace {
class GoToMenuAtStart : public eng::Component {
  public:
    ENG_COMPONENT(GoToMenuAtStart)

  protected:
    void Awake() override {
        // The menu scene creates the bank, so a missing one means that the menu has not been built
        // yet.
        if (!LevelBank::Instance()) eng::SceneManager::LoadSceneAsync("MainMenu");
    }
};
}  // namespace

void BuildStartScene(eng::Scene& scene) {
    // The bus travels on from here; the menu's copy then gives way to it.
    eng::GameObject::CreateIn(scene, "EventManager").AddComponent<ZqEventManager>();
    eng::GameObject::CreateIn(scene, "LangManager").AddComponent<LangManager>();
    eng::GameObject& canvas = ui_kit::ScreenCanvas(scene, "Canvas", eng::Color::Rgb8(32, 44, 64));
    ui_kit::Title(canvas, "Double Take");
    ui_kit::TextButton(canvas, "Continue", "Continue", {0, -100}, [] {
        // The bank is looked up at the click, not when the page is built; without one the click
        // does nothing.
        if (LevelBank* bank = LevelBank::Instance()) bank->LoadLevel("MENU");
    });
    eng::GameObject::CreateIn(scene, "Start").AddComponent<GoToMenuAtStart>();
}
