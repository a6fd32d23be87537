#pragma once
// Included by the one file that defines main(): on the platforms where SDL must run first (Android,
// Windows) SDL renames main and calls it itself.
#include <SDL_main.h>
