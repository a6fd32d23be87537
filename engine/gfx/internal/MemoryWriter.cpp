/*
 * Fills in SDL's table of stream callbacks so that a growing byte vector acts as the stream. SDL
 * hands the callbacks only the stream pointer, so they find their writer through the pointer the
 * constructor stores in it. Reading, writing and seeking share one position.
 */
#include "engine/gfx/internal/MemoryWriter.h"

#include <algorithm>
#include <cstring>

namespace eng {

MemoryWriter::MemoryWriter() : rw_(SDL_AllocRW()) {
    // If the allocation fails, stream() returns null.
    if (!rw_) return;
    rw_->type = SDL_RWOPS_UNKNOWN;
    rw_->size = Size;
    rw_->seek = Seek;
    rw_->read = Read;
    rw_->write = Write;
    rw_->close = Close;
    rw_->hidden.unknown.data1 = this;
}

Sint64 MemoryWriter::Size(SDL_RWops* rw) {
    return static_cast<Sint64>(Self(rw).bytes_.size());
}

Sint64 MemoryWriter::Seek(SDL_RWops* rw, Sint64 offset, int whence) {
    MemoryWriter& s = Self(rw);
    Sint64 base = whence == RW_SEEK_CUR   ? static_cast<Sint64>(s.position_)
                  : whence == RW_SEEK_END ? static_cast<Sint64>(s.bytes_.size())
                                          : 0;
    if (base + offset < 0) return -1;
    // The position may pass the end: after a seek to 10 in 4 bytes, writing 2 bytes grows the
    // vector to 12 and leaves zeros in 4 to 9.
    s.position_ = static_cast<size_t>(base + offset);
    return static_cast<Sint64>(s.position_);
}

size_t MemoryWriter::Read(SDL_RWops* rw, void* dst, size_t size, size_t count) {
    MemoryWriter& s = Self(rw);
    if (size == 0 || s.position_ >= s.bytes_.size()) return 0;
    // Only whole items are read: with 10 bytes left and items of 4, two are copied.
    size_t n = std::min(count, (s.bytes_.size() - s.position_) / size);
    std::memcpy(dst, s.bytes_.data() + s.position_, n * size);
    s.position_ += n * size;
    return n;
}

size_t MemoryWriter::Write(SDL_RWops* rw, const void* src, size_t size, size_t count) {
    MemoryWriter& s = Self(rw);
    size_t n = size * count;
    if (n == 0) return 0;
    if (s.position_ + n > s.bytes_.size()) s.bytes_.resize(s.position_ + n);
    std::memcpy(s.bytes_.data() + s.position_, src, n);
    s.position_ += n;
    return count;
}

// The stream's memory belongs to the writer; closing only ends the writing.
int MemoryWriter::Close(SDL_RWops*) {
    return 0;
}

}  // namespace eng
