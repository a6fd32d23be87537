#pragma once
// Keeps the whole reference layout on screen at any aspect: the canvas scaler follows the screen's
// height when the screen is wider than the reference and its width when it is narrower, so the canvas
// is never smaller than the reference resolution on either axis. A screen taller than wide uses the
// portrait reference (1080 x 1920), so buttons and text keep their size on a phone held upright.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class CanvasExpand : public eng::Component {
  public:
    ENG_COMPONENT(CanvasExpand)

    static constexpr eng::Vec2 kLandscapeReference{1920, 1080};
    static constexpr eng::Vec2 kPortraitReference{1080, 1920};
    static eng::Vec2 ReferenceFor(int screenWidth, int screenHeight, bool portraitReference = true) {
        return portraitReference && screenHeight > screenWidth ? kPortraitReference : kLandscapeReference;
    }

    // Off: the landscape reference at every shape (the canvas then grows tall on a tall screen).
    bool portraitReference = true;

  protected:
    void Awake() override { Apply(); }
    void Update() override { Apply(); }

  private:
    void Apply();
};
