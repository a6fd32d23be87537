#pragma once
// Small building blocks for the plain pages of the scenes: a screen canvas, placed rectangles, a title
// and a labelled button.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"

namespace page {

// An event system and a canvas scaled from 1920x1080, at the root of the scene.
eng::GameObject& Canvas(eng::Scene& scene, const std::string& name, eng::Color background);
using eng::ui_build::Place;
void Title(eng::GameObject& parent, const std::string& text);
// A button named `name` at `position` (canvas units from the parent's centre).
eng::GameObject& Button(eng::GameObject& parent, const std::string& name, const std::string& label,
                        eng::Vec2 position, std::function<void()> onClick);

}  // namespace page
