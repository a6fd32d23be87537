#include "engine/core/Application.h"

#include <SDL.h>

#include <cctype>

#include "engine/core/Log.h"

namespace eng {

void Application::OpenURL(const std::string& url) {
    // Only web addresses: anything else handed to the system opener could start a program.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        Log::Warning("Not opening '" + url + "': only http and https addresses are opened");
        return;
    }
    Log::Info("Opening " + url);
    if (SDL_OpenURL(url.c_str()) != 0) Log::Warning(std::string("Could not open address: ") + SDL_GetError());
}

std::string Application::SystemLanguage() {
    std::string code = languageOverride_;
    if (code.empty()) {
        if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
            if (locales[0].language) code = locales[0].language;
            SDL_free(locales);
        }
    }
    if (code.empty()) return "en";
    std::string lang;
    for (char c : code) {
        if (c == '_' || c == '-' || c == '.') break;
        lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lang.empty() ? "en" : lang;
}

std::string Application::PersistentDataPath() {
    std::string out;
    if (char* p = SDL_GetPrefPath("DoubleTake", "DoubleTake")) {
        out = p;
        SDL_free(p);
    }
    return out;
}

void Application::Reset() {
    quitRequested_ = false;
    languageOverride_.clear();
    targetFrameRate_ = 60;
}

}  // namespace eng
