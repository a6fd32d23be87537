#pragma once
// One found-count light: shows its "on" sprite and colour once lit, its "off" ones otherwise.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class Sprite;
class UiImage;
}  // namespace eng

class FoundDifferencesIndicatorElement : public eng::Component {
  public:
    ENG_COMPONENT(FoundDifferencesIndicatorElement)

    std::shared_ptr<eng::Sprite> spriteOn;
    eng::Color spriteOnColor = eng::Color::White();
    std::shared_ptr<eng::Sprite> spriteOff;
    eng::Color spriteOffColor = eng::Color::White();
    eng::Ref<eng::UiImage> imageComponent;

    void TurnOn();
    void TurnOff();

  protected:
    void Awake() override;
};
