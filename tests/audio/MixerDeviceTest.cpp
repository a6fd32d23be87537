/*
 * Runs AudioSource through the real SDL_mixer device and checks what changes at once when sounds
 * start, stop or replace each other. Each test begins on the null device and calls
 * AudioDevice::Open() itself, after the driver variable is set. One test compares the lengths read
 * from headers with what SDL_mixer decodes, and one makes opening fail to see the silent mode that
 * keeps game time.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Resources.h"
#include "tests/audio/WavBytes.h"
#include "tests/support/EngineTest.h"

namespace eng::test {
namespace {

// The real SDL_mixer path on SDL's dummy audio driver. Sound runs on the wall clock there, so these tests
// only look at what happens at once (start, stop, take-over), never at a sound running out.
class MixerDeviceTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        AudioDevice::UseNullDevice();
        // SDL reads this when its audio starts, so it has to be in place before Open().
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override {
        EngineTest::TearDown();
        AudioDevice::UseNullDevice();
    }
    AudioSource& Source(const std::string& name, AudioClip clip) {
        auto& s = GameObject::Create(name).AddComponent<AudioSource>();
        s.SetClip(std::move(clip));
        return s;
    }
};

TEST_F(MixerDeviceTest, PlayStopAndPlayAgainOnTheSameChannel) {
    ASSERT_TRUE(AudioDevice::Open());
    EXPECT_EQ(AudioDevice::mode(), AudioDevice::Mode::Mixer);
    // 30 s is far longer than the test takes, so the sound cannot run out on the wall clock.
    auto& source = Source("Fx", AudioClip::FromBytes("tone", WavBytes(30)));
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    // The halt above reported an end for the channel; it must not end the sound started after it.
    source.Play();
    source.SetVolume(0.3f);
    source.SetMute(true);
    EXPECT_TRUE(source.isPlaying());
    // Gives a late end report two frames in which to be handled.
    Frames(2);
    EXPECT_TRUE(source.isPlaying());
    AudioDevice::Close();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FALSE(AudioDevice::History().back().playing());
}

TEST_F(MixerDeviceTest, ANewStreamTakesTheMusicTrackOver) {
    ASSERT_TRUE(AudioDevice::Open());
    auto& first = Source("Music1", AudioClip::Load("audio/music/Nature"));
    auto& second = Source("Music2", AudioClip::Load("audio/music/Mountain_Idyll"));
    ASSERT_TRUE(first.clip().streamed());
    first.Play();
    EXPECT_TRUE(first.isPlaying());
    // SDL_mixer plays one music stream at a time, so this start must also end the first source's
    // playing; otherwise both would claim the track.
    second.Play();
    EXPECT_FALSE(first.isPlaying());
    EXPECT_TRUE(second.isPlaying());
    second.Stop();
    EXPECT_FALSE(second.isPlaying());
}

TEST_F(MixerDeviceTest, ShippedOggLengthsMatchTheirDecodedLength) {
    ASSERT_TRUE(AudioDevice::Open());
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
    for (const char* name :
         {"click", "found", "hint-appear", "hint-available", "miss", "too-many-taps", "well-done"}) {
        std::string resource = std::string("audio/effects/") + name;
        AudioClip clip = AudioClip::Load(resource);
        ASSERT_TRUE(clip) << name;
        auto bytes = Resources::LoadBytes(resource);
        Mix_Chunk* chunk =
            Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
        ASSERT_NE(chunk, nullptr) << name;
        // alen counts bytes in the device's format, not the file's, so it is divided by the opened
        // rate, channels and sample size: at 44100 Hz, 16-bit stereo, 176400 bytes are 1 s.
        double decoded =
            static_cast<double>(chunk->alen) / (rate * channels * (SDL_AUDIO_BITSIZE(format) / 8));
        Mix_FreeChunk(chunk);
        EXPECT_NEAR(clip.duration(), decoded, 0.01) << name;
    }
}

TEST_F(MixerDeviceTest, WithoutADeviceTheGameRunsSilentButKeepsTime) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(AudioDevice::Open());
    EXPECT_FALSE(AudioDevice::Open());  // tried once: no second line
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(AudioDevice::mode(), AudioDevice::Mode::Silent);
    EXPECT_EQ(log->Count("cannot open the audio device"), 1);
    auto& source = Source("Fx", AudioClip::FromBytes("beep", WavBytes(0.2)));
    source.Play();
    // 0.2 s is 6 frames: still playing after 5, over after the 6th.
    Frames(5);
    EXPECT_TRUE(source.isPlaying());
    Frames(1);
    EXPECT_FALSE(source.isPlaying());
}

}  // namespace
}  // namespace eng::test
