// A window opens sound output; without SDL_mixer's library on the machine the game still starts and
// plays, silent, keeping game time for its sounds, after one line that names what is missing.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "tests/audio/WavBytes.h"

namespace eng {
namespace {

class WindowSoundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        log = std::make_unique<LogCapture>();
        // A window on SDL's dummy drivers: no display and no sound card needed.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override {
        engine.reset();
        platform.reset();
        MixerLibrary::UseFileName("");
        AudioDevice::UseNullDevice();
    }
    // A window with one scene whose source plays a clip of `seconds`, run for `frames` frames.
    AudioSource& StartWithSound(double seconds) {
        platform = Platform::Create({.width = 160, .height = 90, .fixedStep = 1.f / 30.f});
        EXPECT_TRUE(platform);
        engine = std::make_unique<Engine>();
        SceneManager::SetBuildList({{"Sound", nullptr}});
        SceneManager::LoadScene(0);
        engine->RunFrame(1.f / 30.f);
        auto& source = GameObject::Create("Fx").AddComponent<AudioSource>();
        source.SetClip(AudioClip::FromBytes("tone", test::WavBytes(seconds)));
        source.Play();
        return source;
    }

    std::unique_ptr<LogCapture> log;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<Engine> engine;
};

TEST_F(WindowSoundTest, AWindowSoundsThroughTheMixerItLoads) {
    AudioSource& source = StartWithSound(3);
    EXPECT_EQ(AudioDevice::mode(), AudioDevice::Mode::Mixer);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(log->Count("cannot open the audio device"), 0);
}

TEST_F(WindowSoundTest, WithoutTheMixerLibraryTheGameRunsSilentAfterOneLine) {
    MixerLibrary::UseFileName("libSDL2_mixer-not-installed.so.0");
    AudioSource& source = StartWithSound(0.2);
    EXPECT_EQ(AudioDevice::mode(), AudioDevice::Mode::Silent);
    EXPECT_EQ(log->Count("cannot open the audio device"), 1);
    EXPECT_EQ(log->Count("libSDL2_mixer-not-installed.so.0"), 1);
    // The sound keeps game time: it plays for its length, then ends, and frames go on.
    EXPECT_TRUE(source.isPlaying());
    engine->RunFrames(5, 1.f / 30.f);
    EXPECT_TRUE(source.isPlaying());
    engine->RunFrames(2, 1.f / 30.f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FALSE(AudioDevice::Open());
    EXPECT_EQ(log->Count("cannot open the audio device"), 1);
}

}  // namespace
}  // namespace eng
