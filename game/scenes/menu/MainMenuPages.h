#pragma once
// The menu scene's pages on their own canvas: the intro screen, and over it the level selection screen
// (inactive until the intro opens it) with its arrows, its popups, its announcements and the level button
// template, over both the tab page with the pack strip and the level pane (opened from either), and the
// music and sound switches above all.
#include "engine/core/Scene.h"

void BuildMainMenuPages(eng::Scene& scene);
