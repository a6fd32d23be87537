#pragma once
// The game binary's command line. Every flag takes "--flag VALUE" or "--flag=VALUE"; a flag given twice
// keeps its last value. Anything unusable is refused with one line saying which flag and why.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct LaunchOptions {
    bool headless = false;
    std::optional<int> width, height;  // --size WxH
    std::string prefsPath;             // empty: the per-user data folder
    std::string language;              // empty: the device's
    std::string scene;                 // build index or scene name; empty: scene 0
    std::string level;
    std::string scriptPath;  // "-" reads standard input
    std::optional<float> fixedStep;
    std::optional<uint64_t> seed;
    std::string adsMode = "fill";
    bool help = false;
};

struct LaunchParse {
    LaunchOptions options;
    std::string error;
    bool ok() const { return error.empty(); }
};

// args without the program name.
LaunchParse ParseLaunchOptions(const std::vector<std::string>& args);
std::string LaunchUsage();

}  // namespace eng
