#pragma once
// The menu scene ("MainMenu"). It carries the run's single instances (event bus, level bank with the
// authored content and the loading popup, audio bank, localisation); each copy a reload brings gives way
// to the first. Its pages are the intro screen and the level selection screen.
#include "engine/core/Scene.h"

void BuildMainMenuScene(eng::Scene& scene);
