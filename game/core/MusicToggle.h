#pragma once
// The menu's music switch: drives the bank's music setting through "MusicOn" and "MusicOff".
#include "game/core/AudioSwitchToggle.h"

class MusicToggle : public AudioSwitchToggle {
  public:
    ENG_COMPONENT(MusicToggle)

  protected:
    bool SettingOn(const AudioBank& bank) const override;
    const char* OnEvent() const override;
    const char* OffEvent() const override;
};
