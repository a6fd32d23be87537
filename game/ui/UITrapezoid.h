#pragma once
// A solid trapezoid: its top and bottom edges are given in percent of the element's width and aligned
// left, centred or right. The shape spans x 0..w and y 0..h from the pivot, so it covers the element's
// rectangle exactly when the pivot is at the bottom-left corner. SetSize stores a new shape without
// asking for a rebuild; it shows the next time the mesh is rebuilt for another reason.
#include "engine/ui/MeshGraphic.h"

class UITrapezoid : public eng::MeshGraphic {
  public:
    ENG_COMPONENT(UITrapezoid)

    // The value times 0.5 is the share of the free width left of each edge.
    enum class Orientation { Left = 0, Center = 1, Right = 2 };

    float topPercent = 0;
    float bottomPercent = 0;
    Orientation shapeOrientation = Orientation::Center;

    void SetSize(float topSize, float bottomSize, Orientation orientation);

  protected:
    void OnPopulateMesh(eng::UiMesh& mesh) override;
};
