#pragma once
// The announcements of the level selection screen: the panel that stacks up to three announcement cards
// (a pack completed, a pack unlocked), the popup that reveals one newly unlocked pack under a spotlight,
// and the announcer on the screen that shows them when the player has earned them.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace menu_ui {

eng::GameObject& BuildAnnouncementPanelTemplate(eng::Scene& scene);
eng::GameObject& BuildPackAvailablePopupTemplate(eng::Scene& scene);
// Puts the announcer on the level selection page, with the two templates.
void AddAnnouncements(eng::GameObject& selectionPage, eng::Scene& scene);

}  // namespace menu_ui
