/*
 * Turns a component's settings and its enable, disable and destroy events into AudioDevice calls,
 * keeping only the id of its latest voice. That voice may have run out already; the device then
 * reports it as not playing, so no end is tracked here.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng {

// voice_ keeps its default 0, so stopping the copy cannot cut off the original.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o),
      playOnAwake(o.playOnAwake),
      clip_(o.clip_),
      volume_(o.volume_),
      mute_(o.mute_),
      loop_(o.loop_) {}

void AudioSource::SetClip(AudioClip clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
    AudioDevice::SetGain(voice_, Gain());
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    AudioDevice::SetGain(voice_, Gain());
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on " + gameObject().Path() + " cannot play while disabled or inactive");
        return;
    }
    // Without this the old voice would play on with its id overwritten, out of this source's
    // reach.
    Stop();
    voice_ = AudioDevice::Play(clip_, loop_, Gain(), gameObject().Path());
}

void AudioSource::Stop() {
    AudioDevice::Stop(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    return AudioDevice::IsPlaying(voice_);
}

float AudioSource::time() const {
    return static_cast<float>(AudioDevice::Position(voice_));
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace eng
