#pragma once
// The menu's tab page: a tab bar with a pack tab and a level tab over two pages, the pack strip (one
// button per pack) and the level pane (the chosen pack's levels), a back button, and the main menu that
// ties them together. It opens over the intro and over the level selection screen from a "Packs" button
// on each, and its back button (or the back key) returns to the page it came from.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace menu_ui {

// The page goes last under the canvas, inactive; the two opening buttons go onto the pages.
void BuildTabPage(eng::GameObject& canvas, eng::Scene& scene, eng::GameObject& intro,
                  eng::GameObject& selection);

}  // namespace menu_ui
