#include "engine/audio/MixerOutput.h"

#include <SDL.h>

#include <cmath>

#include "engine/audio/ClipData.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/core/Log.h"

namespace eng {
namespace {
// Called by SDL_mixer, on its audio thread when a sound runs out.
void OnChannelFinished(int channel) {
    MixerOutput::ends().ChannelEnded(channel);
}
void OnMusicFinished() {
    MixerOutput::ends().StreamEnded();
}
int MixVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.f, 1.f) * MIX_MAX_VOLUME));
}
}  // namespace

void MixMusicDeleter::operator()(Mix_Music* music) const {
    // Music exists only once the library is loaded.
    MixerLibrary::Get()->FreeMusic(music);
}

PlaybackEnds& MixerOutput::ends() {
    static PlaybackEnds e;
    return e;
}

std::string MixerOutput::Open() {
    if (open_) return {};
    mix_ = MixerLibrary::Get();
    if (!mix_) return MixerLibrary::failure();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
    if ((mix_->Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        Log::Warning(std::string("Audio: Ogg support missing (") + Mix_GetError() +
                     "); only WAV clips will sound");
    if (mix_->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::string why = Mix_GetError();
        mix_->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return why;
    }
    mix_->AllocateChannels(PlaybackEnds::kChannels);
    mix_->ChannelFinished(OnChannelFinished);
    mix_->HookMusicFinished(OnMusicFinished);
    open_ = true;
    // Decoded clips match the format of the device they were decoded for.
    ++generation_;
    return {};
}

void MixerOutput::Close() {
    if (!open_) return;
    mix_->HaltMusic();
    mix_->HaltChannel(-1);
    mix_->ChannelFinished(nullptr);
    mix_->HookMusicFinished(nullptr);
    mix_->CloseAudio();
    mix_->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

bool MixerOutput::Decode(ClipData& clip) {
    if (clip.chunk && clip.chunkGeneration == generation_) return true;
    if (clip.decodeFailed || !ReadPendingBytes(clip)) return false;
    clip.chunk.reset(
        mix_->LoadWAV_RW(SDL_RWFromConstMem(clip.bytes.data(), static_cast<int>(clip.bytes.size())), 1));
    if (!clip.chunk) {
        clip.decodeFailed = true;
        Log::Error("Audio clip '" + clip.name + "' could not be decoded (" + Mix_GetError() +
                   "); it plays silent");
        return false;
    }
    clip.chunkGeneration = generation_;
    return true;
}

void MixerOutput::Start(ClipData& clip, bool loop, float gain, Playback& out) {
    out = {};
    if (!open_) return;
    if (clip.streamed) {
        if (clip.decodeFailed || !ReadPendingBytes(clip)) return;
        out.music.reset(
            mix_->LoadMUS_RW(SDL_RWFromConstMem(clip.bytes.data(), static_cast<int>(clip.bytes.size())), 1));
        if (!out.music) {
            Log::Error("Audio clip '" + clip.name + "' could not be streamed (" + Mix_GetError() +
                       "); it plays silent");
            return;
        }
        mix_->VolumeMusic(MixVolume(gain));
        if (mix_->PlayMusic(out.music.get(), loop ? -1 : 1) != 0) {
            Log::Error("Audio clip '" + clip.name + "' could not start (" + Mix_GetError() +
                       "); it plays silent");
            out.music.reset();
            return;
        }
        // See the channel case below: a stream that is not playing right after its start has ended.
        out.endsAtStart = ends().streamEnds();
        if (!mix_->PlayingMusic()) {
            out.music.reset();
            return;
        }
        out.stream = true;
        return;
    }
    if (!Decode(clip)) return;
    // Only the main thread starts sounds, so a channel found free stays free until we use it.
    int channel = -1;
    for (int c = 0; c < PlaybackEnds::kChannels && channel < 0; ++c)
        if (!mix_->Playing(c)) channel = c;
    if (channel < 0) {
        Log::Warning("Audio: all " + std::to_string(PlaybackEnds::kChannels) + " channels busy; '" +
                     clip.name + "' plays silent");
        return;
    }
    mix_->Volume(channel, MixVolume(gain));
    if (mix_->PlayChannelTimed(channel, clip.chunk.get(), loop ? -1 : 0, -1) < 0) {
        Log::Error("Audio clip '" + clip.name + "' could not start (" + Mix_GetError() +
                   "); it plays silent");
        return;
    }
    // Starting waited for the mixer's lock, so any end of the channel's previous sound is counted by now.
    // If the new sound still plays after the count is read, none of the counted ends is its own; if it
    // has already run out, it is left to the game clock like a silent sound.
    out.endsAtStart = ends().channelEnds(channel);
    if (!mix_->Playing(channel)) return;
    out.channel = channel;
}

void MixerOutput::Stop(Playback& playback) {
    if (open_ && playback.stream && !Ended(playback)) mix_->HaltMusic();
    if (open_ && playback.channel >= 0 && !Ended(playback)) mix_->HaltChannel(playback.channel);
    playback.music.reset();
    playback.channel = -1;
    playback.stream = false;
}

bool MixerOutput::Ended(const Playback& p) const {
    if (p.stream) return ends().streamEnds() != p.endsAtStart;
    if (p.channel >= 0) return ends().channelEnds(p.channel) != p.endsAtStart;
    return false;
}

void MixerOutput::SetGain(const Playback& p, float gain) {
    if (!open_ || Ended(p)) return;
    if (p.stream) mix_->VolumeMusic(MixVolume(gain));
    if (p.channel >= 0) mix_->Volume(p.channel, MixVolume(gain));
}

}  // namespace eng
