#pragma once
// Arranges the children of the level panel in rows of `columns` cells, centred, the last row centred on
// its own. Children on their way out (destruction requested) keep their place and are not counted, so
// the buttons that shrink away stay where they were while the new ones take the grid. The layout follows
// the screen's shape every frame, so turning a phone or resizing a window re-lays it out at once.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class LevelGridLayout : public eng::Component {
  public:
    ENG_COMPONENT(LevelGridLayout)

    int columns = 4;
    eng::Vec2 cellSize{300, 300};
    eng::Vec2 spacing{56, 56};
    // On a screen taller than wide: this many columns (0 keeps `columns`), the whole grid scaled up by
    // `narrowScale`, so that the cards fill the narrow screen instead of a strip in its middle.
    int narrowColumns = 0;
    float narrowScale = 1;

    // Places the children now; also run every late tick.
    void Arrange();

  protected:
    void LateUpdate() override { Arrange(); }
};
