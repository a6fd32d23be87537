#pragma once
// The templates the level scene copies at run time: the difference marker, the miss cross, one
// found-count light and the win popup. Each is built into the scene's template store.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace game_level {

// A marker one unit across: a found ring over the area, a hint glow, a circle collider of diameter 1 (so
// an area's scale is its width and height in scene units).
eng::GameObject& BuildMarkerTemplate(eng::Scene& scene);
// The particle burst a found difference throws off on its side.
eng::GameObject& BuildFoundBurstTemplate(eng::Scene& scene);
eng::GameObject& BuildMissCrossTemplate(eng::Scene& scene);
eng::GameObject& BuildLightTemplate(eng::Scene& scene);
// A popup of its own canvas above the level: the finished picture, a title, the time, misses and hints,
// a Next button, and a click anywhere else to go on.
eng::GameObject& BuildWinPopupTemplate(eng::Scene& scene);

}  // namespace game_level
