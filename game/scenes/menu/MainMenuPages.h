#pragma once
// The menu scene's pages on their own canvas: the intro screen, and over it the level selection screen
// (inactive until the intro opens it) with its arrows, its popups and the level button template, and the
// music and sound switches above both.
#include "engine/core/Scene.h"

void BuildMainMenuPages(eng::Scene& scene);
