#pragma once
// Whole-file reads through SDL's file streams (SDL_RWFromFile): plain files on a desktop, and on Android
// also the files packed into the application package, which no other file call can see.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct FileRead {
    std::optional<std::vector<uint8_t>> bytes;
    std::string error;  // why not, when bytes is empty ("cannot open: ...", "read failed: ...")
};

class FileStream {
  public:
    static FileRead ReadAll(const std::string& path);
    // A file (not a folder) that can be opened for reading.
    static bool CanRead(const std::string& path);
};

}  // namespace eng
