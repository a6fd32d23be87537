#pragma once
// The intro page: the title, two copies of one photograph as a hint of what the game is, a pulsing play
// button, and the music and sound switches. A click anywhere but on the switches goes to the IntroScreen.
#include "engine/core/GameObject.h"
#include "game/menu/IntroScreen.h"

namespace menu_ui {

IntroScreen& BuildIntroPage(eng::GameObject& canvas);

}  // namespace menu_ui
