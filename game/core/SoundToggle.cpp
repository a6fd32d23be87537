/*
 * Supplies the sound-effect side of the shared switch: the setting read at start and the two
 * events raised.
 */
#include "game/core/SoundToggle.h"

#include "game/core/AudioBank.h"
#include "game/core/ZqEvents.h"

bool SoundToggle::SettingOn(const AudioBank& bank) const {
    return bank.IsSoundEnabled();
}
const char* SoundToggle::OnEvent() const {
    return ZqEvents::SoundOn;
}
const char* SoundToggle::OffEvent() const {
    return ZqEvents::SoundOff;
}
