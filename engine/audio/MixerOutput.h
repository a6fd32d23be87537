#pragma once
// Internal to the audio module: sound output through SDL_mixer, whose library is loaded when the output
// is first opened (MixerLibrary). Short clips play on mixer channels from a decoded copy; long clips
// stream as the mixer's one music track. All calls on the main thread.
#include <memory>
#include <string>

#include "engine/audio/PlaybackEnds.h"

typedef struct _Mix_Music Mix_Music;

namespace eng {

struct ClipData;
struct MixerLibrary;

struct MixMusicDeleter {
    void operator()(Mix_Music* music) const;
};

class MixerOutput {
  public:
    struct Playback {
        int channel = -1;
        bool stream = false;
        uint32_t endsAtStart = 0;
        std::unique_ptr<Mix_Music, MixMusicDeleter> music;
        bool sounding() const { return channel >= 0 || stream; }
    };

    // Opens the audio subsystem and the mixer; an empty string on success, else why it failed.
    std::string Open();
    void Close();
    bool isOpen() const { return open_; }

    // Starts the clip; on failure (undecodable, no free channel) the playback stays silent.
    void Start(ClipData& clip, bool loop, float gain, Playback& out);
    void Stop(Playback& playback);
    bool Ended(const Playback& playback) const;
    void SetGain(const Playback& playback, float gain);

    // The counters SDL_mixer's callbacks write to; shared with the callbacks, which are plain functions.
    static PlaybackEnds& ends();

  private:
    bool Decode(ClipData& clip);
    const MixerLibrary* mix_ = nullptr;
    bool open_ = false;
    int generation_ = 0;
};

}  // namespace eng
