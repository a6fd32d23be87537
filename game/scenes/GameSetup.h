#pragma once
// What the application needs from the game: the scenes of the build list, and a call once the engine
// runs so that start-up options (a level to open, the advertising mode) reach the game.
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"

struct GameStartOptions {
    std::string level;             // --level: ask the level bank to load this level once it exists
    std::string adsMode = "fill";  // --ads
};

// Index 0 consent, 1 "MainMenu", 2 "GameLevel", then the developers' "Diagnostics".
std::vector<eng::SceneBuilder> GameBuildList();
// Called once, after the build list is installed and before the first frame.
void GameStarted(const GameStartOptions& options);
