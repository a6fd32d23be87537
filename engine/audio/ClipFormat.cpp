#include "engine/audio/ClipFormat.h"

#include <cstring>

namespace eng {
namespace {
uint32_t Le32(const uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
uint64_t Le64(const uint8_t* p) {
    return Le32(p) | static_cast<uint64_t>(Le32(p + 4)) << 32;
}
bool Tag(std::span<const uint8_t> b, size_t at, const char* tag) {
    size_t n = std::strlen(tag);
    return at + n <= b.size() && std::memcmp(b.data() + at, tag, n) == 0;
}

// `b` is the file from its start, perhaps only its first part; `fileSize` the whole file's size.
std::optional<ClipFormat> ReadWav(std::span<const uint8_t> b, uint64_t fileSize) {
    ClipFormat f;
    uint32_t byteRate = 0;
    // Chunks follow the 12-byte RIFF header; each is a tag, a size and a body padded to even length.
    for (size_t at = 12; at + 8 <= b.size();) {
        uint32_t size = Le32(b.data() + at + 4);
        size_t body = at + 8;
        if (Tag(b, at, "fmt ") && size >= 16 && body + 16 <= b.size()) {
            f.channels = Le16(b.data() + body + 2);
            f.sampleRate = static_cast<int>(Le32(b.data() + body + 4));
            byteRate = Le32(b.data() + body + 8);
        } else if (Tag(b, at, "data")) {
            if (byteRate == 0 || f.channels == 0 || f.sampleRate == 0) return std::nullopt;
            // Streamed writers leave the size unset; what the file holds is what plays.
            uint64_t held = std::min<uint64_t>(size, fileSize - body);
            f.seconds = static_cast<double>(held) / byteRate;
            return f;
        }
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

// Ogg pages start with "OggS"; the granule position (8 bytes at offset 6) counts samples played by the
// end of the page, and the first packet begins after the 27-byte header and the segment table. `b` is
// the file from its start (perhaps only its first part), `tail` its last bytes, from `tailAt` on.
std::optional<ClipFormat> ReadOgg(std::span<const uint8_t> b, std::span<const uint8_t> tail,
                                  uint64_t tailAt) {
    if (b.size() < 28) return std::nullopt;
    size_t packet = 27 + b[26];
    ClipFormat f;
    uint64_t skip = 0;
    if (Tag(b, packet, "\x01vorbis") && packet + 16 <= b.size()) {
        f.container = ClipFormat::Container::OggVorbis;
        f.channels = b[packet + 11];
        f.sampleRate = static_cast<int>(Le32(b.data() + packet + 12));
    } else if (Tag(b, packet, "OpusHead") && packet + 16 <= b.size()) {
        // Opus always counts at 48 kHz and starts with some samples to drop.
        f.container = ClipFormat::Container::OggOpus;
        f.channels = b[packet + 9];
        skip = Le16(b.data() + packet + 10);
        f.sampleRate = 48000;
    } else {
        return std::nullopt;
    }
    if (f.channels == 0 || f.sampleRate == 0) return std::nullopt;
    uint32_t serial = Le32(b.data() + 14);
    if (tail.size() < 27) return std::nullopt;
    // The last page of the stream, searched from the end; the first page, at 0, ends no sound.
    for (size_t at = tail.size() - 26; at-- > 0 && tailAt + at > 0;) {
        if (tail[at] != 'O' || !Tag(tail, at, "OggS") || Le32(tail.data() + at + 14) != serial) continue;
        uint64_t granule = Le64(tail.data() + at + 6);
        if (granule == ~uint64_t{0}) continue;  // a page on which no packet ends
        f.seconds = granule > skip ? static_cast<double>(granule - skip) / f.sampleRate : 0.0;
        return f;
    }
    return std::nullopt;
}
}  // namespace

std::optional<ClipFormat> ReadClipFormat(std::span<const uint8_t> bytes) {
    return ReadClipFormat(bytes, bytes, bytes.size());
}

std::optional<ClipFormat> ReadClipFormat(std::span<const uint8_t> head, std::span<const uint8_t> tail,
                                         uint64_t fileSize) {
    if (tail.size() > fileSize || head.size() > fileSize) return std::nullopt;
    if (Tag(head, 0, "RIFF") && Tag(head, 8, "WAVE")) return ReadWav(head, fileSize);
    if (Tag(head, 0, "OggS")) return ReadOgg(head, tail, fileSize - tail.size());
    return std::nullopt;
}

}  // namespace eng
