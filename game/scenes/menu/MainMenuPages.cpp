#include "game/scenes/menu/MainMenuPages.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "game/scenes/menu/AnnouncementTemplates.h"
#include "game/scenes/menu/AudioSwitches.h"
#include "game/play/CanvasExpand.h"
#include "game/scenes/menu/IntroPage.h"
#include "game/scenes/menu/SelectionPage.h"
#include "game/scenes/menu/TabPage.h"

void BuildMainMenuPages(eng::Scene& scene) {
    eng::GameObject::CreateIn(scene, "EventSystem").AddComponent<eng::EventSystem>();
    eng::GameObject& canvas = eng::GameObject::CreateIn(scene, "MenuCanvas");
    canvas.AddComponent<eng::Canvas>();
    canvas.AddComponent<eng::CanvasScaler>();
    // The whole 1920 x 1080 layout stays on screen: wider screens follow the height, narrower the width,
    // also after the window changes shape. Tall screens keep the landscape reference: the menu's pages
    // are laid out for it, and the level grid enlarges itself there.
    canvas.AddComponent<CanvasExpand>().portraitReference = false;

    IntroScreen& intro = menu_ui::BuildIntroPage(canvas);
    LevelSelection& selection = menu_ui::BuildSelectionPage(canvas, scene);
    menu_ui::AddAnnouncements(selection.gameObject(), scene);
    menu_ui::BuildTabPage(canvas, scene, intro.gameObject(), selection.gameObject());
    menu_ui::BuildAudioSwitches(canvas);
    intro.LevelSelectionComponent = &selection;
    selection.gameObject().SetActive(false);
}
