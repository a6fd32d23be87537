#pragma once
// What the menu's music and sound switches share: on their first frame they take the bank's setting
// (setting the toggle notifies its listeners, but no click sounds before that), and a click then plays
// the click sound, shows or hides the highlight image and raises the switch's on or off event.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"  // Toggle.h alone leaves ToggleGroup incomplete for Ref<ToggleGroup>
#include "engine/ui/UiImage.h"

class AudioBank;

class AudioSwitchToggle : public eng::Component {
  public:
    AudioSwitchToggle() = default;
    // A copy takes the authored references, not the subscription nor the first-frame state.
    AudioSwitchToggle(const AudioSwitchToggle& o)
        : Component(o), toggle(o.toggle), highlightImage(o.highlightImage) {}

    eng::Ref<eng::Toggle> toggle;
    // Shown while the setting is off.
    eng::Ref<eng::UiImage> highlightImage;
    bool initialized = false;

    // Bound to the toggle's value-changed notification; state is its new value.
    void OnClick(bool state);

  protected:
    virtual bool SettingOn(const AudioBank& bank) const = 0;
    virtual const char* OnEvent() const = 0;
    virtual const char* OffEvent() const = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void ShowHighlight(bool show);

    int listener_ = 0;
};
