#pragma once
// The game's music and seven sound effects, and the player's two audio switches. One instance lives for
// the whole run. Other code never touches audio: it raises "PlaySound" with a sound name, or "MusicOn",
// "MusicOff", "SoundOn", "SoundOff"; only the ad manager calls MusicMute directly.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AudioBank : public eng::Component {
  public:
    ENG_COMPONENT(AudioBank)
    using Clip = eng::AudioClip;

    static inline eng::Ref<AudioBank> Instance;

    // The payloads of "PlaySound".
    static constexpr const char* SoundClick = "SoundClick";
    static constexpr const char* SoundDiffFound = "SoundDiffFound";
    static constexpr const char* SoundMissTap = "SoundMissTap";
    static constexpr const char* SoundTooManyTaps = "SoundTooManyTaps";
    static constexpr const char* SoundHintAvailable = "SoundHintAvailable";
    static constexpr const char* SoundHintAppear = "SoundHintAppear";
    static constexpr const char* SoundWellDone = "SoundWellDone";
    static constexpr int kPoolSize = 5;
    // The same effect asked for again within this much game time plays once.
    static constexpr float kRepeatGuard = 0.1f;

    // Authored: the playlist in play order and the seven effects.
    std::vector<Clip> musicClip;
    int32_t currentSong = 0;
    Clip buttonClickSound, differenceFoundSound, missTapSound, tooManyTapsSound, hintAvailableSound,
        hintAppearSound, wellDoneSound;

    // Made at creation and reused for every effect and song.
    std::vector<eng::Ref<eng::AudioSource>> audioSources;
    int32_t lastAudioSourceIndex = 0;
    eng::Ref<eng::AudioSource> musicAudioSource;
    Clip lastClip;
    float lastClipTime = -1.f;

    bool IsMusicEnabled() const { return musicEnabled; }
    bool IsSoundEnabled() const { return soundEnabled; }

    void PlaySoundEventHandler(const std::string& clipName);
    // muteMusic is accepted for callers' sake; an effect never changes the music.
    void PlaySound(const Clip& clip, bool muteMusic);
    void MusicOn(const std::string& strarg);
    void MusicOff(const std::string& strarg);
    void SoundOn(const std::string& strarg);
    void SoundOff(const std::string& strarg);
    // Silences the music for a while (a rewarded ad) without touching the switch or the store.
    void MusicMute(bool mute);
    void NextSong();
    void VolumeMax();
    void LoadSettingsData();
    void SaveSettingsData();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void SetPoolMuted(bool muted);

    bool musicEnabled = true;
    bool soundEnabled = true;
    // Creation bailed out because another bank is in use: this copy must stay silent and deaf.
    bool duplicate_ = false;
};
