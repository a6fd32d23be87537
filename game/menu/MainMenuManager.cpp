/*
 * Keeps the first live menu as Instance; a later one destroys its own object. SwitchToPack fills
 * the pane before switching tabs, so the tab does not open on the previous pack.
 */
#include "game/menu/MainMenuManager.h"

void MainMenuManager::Awake() {
    if (MainMenuManager* live = Instance.get(); live && live != this) {
        eng::Destroy(gameObject());
        return;
    }
    Instance = this;
}

void MainMenuManager::Start() {
    if (TabGroup* group = tabGroup.get()) {
        group->EnableTabButton(levelPackPackIndex);
        group->DisableTabButton(levelPreviewPaneIndex);
    }
}

void MainMenuManager::SwitchToPack(const std::string& packName) {
    if (LevelPreviewPane* pane = levelPreviewPane.get()) pane->Setup(packName);
    if (TabGroup* group = tabGroup.get()) group->SwitchToTab(levelPreviewPaneIndex);
}
