#pragma once
// The win popup's Next button: opens the next unsolved level of the pack just played, or the level
// selection screen when the pack has none left. The popup's own click elsewhere still leads back.
#include "engine/core/Component.h"

class NextLevelButton : public eng::Component {
  public:
    ENG_COMPONENT(NextLevelButton)

    void OnClick();
};
