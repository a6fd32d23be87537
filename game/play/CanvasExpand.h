#pragma once
// Keeps the whole reference layout on screen at any aspect: the canvas scaler follows the screen's
// height when the screen is wider than the reference and its width when it is narrower, so the canvas
// is never smaller than the reference resolution on either axis.
#include "engine/core/Component.h"

class CanvasExpand : public eng::Component {
  public:
    ENG_COMPONENT(CanvasExpand)

  protected:
    void Awake() override { Apply(); }
    void Update() override { Apply(); }

  private:
    void Apply();
};
