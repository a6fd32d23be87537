/*
 * Supplies the music side of the shared switch: the setting read at start and the two events
 * raised.
 */
#include "game/core/MusicToggle.h"

#include "game/core/AudioBank.h"
#include "game/core/ZqEvents.h"

bool MusicToggle::SettingOn(const AudioBank& bank) const {
    return bank.IsMusicEnabled();
}
const char* MusicToggle::OnEvent() const {
    return ZqEvents::MusicOn;
}
const char* MusicToggle::OffEvent() const {
    return ZqEvents::MusicOff;
}
