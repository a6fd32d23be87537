#pragma once
// The authored loading popup: a full-screen canvas above everything with an iris mask. Phase one closes
// the iris from the screen's edges to its centre; phase two opens it again from the centre outwards,
// showing the new scene.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

// The template, built into `scene`'s template store (use the persistent scene, so that the bank, which
// survives every scene load, keeps a template that does too).
eng::GameObject& BuildLoadingPopupTemplate(eng::Scene& scene);
