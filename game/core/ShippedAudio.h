#pragma once
// The clips the game ships (assets/audio, see its CREDITS.md), put on a bank that a scene authors.
// A song that fails to load is left out of the playlist; an effect that fails stays empty and so
// silent. Each failure is one log line from the clip loader.
class AudioBank;

void AssignShippedMusic(AudioBank& bank);
void AssignShippedEffects(AudioBank& bank);
inline void AssignShippedAudio(AudioBank& bank) {
    AssignShippedMusic(bank);
    AssignShippedEffects(bank);
}
