#pragma once
// The menu's sound switch: drives the bank's sound setting through "SoundOn" and "SoundOff".
#include "game/core/AudioSwitchToggle.h"

class SoundToggle : public AudioSwitchToggle {
  public:
    ENG_COMPONENT(SoundToggle)

  protected:
    bool SettingOn(const AudioBank& bank) const override;
    const char* OnEvent() const override;
    const char* OffEvent() const override;
};
