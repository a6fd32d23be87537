#pragma once
// An SDL stream that collects everything written to it in a byte vector, so encoders that write to a
// stream can produce bytes in memory. Internal to the engine's .cpp files.
#include <SDL_rwops.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class MemoryWriter {
  public:
    MemoryWriter();
    MemoryWriter(const MemoryWriter&) = delete;
    MemoryWriter& operator=(const MemoryWriter&) = delete;

    // Valid while this writer lives; pass it with "free the stream" off.
    SDL_RWops* stream() { return rw_.get(); }
    std::vector<uint8_t>& bytes() { return bytes_; }

  private:
    struct FreeRW {
        void operator()(SDL_RWops* rw) const { SDL_FreeRW(rw); }
    };
    static MemoryWriter& Self(SDL_RWops* rw) { return *static_cast<MemoryWriter*>(rw->hidden.unknown.data1); }
    static Sint64 Size(SDL_RWops* rw);
    static Sint64 Seek(SDL_RWops* rw, Sint64 offset, int whence);
    static size_t Read(SDL_RWops* rw, void* dst, size_t size, size_t count);
    static size_t Write(SDL_RWops* rw, const void* src, size_t size, size_t count);
    static int Close(SDL_RWops* rw);

    std::vector<uint8_t> bytes_;
    size_t position_ = 0;
    std::unique_ptr<SDL_RWops, FreeRW> rw_;
};

}  // namespace eng
