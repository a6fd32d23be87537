#pragma once
// The template of the popup that unlocks a pack for a rewarded advertisement; the level selection
// screen copies it to the top of the scene when the player pages onto a locked pack.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

eng::GameObject& BuildUnlockPopupTemplate(eng::Scene& scene);
