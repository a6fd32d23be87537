#pragma once
// What a sound file holds, read from its headers alone (no decoding, no audio device): the container,
// sample rate, channel count and length. Clips know their duration this way even when no device runs.
#include <cstdint>
#include <optional>
#include <span>

namespace eng {

struct ClipFormat {
    enum class Container { Wav, OggVorbis, OggOpus };
    Container container = Container::Wav;
    int sampleRate = 0;
    int channels = 0;
    double seconds = 0;
};

// The format of a WAV (PCM or float) or Ogg (Vorbis or Opus) file, or nothing when it is neither or its
// headers are broken.
std::optional<ClipFormat> ReadClipFormat(std::span<const uint8_t> bytes);
// The same from the file's first bytes (`head`) and its last (`tail`) of a file of `fileSize` bytes, for
// a long sound read only in part; nothing also when the parts do not hold what is needed.
std::optional<ClipFormat> ReadClipFormat(std::span<const uint8_t> head, std::span<const uint8_t> tail,
                                         uint64_t fileSize);

}  // namespace eng
