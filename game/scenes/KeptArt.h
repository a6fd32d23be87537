#pragma once
// The level scene's drawn art and icons, made once per run and shared by every build of the scene: the
// scene is built anew for each level and its decorations never change, so drawing them again would add
// to every level's start.
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Sprite.h"

namespace game_level {

// The sprite kept under `name`, drawn by `draw` the first time it is asked for.
std::shared_ptr<eng::Sprite> KeptArt(const std::string& name,
                                     const std::function<std::shared_ptr<eng::Sprite>()>& draw);
// An icon of the widget kit, read once per file (another assets folder reads its own); null when missing.
std::shared_ptr<eng::Sprite> KeptIcon(const char* name);

}  // namespace game_level
