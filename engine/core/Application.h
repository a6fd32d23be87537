#pragma once
// The application as the game sees it: quitting, opening a web address, the device language, the
// per-user data folder and the target frame rate.
#include <functional>
#include <string>

namespace eng {

// What the application asks of the operating system. The platform installs the device's own while it
// runs; without them no address opens, the device language is unknown and there is no per-user folder.
struct SystemCalls {
    // False with a reason when the system could not open the address.
    std::function<bool(const std::string& url, std::string& error)> openUrl;
    std::function<std::string()> preferredLanguage;
    std::function<std::string()> persistentDataPath;
};

class Application {
  public:
    static void UseSystem(SystemCalls calls);

    static void Quit() { state().quitRequested = true; }
    static bool QuitRequested() { return state().quitRequested; }
    static void OpenURL(const std::string& url);

    // Two-letter language code of the device ("de", "fr", ...), "en" when unknown.
    static std::string SystemLanguage();
    static void OverrideLanguage(const std::string& code) { state().languageOverride = code; }

    static std::string PersistentDataPath();

    static int targetFrameRate() { return state().targetFrameRate; }
    static void SetTargetFrameRate(int fps) { state().targetFrameRate = fps; }

    static void Reset();

  private:
    // One run's: kept in the engine's context.
    struct State {
        bool quitRequested = false;
        std::string languageOverride;
        int targetFrameRate = 60;
    };
    static State& state();
    // The platform's, for as long as it lives.
    static inline SystemCalls system_;
};

}  // namespace eng
