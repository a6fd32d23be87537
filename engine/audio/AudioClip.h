#pragma once
// A sound loaded by resource name ("audio/effects/click"): WAV or Ogg (Vorbis, Opus). Copies share one
// loaded sound. A clip that cannot be loaded is empty, and its failure is one log line naming it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct ClipData;

class AudioClip {
  public:
    // Longer clips stream while they play instead of being decoded whole into memory.
    static constexpr float kStreamLongerThan = 10.f;

    AudioClip() = default;
    static AudioClip Load(const std::string& resourceName);
    // A clip from bytes already in memory; name is what logs and the play history call it.
    static AudioClip FromBytes(std::string name, std::vector<uint8_t> bytes);
    // Lets go of this handle's share of the sound.
    void Unload() { data_.reset(); }

    bool isValid() const { return data_ != nullptr; }
    explicit operator bool() const { return isValid(); }
    // The resource name, empty for an empty clip.
    const std::string& name() const;
    // Length in seconds, 0 for an empty clip.
    float duration() const;
    bool streamed() const;
    // Same loaded sound.
    bool operator==(const AudioClip& o) const { return data_ == o.data_; }

    const std::shared_ptr<ClipData>& data() const { return data_; }

  private:
    std::shared_ptr<ClipData> data_;
};

}  // namespace eng
