#pragma once
// The zoom button: switches between the whole picture and the preset zoom, and shows its highlight
// while the view is zoomed in.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class UiImage;
}
class DiffCamera;

class ZoomToggle : public eng::Component {
  public:
    ENG_COMPONENT(ZoomToggle)

    bool isHighlighted = false;
    eng::Ref<eng::UiImage> highlightImage;
    eng::Ref<DiffCamera> diffCamera;

    void OnClick();

  protected:
    void Awake() override;
    void Update() override;
};
