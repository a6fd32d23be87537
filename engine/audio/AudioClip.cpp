#include "engine/audio/AudioClip.h"

#include <algorithm>

#include "engine/audio/ClipData.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/core/FileStream.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace eng {

void MixChunkDeleter::operator()(Mix_Chunk* chunk) const {
    // Chunks exist only once the mixer's library is loaded.
    MixerLibrary::Get()->FreeChunk(chunk);
}

namespace {
// A sound file up to this size is read whole at once (every effect); a larger one first only in part.
constexpr size_t kReadWhole = 128 * 1024;
// Enough of a file's end to hold its last Ogg page (at most 65307 bytes).
constexpr size_t kTail = 80 * 1024;
}  // namespace

AudioClip AudioClip::Load(const std::string& resourceName) {
    size_t linesBefore = Log::History().size();
    std::optional<std::string> path = Resources::Resolve(resourceName);
    if (!path) {
        // Resources has already said why when it refused the name; one line per failure is enough.
        if (Log::History().size() == linesBefore)
            Log::Error("Audio clip '" + resourceName + "' not found in the resources folder");
        return {};
    }
    FilePart head = FileStream::ReadPart(*path, 0, kReadWhole);
    if (head.bytes && head.bytes->size() == head.fileSize)
        return FromBytes(resourceName, std::move(*head.bytes));
    // Long music is streamed from its bytes when it plays: its length comes from its first and last
    // bytes, and the rest is read when it first plays through the mixer (never in headless runs).
    if (head.bytes) {
        FilePart tail =
            FileStream::ReadPart(*path, head.fileSize - std::min<uint64_t>(kTail, head.fileSize), kTail);
        std::optional<ClipFormat> format;
        if (tail.bytes && tail.fileSize == head.fileSize)
            format = ReadClipFormat(*head.bytes, *tail.bytes, head.fileSize);
        if (format && format->seconds > kStreamLongerThan) {
            AudioClip clip;
            clip.data_ = std::make_shared<ClipData>();
            clip.data_->name = resourceName;
            clip.data_->format = *format;
            clip.data_->streamed = true;
            clip.data_->pendingFile = *path;
            return clip;
        }
    }
    auto bytes = Resources::LoadBytes(resourceName);
    if (!bytes) return {};
    return FromBytes(resourceName, std::move(*bytes));
}

bool ReadPendingBytes(ClipData& clip) {
    if (clip.pendingFile.empty()) return true;
    FileRead read = FileStream::ReadAll(clip.pendingFile);
    clip.pendingFile.clear();
    if (!read.bytes) {
        clip.decodeFailed = true;
        Log::Error("Audio clip '" + clip.name + "' could not be read (" + read.error + "); it plays silent");
        return false;
    }
    clip.bytes = std::move(*read.bytes);
    return true;
}

AudioClip AudioClip::FromBytes(std::string name, std::vector<uint8_t> bytes) {
    auto format = ReadClipFormat(bytes);
    if (!format) {
        Log::Error("Audio clip '" + name + "' is not a readable WAV or Ogg file");
        return {};
    }
    AudioClip clip;
    clip.data_ = std::make_shared<ClipData>();
    clip.data_->name = std::move(name);
    clip.data_->bytes = std::move(bytes);
    clip.data_->format = *format;
    clip.data_->streamed = format->seconds > kStreamLongerThan;
    return clip;
}

const std::string& AudioClip::name() const {
    static const std::string kNone;
    return data_ ? data_->name : kNone;
}

float AudioClip::duration() const {
    return data_ ? static_cast<float>(data_->format.seconds) : 0.f;
}

bool AudioClip::streamed() const {
    return data_ && data_->streamed;
}

}  // namespace eng
