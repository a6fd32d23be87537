#pragma once
// Keeps a sliced image's borders the same number of screen pixels at every canvas scale: the image's
// pixels-per-unit multiplier follows the canvas's scale factor, applied on the first frame and again
// only in frames in which the factor has changed. Without a canvas or an image it removes itself.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"

class ScaleImageToCanvasScaleFactor : public eng::Component {
  public:
    ENG_COMPONENT(ScaleImageToCanvasScaleFactor)

    eng::Ref<eng::Canvas> can;
    eng::Ref<eng::UiImage> img;
    float previousScaleFactor = 0;

  protected:
    void Start() override;
    void Update() override { Apply(); }

  private:
    void Apply();
};
