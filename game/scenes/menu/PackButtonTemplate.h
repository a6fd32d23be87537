#pragma once
// The pack button of the menu's pack strip and of the announcements: a card in the pack's colour with
// the pack's picture in a white frame, its name below, a lock over the picture while the pack is locked
// and a rim that a click throws off.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/menu/LevelPackButton.h"

namespace menu_ui {

inline constexpr eng::Vec2 kPackCard{400, 520};

// The strip's template, anchored at the strip's top-left corner.
eng::GameObject& BuildPackButtonTemplate(eng::Scene& scene);
// A button placed centred in `parent`, for the announcements.
LevelPackButton& BuildPackButton(eng::GameObject& parent, const char* name);

}  // namespace menu_ui
