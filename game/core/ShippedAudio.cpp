/*
 * Fills a bank's playlist and effect slots with clips loaded by resource name. The two functions
 * do not depend on each other, and the music one clears the playlist first, so a repeated call
 * adds no duplicates.
 */
#include "game/core/ShippedAudio.h"

#include "game/core/AudioBank.h"

void AssignShippedMusic(AudioBank& bank) {
    bank.musicClip.clear();
    // List order becomes play order; when a song fails to load, the later ones move up one index.
    for (const char* song : {"Mountain_Idyll", "Albian_Nocturne", "Mountainsketch", "Nature"}) {
        eng::AudioClip clip = eng::AudioClip::Load(std::string("audio/music/") + song);
        if (clip) bank.musicClip.push_back(std::move(clip));
    }
}

void AssignShippedEffects(AudioBank& bank) {
    auto effect = [](const char* name) { return eng::AudioClip::Load(std::string("audio/effects/") + name); };
    bank.buttonClickSound = effect("click");
    bank.differenceFoundSound = effect("found");
    bank.missTapSound = effect("miss");
    bank.tooManyTapsSound = effect("too-many-taps");
    bank.hintAvailableSound = effect("hint-available");
    bank.hintAppearSound = effect("hint-appear");
    bank.wellDoneSound = effect("well-done");
}
