#pragma once
// A back button: the click sound, then the level bank's back rule (quit in the consent scene, the
// "BackButtonPressed" event in the menu, back to the menu from a level). Bind OnClick to a button.
#include "engine/core/Component.h"

class BeckToMain : public eng::Component {
  public:
    ENG_COMPONENT(BeckToMain)

    void OnClick();
};
