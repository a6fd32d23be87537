#pragma once
// The intro page: the title, two copies of one photograph as a hint of what the game is, and a pulsing
// play button. A click anywhere on it goes to the IntroScreen.
#include "engine/core/GameObject.h"
#include "game/menu/IntroScreen.h"

namespace menu_ui {

IntroScreen& BuildIntroPage(eng::GameObject& canvas);

}  // namespace menu_ui
