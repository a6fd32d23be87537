#pragma once
// The level scene ("GameLevel"): two square comparison panels side by side showing the two pictures
// through their cameras, a top bar with the back button, the found-count lights, the zoom and hint
// buttons, the photo credit, the blocking overlay, and everything the level manager builds into it.
#include "engine/core/Scene.h"

void BuildGameLevelScene(eng::Scene& scene);
