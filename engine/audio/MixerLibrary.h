#pragma once
// Internal to the audio module: SDL_mixer's functions, found in its shared library the first time sound
// output is opened (SDL_LoadObject) instead of linked into the program. SDL_mixer brings some thirty
// libraries of its own (MIDI synthesis, trackers, their glib), whose loading and relocation cost every
// start, headless runs and tests included, which never open it. Without the library the game runs
// silent. The browser build links it statically and uses it directly.
#include <SDL_mixer.h>

#include <string>

namespace eng {

struct MixerLibrary {
    decltype(&Mix_Init) Init;
    decltype(&Mix_Quit) Quit;
    decltype(&Mix_OpenAudio) OpenAudio;
    decltype(&Mix_CloseAudio) CloseAudio;
    decltype(&Mix_AllocateChannels) AllocateChannels;
    decltype(&Mix_ChannelFinished) ChannelFinished;
    decltype(&Mix_HookMusicFinished) HookMusicFinished;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
    decltype(&Mix_FreeChunk) FreeChunk;
    decltype(&Mix_LoadMUS_RW) LoadMUS_RW;
    decltype(&Mix_FreeMusic) FreeMusic;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed;
    decltype(&Mix_PlayMusic) PlayMusic;
    decltype(&Mix_HaltChannel) HaltChannel;
    decltype(&Mix_HaltMusic) HaltMusic;
    decltype(&Mix_Playing) Playing;
    decltype(&Mix_PlayingMusic) PlayingMusic;
    decltype(&Mix_Volume) Volume;
    decltype(&Mix_VolumeMusic) VolumeMusic;

    // The library's functions, loaded on the first call and kept for the run; null when the library or
    // one of its functions cannot be found (failure() says which).
    static const MixerLibrary* Get();
    static const std::string& failure();
    // The shared library the next Get loads instead of SDL_mixer's own (tests name one that does not
    // exist); empty: SDL_mixer's. Call it while the device is closed.
    static void UseFileName(const std::string& fileName);
};

}  // namespace eng
