#pragma once
// Shows, every frame, the screen size, the canvas's scale factor (when a canvas is set) and one button's
// size in a text label, one per line: "Screen size = (W x H)", "canvas.ScaleFactor = F", "(w x h)".
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

class TestUISize : public eng::Component {
  public:
    ENG_COMPONENT(TestUISize)

    eng::Ref<eng::RectTransform> btn;
    eng::Ref<eng::TextLabel> txt;
    eng::Ref<eng::Canvas> can;

    // The report; empty when the button has no rectangle.
    std::string Report() const;

  protected:
    void Update() override;
};
