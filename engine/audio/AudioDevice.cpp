/*
 * Keeps a table of running voices and a bounded history of playbacks, both in game time whether or
 * not the mixer sounds them. Play adds a voice and its history entry; Stop, the queries and Poll
 * then go through LiveVoice, which asks EndTime whether the voice has run out and, if so, has
 * Finish stamp the record and drop the voice. Ends are thus noticed on the next call, not when
 * they happen. All functions share the one DeviceState behind state().
 */
#include "engine/audio/AudioDevice.h"

#include <cmath>
#include <map>
#include <memory>

#include "engine/audio/ClipData.h"
#include "engine/audio/MixerOutput.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {
namespace {
// Game-time ends closer than this count as reached, so float frame steps that add up to a length do.
constexpr double kTimeEpsilon = 1e-5;

struct Voice {
    std::shared_ptr<ClipData> clip;
    bool loop = false;
    double start = 0;
    uint64_t record = 0;  // serial of its history entry
    MixerOutput::Playback playback;
};

struct DeviceState {
    AudioDevice::Mode mode = AudioDevice::Mode::Null;
    MixerOutput mixer;
    std::map<AudioDevice::VoiceId, Voice> voices;
    // Ids start at 1 and only count up, so 0 can mean none and an old id finds no voice.
    AudioDevice::VoiceId nextVoice = 1;
    std::deque<PlayRecord> history;
    uint64_t firstRecord = 0;  // serial of history.front()
    // Stays set across Close, so reopening does not add a second Poll hook.
    bool hooked = false;
};

DeviceState& state() {
    static DeviceState s;
    return s;
}

// The index is the serial minus firstRecord: with firstRecord 5 and 3 entries, serial 6 is
// history[1]. Null once the entry was dropped or cleared, which a running voice can outlive.
PlayRecord* RecordOf(const Voice& v) {
    auto& s = state();
    if (v.record < s.firstRecord || v.record - s.firstRecord >= s.history.size()) return nullptr;
    return &s.history[v.record - s.firstRecord];
}

// When the voice ran out by itself, or -1 while it plays on.
double EndTime(const Voice& v) {
    auto& s = state();
    // The mixer tells only that a sound ended, so its end is the time this is noticed.
    if (v.playback.sounding()) return s.mixer.Ended(v.playback) ? Time::timeExact() : -1;
    double length = v.clip->format.seconds;
    if (v.loop && length > 0) return -1;
    // A silent voice gets its computed end: started at 2 with a 3 s clip, it returns 5 even when
    // first asked at 5.4.
    double end = v.start + length;
    return Time::timeExact() >= end - kTimeEpsilon ? end : -1;
}

void Finish(AudioDevice::VoiceId id, double at, bool halt) {
    auto& s = state();
    auto it = s.voices.find(id);
    if (it == s.voices.end()) return;
    if (PlayRecord* r = RecordOf(it->second)) r->end = at;
    if (halt) s.mixer.Stop(it->second.playback);
    s.voices.erase(it);
}

// A voice that is still there has not ended; ended voices are finished on the way.
Voice* LiveVoice(AudioDevice::VoiceId id) {
    auto& s = state();
    auto it = s.voices.find(id);
    if (it == s.voices.end()) return nullptr;
    double end = EndTime(it->second);
    if (end < 0) return &it->second;
    Finish(id, end, false);
    return nullptr;
}

void StopAll() {
    auto& s = state();
    while (!s.voices.empty()) Finish(s.voices.begin()->first, Time::timeExact(), true);
}
}  // namespace

void AudioDevice::UseNullDevice() {
    Close();
    auto& s = state();
    // Close returns early outside Mixer mode, so voices kept by game time alone are dropped here.
    s.voices.clear();
    ClearHistory();
    s.mode = Mode::Null;
}

bool AudioDevice::Open() {
    auto& s = state();
    if (s.mode == Mode::Mixer) return true;
    // Opened once: after a failure the game stays silent instead of logging again on every try.
    if (s.mode == Mode::Silent) return false;
    std::string why = s.mixer.Open();
    if (!why.empty()) {
        Log::Warning("Audio: cannot open the audio device (" + why + "); the game runs silent");
        s.mode = Mode::Silent;
        return false;
    }
    s.mode = Mode::Mixer;
    if (!s.hooked) {
        s.hooked = true;
        Engine::AddStageHook(FrameStage::EndOfFrame, [] { AudioDevice::Poll(); });
    }
    return true;
}

void AudioDevice::Close() {
    auto& s = state();
    if (s.mode != Mode::Mixer) return;
    // Must precede closing the mixer: dropping a voice frees its music, and Stop halts only while
    // the mixer is open.
    StopAll();
    s.mixer.Close();
    s.mode = Mode::Null;
}

AudioDevice::Mode AudioDevice::mode() {
    return state().mode;
}

const std::deque<PlayRecord>& AudioDevice::History() {
    Poll();
    return state().history;
}

void AudioDevice::ClearHistory() {
    auto& s = state();
    // Serials move past the cleared entries, so a voice still running cannot write its end into a
    // later playback's record.
    s.firstRecord += s.history.size();
    s.history.clear();
}

AudioDevice::VoiceId AudioDevice::Play(const AudioClip& clip, bool loop, float gain,
                                       const std::string& sourceName) {
    if (!clip) return 0;
    auto& s = state();
    Voice v;
    v.clip = clip.data();
    v.loop = loop;
    v.start = Time::timeExact();
    if (s.mode == Mode::Mixer) {
        // The mixer has one music stream: a new streamed sound takes it over.
        if (clip.streamed()) {
            for (auto it = s.voices.begin(); it != s.voices.end();) {
                // Taken first, since Finish erases the current entry.
                auto next = std::next(it);
                if (it->second.playback.stream) Finish(it->first, Time::timeExact(), true);
                it = next;
            }
        }
        // If this fails, the playback stays silent and the voice runs on game time.
        s.mixer.Start(*v.clip, loop, gain, v.playback);
    }
    if (s.history.size() >= kHistoryLength) {
        s.history.pop_front();
        ++s.firstRecord;
    }
    v.record = s.firstRecord + s.history.size();
    s.history.push_back({clip.name(), sourceName, v.start, -1, loop});
    VoiceId id = s.nextVoice++;
    s.voices.emplace(id, std::move(v));
    return id;
}

void AudioDevice::Stop(VoiceId voice) {
    // A voice that already ran out keeps its own end instead of getting the current time.
    if (LiveVoice(voice)) Finish(voice, Time::timeExact(), true);
}

bool AudioDevice::IsPlaying(VoiceId voice) {
    return LiveVoice(voice) != nullptr;
}

double AudioDevice::Position(VoiceId voice) {
    Voice* v = LiveVoice(voice);
    if (!v) return 0;
    double t = Time::timeExact() - v->start;
    double length = v->clip->format.seconds;
    // 7.5 s into a looping 3 s clip gives 1.5; without loop the result stops at 3, even if the
    // mixer is still sounding.
    return v->loop && length > 0 ? std::fmod(t, length) : std::min(t, length);
}

void AudioDevice::SetGain(VoiceId voice, float gain) {
    if (Voice* v = LiveVoice(voice)) state().mixer.SetGain(v->playback, gain);
}

void AudioDevice::Poll() {
    auto& s = state();
    for (auto it = s.voices.begin(); it != s.voices.end();) {
        auto id = it->first;
        ++it;
        LiveVoice(id);
    }
}

}  // namespace eng
