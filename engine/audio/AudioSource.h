#pragma once
// A component that plays one clip at a time: volume 0..1, mute, loop, and playing on creation. Music is
// an AudioSource like any other: whoever sequences songs watches isPlaying() to see one end.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace eng {

class AudioSource final : public Component {
  public:
    ENG_COMPONENT(AudioSource)
    AudioSource() = default;
    // A copy takes the settings, not what the original is playing.
    AudioSource(const AudioSource& o);

    // Starts the clip when the component is enabled on an active object.
    bool playOnAwake = true;

    const AudioClip& clip() const { return clip_; }
    // A new clip stops the one playing.
    void SetClip(AudioClip clip);
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1; applies at once
    bool mute() const { return mute_; }
    void SetMute(bool mute);  // applies at once; a muted source still plays and keeps time
    bool loop() const { return loop_; }
    void SetLoop(bool loop);  // takes effect with the next Play

    // From the start of the clip, cutting off what this source was playing.
    void Play();
    void Stop();
    bool isPlaying() const;
    // Seconds into the clip, 0 when not playing.
    float time() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    float Gain() const { return mute_ ? 0.f : volume_; }

    AudioClip clip_;
    float volume_ = 1;
    bool mute_ = false;
    bool loop_ = false;
    AudioDevice::VoiceId voice_ = 0;
};

}  // namespace eng
