#pragma once
// Level makers' operations on a level asset, through the level manager of the open scene: set the scene
// up from a level, and write the markers of the left side (moved, turned and resized by hand) back into
// a level's areas. `lev` empty means `self`. Without a level manager in the scene both do nothing.
#include "game/content/QVRLevel.h"

void SetSceneFromData(QVRLevel& self, const QVRLevel* lev = nullptr);
void GetDataFromScene(QVRLevel& self, QVRLevel* lev = nullptr);
