#pragma once
// The level button the level selection screen copies once per level: a white card with the thumbnail,
// a soft shadow, a rim that the click throws off, a cover with a "NEW" badge instead of the thumbnail
// while the level is unseen, and a check mark once it is solved.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace menu_ui {

inline constexpr float kLevelCard = 280;

eng::GameObject& BuildLevelButtonTemplate(eng::Scene& scene);

}  // namespace menu_ui
