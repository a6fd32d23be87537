/*
 * Serves the game's requests from two stores. The quit flag, language override and frame rate live
 * in the current engine context and end with the run, while the system calls sit in a static
 * member that Reset leaves alone. Each system call is tested before use, so without a platform the
 * caller gets a warning, "en" or an empty path.
 */
#include "engine/core/Application.h"

#include <cctype>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"

namespace eng {

Application::State& Application::state() {
    return EngineState<State>();
}

void Application::UseSystem(SystemCalls calls) {
    system_ = std::move(calls);
}

void Application::OpenURL(const std::string& url) {
    // Only web addresses: anything else handed to the system opener could start a program.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        Log::Warning("Not opening '" + url + "': only http and https addresses are opened");
        return;
    }
    Log::Info("Opening " + url);
    std::string error = "no system to open it with";
    if (!system_.openUrl || !system_.openUrl(url, error)) Log::Warning("Could not open address: " + error);
}

// The override wins over the device. Either is lowercased and cut at the first '_', '-' or '.', so
// "pt_BR.UTF-8" gives "pt".
std::string Application::SystemLanguage() {
    std::string code = state().languageOverride;
    if (code.empty() && system_.preferredLanguage) code = system_.preferredLanguage();
    if (code.empty()) return "en";
    std::string lang;
    for (char c : code) {
        if (c == '_' || c == '-' || c == '.') break;
        lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lang.empty() ? "en" : lang;
}

std::string Application::PersistentDataPath() {
    return system_.persistentDataPath ? system_.persistentDataPath() : std::string();
}

void Application::Reset() {
    state() = State{};
}

}  // namespace eng
