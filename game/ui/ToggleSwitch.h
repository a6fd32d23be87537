#pragma once
// The look of an on/off switch: its knob slides to the right end of the track while the toggle is on
// and to the left end while it is off (the toggle's own graphic colours the track).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

class ToggleSwitch : public eng::Component {
  public:
    ENG_COMPONENT(ToggleSwitch)

    static constexpr float kSlideTime = 0.12f;

    eng::Ref<eng::Toggle> toggle;
    eng::Ref<eng::RectTransform> knob;
    // The knob's x when off and when on, in the track's units.
    float offX = 0, onX = 0;

  protected:
    void Start() override;
    void LateUpdate() override;

  private:
    float Target() const;
};
