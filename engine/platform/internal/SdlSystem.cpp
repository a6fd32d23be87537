/*
 * Fills the application's table of system calls with small SDL wrappers. Strings that SDL
 * allocates are copied before being freed, and a failed lookup yields an empty string.
 */
#include "engine/platform/internal/SdlSystem.h"

#include <SDL.h>

namespace eng {

SystemCalls SdlSystemCalls() {
    SystemCalls calls;
    calls.openUrl = [](const std::string& url, std::string& error) {
        if (SDL_OpenURL(url.c_str()) == 0) return true;
        error = SDL_GetError();
        return false;
    };
    calls.preferredLanguage = [] {
        std::string code;
        if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
            // SDL lists locales by preference, so the first is the user's choice; its country part
            // is not used.
            if (locales[0].language) code = locales[0].language;
            SDL_free(locales);
        }
        return code;
    };
    calls.persistentDataPath = [] {
        std::string out;
        if (char* p = SDL_GetPrefPath("DoubleTake", "DoubleTake")) {
            out = p;
            SDL_free(p);
        }
        return out;
    };
    return calls;
}

}  // namespace eng
