#include "engine/audio/AudioClip.h"

#include "engine/audio/ClipData.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace eng {

void MixChunkDeleter::operator()(Mix_Chunk* chunk) const {
    // Chunks exist only once the mixer's library is loaded.
    MixerLibrary::Get()->FreeChunk(chunk);
}

AudioClip AudioClip::Load(const std::string& resourceName) {
    size_t linesBefore = Log::History().size();
    auto bytes = Resources::LoadBytes(resourceName);
    if (!bytes) {
        // Resources has already said why when it refused the name; one line per failure is enough.
        if (Log::History().size() == linesBefore)
            Log::Error("Audio clip '" + resourceName + "' not found in the resources folder");
        return {};
    }
    return FromBytes(resourceName, std::move(*bytes));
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
