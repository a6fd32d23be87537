#pragma once
// The engine's file calls answered by SDL's file streams (SDL_RWFromFile).
#include "engine/core/FileStream.h"

namespace eng {

FileCalls SdlFileCalls();

}  // namespace eng
