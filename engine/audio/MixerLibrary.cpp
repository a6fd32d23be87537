#include "engine/audio/MixerLibrary.h"

#include <SDL.h>

#include "engine/core/LoadedOnFirstUse.h"

namespace eng {
namespace {

#if !defined(__EMSCRIPTEN__)
constexpr const char* kSdlMixerFile = "libSDL2_mixer-2.0.so.0";
#endif

LoadedOnFirstUse<MixerLibrary>& loaded() {
    static LoadedOnFirstUse<MixerLibrary> l;
    return l;
}

// The library Get loads; empty: SDL_mixer's own.
std::string& fileName() {
    static std::string name;
    return name;
}

#if !defined(__EMSCRIPTEN__)
// Each entry takes its function from the library; false (with why) at the first one missing.
template <typename F>
bool Find(void* object, const char* name, F& into, std::string& failure) {
    into = reinterpret_cast<F>(SDL_LoadFunction(object, name));
    if (!into) failure = std::string("SDL_mixer lacks ") + name + ": " + SDL_GetError();
    return into != nullptr;
}
#endif

bool Fill(MixerLibrary& t, std::string& failure) {
#if defined(__EMSCRIPTEN__)
    (void)failure;
    t = {Mix_Init,
         Mix_Quit,
         Mix_OpenAudio,
         Mix_CloseAudio,
         Mix_AllocateChannels,
         Mix_ChannelFinished,
         Mix_HookMusicFinished,
         Mix_LoadWAV_RW,
         Mix_FreeChunk,
         Mix_LoadMUS_RW,
         Mix_FreeMusic,
         Mix_PlayChannelTimed,
         Mix_PlayMusic,
         Mix_HaltChannel,
         Mix_HaltMusic,
         Mix_Playing,
         Mix_PlayingMusic,
         Mix_Volume,
         Mix_VolumeMusic};
    return true;
#else
    const std::string file = fileName().empty() ? std::string(kSdlMixerFile) : fileName();
    // Kept loaded for the rest of the run: sounds and callbacks may point into it until the very end.
    void* object = SDL_LoadObject(file.c_str());
    if (!object) {
        failure = "no SDL_mixer library (" + file + "): " + SDL_GetError();
        return false;
    }
    bool ok = Find(object, "Mix_Init", t.Init, failure) && Find(object, "Mix_Quit", t.Quit, failure) &&
              Find(object, "Mix_OpenAudio", t.OpenAudio, failure) &&
              Find(object, "Mix_CloseAudio", t.CloseAudio, failure) &&
              Find(object, "Mix_AllocateChannels", t.AllocateChannels, failure) &&
              Find(object, "Mix_ChannelFinished", t.ChannelFinished, failure) &&
              Find(object, "Mix_HookMusicFinished", t.HookMusicFinished, failure) &&
              Find(object, "Mix_LoadWAV_RW", t.LoadWAV_RW, failure) &&
              Find(object, "Mix_FreeChunk", t.FreeChunk, failure) &&
              Find(object, "Mix_LoadMUS_RW", t.LoadMUS_RW, failure) &&
              Find(object, "Mix_FreeMusic", t.FreeMusic, failure) &&
              Find(object, "Mix_PlayChannelTimed", t.PlayChannelTimed, failure) &&
              Find(object, "Mix_PlayMusic", t.PlayMusic, failure) &&
              Find(object, "Mix_HaltChannel", t.HaltChannel, failure) &&
              Find(object, "Mix_HaltMusic", t.HaltMusic, failure) &&
              Find(object, "Mix_Playing", t.Playing, failure) &&
              Find(object, "Mix_PlayingMusic", t.PlayingMusic, failure) &&
              Find(object, "Mix_Volume", t.Volume, failure) &&
              Find(object, "Mix_VolumeMusic", t.VolumeMusic, failure);
    if (!ok) SDL_UnloadObject(object);
    return ok;
#endif
}

}  // namespace

const MixerLibrary* MixerLibrary::Get() {
    return loaded().Get(Fill);
}

const std::string& MixerLibrary::failure() {
    return loaded().failure();
}

void MixerLibrary::UseFileName(const std::string& name) {
    fileName() = name;
    // Looked up again at the next Get; a library already loaded stays in memory (what it made may still
    // point into it).
    loaded().Forget();
}

}  // namespace eng
