/*
 * Plays the background music and the sound effects from sources that one surviving instance adds
 * to its own object. Other code drives it by events: PlaySound carries a clip name, and the four
 * switch events change a setting, apply it to the sources and store it. Effects take turns on a
 * pool of sources, while the music has a source of its own that Update moves on to the next song.
 * The settings must be loaded before Awake applies them to the new sources.
 */
#include "game/core/AudioBank.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/core/ZqEventManager.h"
#include "game/core/ZqEvents.h"

namespace {
const char* const kMusicKey = "music";
const char* const kSoundKey = "sound";

eng::AudioSource& AddSource(eng::GameObject& owner) {
    auto& source = owner.AddComponent<eng::AudioSource>();
    source.playOnAwake = false;
    source.SetVolume(1.f);
    // Looping stays off so that a song comes to an end, which is what Update waits for.
    source.SetLoop(false);
    return source;
}
}  // namespace

void AudioBank::Awake() {
    if (Instance && Instance.get() != this) {
        // The flag keeps OnEnable, OnDisable and Update of the surplus copy from doing anything
        // while it still exists.
        duplicate_ = true;
        eng::Destroy(gameObject());
        return;
    }
    Instance = this;
    eng::DontDestroyOnLoad(gameObject());
    LoadSettingsData();

    for (int i = 0; i < kPoolSize; ++i) audioSources.emplace_back(AddSource(gameObject()));
    musicAudioSource = AddSource(gameObject());

    // The music starts with a random song; from there NextSong goes through the list in order.
    if (!musicClip.empty()) {
        currentSong = eng::Random::Range(0, static_cast<int>(musicClip.size()));
        musicAudioSource->SetClip(musicClip[static_cast<size_t>(currentSong)]);
    }
    if (!soundEnabled) SetPoolMuted(true);
    if (musicEnabled)
        musicAudioSource->Play();
    else
        musicAudioSource->Stop();
}

void AudioBank::OnEnable() {
    if (duplicate_) return;
    ZqEventManager::StartListening(ZqEvents::PlaySound, this, &AudioBank::PlaySoundEventHandler);
    ZqEventManager::StartListening(ZqEvents::SoundOn, this, &AudioBank::SoundOn);
    ZqEventManager::StartListening(ZqEvents::SoundOff, this, &AudioBank::SoundOff);
    ZqEventManager::StartListening(ZqEvents::MusicOn, this, &AudioBank::MusicOn);
    ZqEventManager::StartListening(ZqEvents::MusicOff, this, &AudioBank::MusicOff);
}

void AudioBank::OnDisable() {
    if (duplicate_) return;
    ZqEventManager::StopListening(ZqEvents::PlaySound, this, &AudioBank::PlaySoundEventHandler);
    ZqEventManager::StopListening(ZqEvents::SoundOn, this, &AudioBank::SoundOn);
    ZqEventManager::StopListening(ZqEvents::SoundOff, this, &AudioBank::SoundOff);
    ZqEventManager::StopListening(ZqEvents::MusicOn, this, &AudioBank::MusicOn);
    ZqEventManager::StopListening(ZqEvents::MusicOff, this, &AudioBank::MusicOff);
}

void AudioBank::Update() {
    if (duplicate_ || !musicAudioSource) return;
    // With music switched on, a silent source means that the song has ended. Testing musicEnabled
    // keeps a stop by MusicOff from being taken for that.
    if (musicEnabled && !musicAudioSource->isPlaying()) NextSong();
}

void AudioBank::PlaySoundEventHandler(const std::string& clipName) {
    // The table holds pointers to the clip fields, so no clip is copied to build it. A name that
    // matches no row plays nothing.
    const std::pair<const char*, const Clip*> table[] = {
        {SoundClick, &buttonClickSound},
        {SoundDiffFound, &differenceFoundSound},
        {SoundMissTap, &missTapSound},
        {SoundTooManyTaps, &tooManyTapsSound},
        {SoundHintAvailable, &hintAvailableSound},
        {SoundHintAppear, &hintAppearSound},
        {SoundWellDone, &wellDoneSound},
    };
    for (const auto& [name, clip] : table)
        if (clipName == name) return PlaySound(*clip, false);
}

void AudioBank::PlaySound(const Clip& clip, bool /*muteMusic*/) {
    // A clip that failed to load is silent; it must not cut off a sound on the next source either.
    if (!clip.isValid() || audioSources.empty()) return;
    const float now = eng::Time::time();
    // Only a repeat of the latest clip is held back; another clip in between lets it through. A
    // refused repeat leaves lastClipTime alone, so steady requests cannot silence a clip for good.
    if (clip == lastClip && now - lastClipTime < kRepeatGuard) return;
    // Taking the sources in turn lets effects overlap until the pool comes round again. In a pool
    // of 4, index 3 goes to 4 and wraps to 0.
    lastAudioSourceIndex += 1;
    if (lastAudioSourceIndex >= static_cast<int32_t>(audioSources.size())) lastAudioSourceIndex = 0;
    if (eng::AudioSource* source = audioSources[static_cast<size_t>(lastAudioSourceIndex)].get()) {
        source->SetClip(clip);
        source->Play();
    }
    lastClip = clip;
    lastClipTime = now;
}

void AudioBank::MusicOn(const std::string&) {
    musicEnabled = true;
    if (musicAudioSource && !musicAudioSource->isPlaying()) musicAudioSource->Play();
    SaveSettingsData();
}

void AudioBank::MusicOff(const std::string&) {
    musicEnabled = false;
    if (musicAudioSource) musicAudioSource->Stop();
    SaveSettingsData();
}

void AudioBank::SoundOn(const std::string&) {
    soundEnabled = true;
    // The switch mutes the sources and does not stop them, so PlaySound still runs its course
    // while sound is off.
    SetPoolMuted(false);
    SaveSettingsData();
}

void AudioBank::SoundOff(const std::string&) {
    soundEnabled = false;
    SetPoolMuted(true);
    SaveSettingsData();
}

void AudioBank::MusicMute(bool mute) {
    // Only the volume changes: the song plays on, and neither musicEnabled nor the stored setting
    // is touched.
    if (musicAudioSource) musicAudioSource->SetVolume(mute ? 0.f : 1.f);
}

void AudioBank::NextSong() {
    if (musicClip.empty() || !musicAudioSource) return;
    currentSong += 1;
    // With a single song the index goes from 0 to 1 and back to 0, so the same song starts again.
    if (currentSong >= static_cast<int32_t>(musicClip.size())) currentSong = 0;
    musicAudioSource->SetClip(musicClip[static_cast<size_t>(currentSong)]);
    musicAudioSource->Play();
}

void AudioBank::VolumeMax() {
    for (auto& source : audioSources)
        if (source) source->SetVolume(1.f);
}

void AudioBank::LoadSettingsData() {
    // Both settings count as on until a value has been stored, and any value other than 0 means
    // on.
    musicEnabled = eng::Prefs::GetInt(kMusicKey, 1) != 0;
    soundEnabled = eng::Prefs::GetInt(kSoundKey, 1) != 0;
}

// No flush here: the audio switches reach the file with the next progress save or at exit.
void AudioBank::SaveSettingsData() {
    eng::Prefs::SetInt(kMusicKey, musicEnabled ? 1 : 0);
    eng::Prefs::SetInt(kSoundKey, soundEnabled ? 1 : 0);
}

void AudioBank::SetPoolMuted(bool muted) {
    for (auto& source : audioSources)
        if (source) source->SetMute(muted);
}
