#pragma once
// SDL_image's two functions the engine uses (PNG decoding and encoding; JPEGs go to libjpeg directly),
// found in its shared library the first time a picture needs them (SDL_LoadObject) instead of linked
// into the program: SDL_image brings TIFF, WebP and their libraries, whose loading costs every start
// whether or not a PNG is read. The browser build links it statically and uses it directly.
#include <SDL_image.h>

#include <string>

namespace eng {

struct ImageLibrary {
    decltype(&IMG_Load_RW) Load_RW;
    decltype(&IMG_SavePNG_RW) SavePNG_RW;

    // Loaded on the first call and kept for the run; null when the library or a function is missing
    // (failure() says which).
    static const ImageLibrary* Get();
    static const std::string& failure();
};

}  // namespace eng
