#pragma once
// Scene 0, where every run starts. Until the consent popup lives here, the scene goes straight on to
// the menu when no level bank exists yet (the start of a run); reopened later, it is a plain page on
// which the back key quits.
#include "engine/core/Scene.h"

void BuildStartScene(eng::Scene& scene);
