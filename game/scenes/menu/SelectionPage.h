#pragma once
// The level selection page: the tinted background, the pack name, the level panel, the two arrows (the
// next one with a lock badge), a dot per pack, the coming-soon popup and the locked-pack note.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/menu/LevelSelection.h"

namespace menu_ui {

LevelSelection& BuildSelectionPage(eng::GameObject& canvas, eng::Scene& scene);

}  // namespace menu_ui
