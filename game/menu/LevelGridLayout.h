#pragma once
// Arranges the children of the level panel in rows of `columns` cells, centred, the last row centred on
// its own. Children on their way out (destruction requested) keep their place and are not counted, so
// the buttons that shrink away stay where they were while the new ones take the grid.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class LevelGridLayout : public eng::Component {
  public:
    ENG_COMPONENT(LevelGridLayout)

    int columns = 4;
    eng::Vec2 cellSize{300, 300};
    eng::Vec2 spacing{56, 56};

    // Places the children now; also run every late tick.
    void Arrange();

  protected:
    void LateUpdate() override { Arrange(); }
};
