#include "game/scenes/menu/MainMenuPages.h"

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "game/scenes/menu/AnnouncementTemplates.h"
#include "game/scenes/menu/AudioSwitches.h"
#include "game/scenes/menu/IntroPage.h"
#include "game/scenes/menu/SelectionPage.h"
#include "game/scenes/menu/TabPage.h"

void BuildMainMenuPages(eng::Scene& scene) {
    eng::GameObject::CreateIn(scene, "EventSystem").AddComponent<eng::EventSystem>();
    eng::GameObject& canvas = eng::GameObject::CreateIn(scene, "MenuCanvas");
    canvas.AddComponent<eng::Canvas>();
    auto& scaler = canvas.AddComponent<eng::CanvasScaler>();
    // The whole 1920 x 1080 layout stays on screen: wider screens follow the height, narrower the width.
    const bool wide = eng::Screen::width() * 1080 >= eng::Screen::height() * 1920;
    scaler.matchWidthOrHeight = wide ? 1.f : 0.f;

    IntroScreen& intro = menu_ui::BuildIntroPage(canvas);
    LevelSelection& selection = menu_ui::BuildSelectionPage(canvas, scene);
    menu_ui::AddAnnouncements(selection.gameObject(), scene);
    menu_ui::BuildTabPage(canvas, scene, intro.gameObject(), selection.gameObject());
    menu_ui::BuildAudioSwitches(canvas);
    intro.LevelSelectionComponent = &selection;
    selection.gameObject().SetActive(false);
}
