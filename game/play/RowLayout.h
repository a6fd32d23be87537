#pragma once
// Lays the UI children of its object out in one centred row of equal cells, for a container whose
// children come and go (the found-count lights).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class RowLayout : public eng::Component {
  public:
    ENG_COMPONENT(RowLayout)

    eng::Vec2 cellSize{40, 40};
    float spacing = 12;

    void Arrange();

  protected:
    void LateUpdate() override { Arrange(); }
};
