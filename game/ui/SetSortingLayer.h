#pragma once
// Gives its object's sprite renderer a sorting layer and order on the first frame, then removes itself.
#include <string>

#include "engine/core/Component.h"

class SetSortingLayer : public eng::Component {
  public:
    ENG_COMPONENT(SetSortingLayer)

    std::string layerName = "default";
    int order = 2;

  protected:
    void Start() override;
};
