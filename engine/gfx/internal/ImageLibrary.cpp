/*
 * Fills one table of image functions through Fill, from the linked symbols under Emscripten or
 * else by name from a shared library, with Get and failure both going through the same holder.
 */
#include "engine/gfx/internal/ImageLibrary.h"

#include <SDL.h>

#include "engine/core/LoadedOnFirstUse.h"

namespace eng {
namespace {

LoadedOnFirstUse<ImageLibrary>& loaded() {
    // Built on the first call, so it does not depend on the initialisation order of other globals.
    static LoadedOnFirstUse<ImageLibrary> l;
    return l;
}

bool Fill(ImageLibrary& t, std::string& failure) {
#if defined(__EMSCRIPTEN__)
    (void)failure;
    // Positional, so it must follow the member order in the struct.
    t = {IMG_Load_RW, IMG_SavePNG_RW};
    return true;
#else
    const char* file = "libSDL2_image-2.0.so.0";
    // Kept loaded for the rest of the run.
    void* object = SDL_LoadObject(file);
    if (!object) {
        failure = std::string("no SDL_image library (") + file + "): " + SDL_GetError();
        return false;
    }
    t.Load_RW = reinterpret_cast<decltype(t.Load_RW)>(SDL_LoadFunction(object, "IMG_Load_RW"));
    t.SavePNG_RW = reinterpret_cast<decltype(t.SavePNG_RW)>(SDL_LoadFunction(object, "IMG_SavePNG_RW"));
    if (t.Load_RW && t.SavePNG_RW) return true;
    // The message is taken before unloading, as a later SDL call may replace it.
    failure = std::string("SDL_image lacks a function: ") + SDL_GetError();
    SDL_UnloadObject(object);
    return false;
#endif
}

}  // namespace

const ImageLibrary* ImageLibrary::Get() {
    return loaded().Get(Fill);
}

const std::string& ImageLibrary::failure() {
    return loaded().failure();
}

}  // namespace eng
