#pragma once
// Scene 0, where every run starts: the consent popup for personalised advertising, and the run's single
// instances that travel on from here (the event bus, the texts, the ad manager).
#include "engine/core/Scene.h"

void BuildConsentScene(eng::Scene& scene);
