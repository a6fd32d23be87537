#pragma once

#include <filesystem>
#include <set>
#include <string>

#include <unistd.h>

// A folder of this run's own under the temp directory, removed when the run ends: two benchmark runs at
// once (two builds measured side by side) must not share preferences, kept caches or copied assets.
inline std::filesystem::path ScratchDir(const std::string& name) {
    struct Made {
        std::set<std::filesystem::path> dirs;
        ~Made() {
            std::error_code ec;
            for (const auto& d : dirs) std::filesystem::remove_all(d, ec);
        }
    };
    static Made made;
    auto dir = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    made.dirs.insert(dir);
    return dir;
}
