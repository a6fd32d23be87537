#pragma once
// Ends of playback as SDL_mixer reports them, from its audio thread or from the main thread's own halt
// calls. Each channel (and the one music stream) counts its ends; the main thread notes the count when it
// starts a sound, and the sound has ended once the count moves on. No locks: one atomic per counter.
#include <array>
#include <atomic>
#include <cstdint>

namespace eng {

class PlaybackEnds {
  public:
    static constexpr int kChannels = 32;

    // Any thread.
    void ChannelEnded(int channel) {
        if (channel >= 0 && channel < kChannels) channels_[channel].fetch_add(1, std::memory_order_release);
    }
    void StreamEnded() { stream_.fetch_add(1, std::memory_order_release); }

    // Main thread.
    uint32_t channelEnds(int channel) const { return channels_[channel].load(std::memory_order_acquire); }
    uint32_t streamEnds() const { return stream_.load(std::memory_order_acquire); }

  private:
    std::array<std::atomic<uint32_t>, kChannels> channels_{};
    std::atomic<uint32_t> stream_{0};
};

}  // namespace eng
