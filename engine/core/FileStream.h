#pragma once
// Whole-file reads for everything the engine loads. By default plain C++ file calls; the platform swaps
// in SDL's file streams (SDL_RWFromFile), which on Android also read the files packed into the
// application package, where no other file call can see them.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct FileRead {
    std::optional<std::vector<uint8_t>> bytes;
    std::string error;  // why not, when bytes is empty ("cannot open: ...", "read failed: ...")
};

// Part of a file, and the size of the whole.
struct FilePart {
    std::optional<std::vector<uint8_t>> bytes;  // fewer than asked for when the file ends first
    uint64_t fileSize = 0;
    std::string error;
};

struct FileCalls {
    std::function<FileRead(const std::string& path)> readAll;
    // Up to `length` bytes from `offset`; optional (empty: taken from a whole read).
    std::function<FilePart(const std::string& path, uint64_t offset, size_t length)> readPart;
    // A file (not a folder) that can be opened for reading.
    std::function<bool(const std::string& path)> canRead;
};

class FileStream {
  public:
    static FileRead ReadAll(const std::string& path);
    // Reads only what is asked for where the calls can (a long sound's headers, not its whole body).
    static FilePart ReadPart(const std::string& path, uint64_t offset, size_t length);
    static bool CanRead(const std::string& path);
    // Replaces the file calls; empty calls go back to the plain ones.
    static void Use(FileCalls calls);
    static FileCalls PlainCalls();
};

}  // namespace eng
