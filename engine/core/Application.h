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

    static void Quit() { quitRequested_ = true; }
    static bool QuitRequested() { return quitRequested_; }
    static void OpenURL(const std::string& url);

    // Two-letter language code of the device ("de", "fr", ...), "en" when unknown.
    static std::string SystemLanguage();
    static void OverrideLanguage(const std::string& code) { languageOverride_ = code; }

    static std::string PersistentDataPath();

    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    static void Reset();

  private:
    static inline bool quitRequested_ = false;
    static inline std::string languageOverride_;
    static inline int targetFrameRate_ = 60;
    static inline SystemCalls system_;
};

}  // namespace eng
