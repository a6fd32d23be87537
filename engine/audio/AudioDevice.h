#pragma once
// The audio output, opened once. Until Open() succeeds it is a null device: nothing sounds, but every
// playback keeps game time, so a source stops "playing" once its clip's length has passed and game logic
// runs the same with or without sound. Headless runs and tests stay on the null device
// (UseNullDevice()); a failed Open() logs one line and the game runs silent the same way.
//
// Every playback is recorded (clip, source, start and end in game time) for tests: History().
#include <cstdint>
#include <deque>
#include <string>

#include "engine/audio/AudioClip.h"

namespace eng {

struct PlayRecord {
    std::string clip;    // the clip's resource name
    std::string source;  // the path of the playing source's object
    double start = 0;    // game time
    double end = -1;     // game time it stopped or ran out, -1 while it plays
    bool loop = false;
    bool playing() const { return end < 0; }
    double length() const { return end - start; }
};

class AudioDevice {
  public:
    enum class Mode {
        Null,    // no sound; playbacks keep game time
        Silent,  // opening failed; the same as Null
        Mixer,   // SDL_mixer sounds
    };
    using VoiceId = uint64_t;  // 0: none

    // Closes any open device, forgets every playback and the history.
    static void UseNullDevice();
    // Opens SDL audio and the mixer once; false (with one log line) when it cannot.
    static bool Open();
    static void Close();
    static Mode mode();

    // The last kHistoryLength playbacks, oldest first.
    static constexpr size_t kHistoryLength = 1000;
    static const std::deque<PlayRecord>& History();
    static void ClearHistory();

    // Playback control for AudioSource.
    static VoiceId Play(const AudioClip& clip, bool loop, float gain, const std::string& sourceName);
    static void Stop(VoiceId voice);
    static bool IsPlaying(VoiceId voice);
    // Seconds into the clip (within the current loop for looping voices).
    static double Position(VoiceId voice);
    static void SetGain(VoiceId voice, float gain);

    // Notes which playbacks ended; runs once a frame while the mixer is open.
    static void Poll();
};

}  // namespace eng
