#pragma once
// The menu scene's one main-menu controller: it ties the tab bar to the level preview pane. Choosing a
// pack fills the pane and switches to its tab; until then the level tab cannot be chosen by the pointer.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/menu/LevelPreviewPane.h"
#include "game/menu/TabGroup.h"

class MainMenuManager : public eng::Component {
  public:
    ENG_COMPONENT(MainMenuManager)

    // The live main menu; a destroyed one reads as none.
    static inline eng::Ref<MainMenuManager> Instance;

    eng::Ref<TabGroup> tabGroup;
    int levelPackPackIndex = 0;
    eng::Ref<LevelPreviewPane> levelPreviewPane;
    int levelPreviewPaneIndex = 1;
    eng::Ref<eng::GameObject> levelPackPane;

    void SwitchToPack(const std::string& packName);

  protected:
    void Awake() override;
    void Start() override;
};
