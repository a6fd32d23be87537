#include "engine/platform/internal/SdlFiles.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>

namespace eng {

FileCalls SdlFileCalls() {
    FileCalls calls;
    calls.readAll = [](const std::string& path) {
        FileRead out;
        SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
        if (!rw) {
            out.error = std::string("cannot open: ") + SDL_GetError();
            return out;
        }
        // One read of the whole file when the size is known (pictures are hundreds of kilobytes); streams
        // that cannot tell their size are read in chunks.
        std::vector<uint8_t> bytes;
        Sint64 size = SDL_RWsize(rw);
        if (size > 0) {
            bytes.resize(static_cast<size_t>(size));
            size_t got = SDL_RWread(rw, bytes.data(), 1, bytes.size());
            bytes.resize(got);
            if (got != static_cast<size_t>(size)) out.error = std::string("read failed: ") + SDL_GetError();
        } else {
            uint8_t chunk[16384];
            size_t got;
            while ((got = SDL_RWread(rw, chunk, 1, sizeof chunk)) > 0)
                bytes.insert(bytes.end(), chunk, chunk + got);
        }
        SDL_RWclose(rw);
        if (out.error.empty()) out.bytes = std::move(bytes);
        return out;
    };
    calls.readPart = [](const std::string& path, uint64_t offset, size_t length) {
        FilePart out;
        SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
        if (!rw) {
            out.error = std::string("cannot open: ") + SDL_GetError();
            return out;
        }
        Sint64 size = SDL_RWsize(rw);
        if (size < 0 ||
            SDL_RWseek(rw, static_cast<Sint64>(std::min<uint64_t>(offset, size)), RW_SEEK_SET) < 0) {
            // A stream that cannot tell its size or seek: the caller reads it whole instead.
            out.error = "cannot seek: " + std::string(SDL_GetError());
            SDL_RWclose(rw);
            return out;
        }
        out.fileSize = static_cast<uint64_t>(size);
        std::vector<uint8_t> bytes(offset < out.fileSize ? std::min<uint64_t>(length, out.fileSize - offset)
                                                         : 0);
        size_t got = bytes.empty() ? 0 : SDL_RWread(rw, bytes.data(), 1, bytes.size());
        SDL_RWclose(rw);
        if (got != bytes.size()) {
            out.error = std::string("read failed: ") + SDL_GetError();
            return out;
        }
        out.bytes = std::move(bytes);
        return out;
    };
    calls.canRead = [](const std::string& path) {
#if defined(__ANDROID__)
        // Packed assets have no file-system entry: opening is the only question one can ask.
        SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
        if (rw) SDL_RWclose(rw);
        return rw != nullptr;
#else
        std::error_code ec;
        return std::filesystem::is_regular_file(path, ec);
#endif
    };
    return calls;
}

}  // namespace eng
