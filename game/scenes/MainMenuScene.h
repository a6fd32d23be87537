#pragma once
// The menu scene ("MainMenu"). It carries the run's single instances (event bus, level bank with the
// authored content and the loading popup, audio bank, localisation); each copy a reload brings gives way
// to the first. Until the real menu is built, the page is a title and one button per tutorial level and
// per level of the current pack, each opening its level through the bank.
#include "engine/core/Scene.h"

void BuildMainMenuScene(eng::Scene& scene);
