#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipFormat.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "tests/audio/WavBytes.h"
#include "tests/support/EngineTest.h"

namespace eng::test {
namespace {

TEST(ClipFormat, WavLengthComesFromItsHeaders) {
    struct Case {
        std::vector<uint8_t> bytes;
        double seconds;
        int rate, channels;
    };
    const Case cases[] = {
        {WavBytes(0.5, 8000, 1), 0.5, 8000, 1},
        {WavBytes(1.25, 44100, 2), 1.25, 44100, 2},
        {WavBytes(0.1, 22050, 1, "odd"), 0.1, 22050, 1},  // a padded chunk before the format
    };
    for (const auto& c : cases) {
        auto f = ReadClipFormat(c.bytes);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->container, ClipFormat::Container::Wav);
        EXPECT_NEAR(f->seconds, c.seconds, 1e-4);
        EXPECT_EQ(f->sampleRate, c.rate);
        EXPECT_EQ(f->channels, c.channels);
    }
}

TEST(ClipFormat, CutShortWavCountsWhatItHolds) {
    auto bytes = WavBytes(1.0, 8000, 1);
    bytes.resize(bytes.size() - 8000);  // half the samples gone
    auto f = ReadClipFormat(bytes);
    ASSERT_TRUE(f);
    EXPECT_NEAR(f->seconds, 0.5, 1e-4);
}

TEST(ClipFormat, AnythingElseIsRefused) {
    std::vector<uint8_t> junk(200, 7);
    auto noFormat = WavBytes(0.1);
    noFormat[12] = 'X';  // the "fmt " chunk is no longer one
    std::vector<uint8_t> oggHeaderOnly = {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0};
    oggHeaderOnly.resize(80, 0);
    for (const auto& bytes : {junk, noFormat, oggHeaderOnly, std::vector<uint8_t>{}})
        EXPECT_FALSE(ReadClipFormat(bytes));
}

// Clip loading by name, in a resources folder of its own.
class ClipLoading : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        savedRoot = Resources::Root();
        Resources::SetRoot(dir.path().string());
        auto wav = WavBytes(0.75);
        std::ofstream(dir.File("tone.wav"), std::ios::binary)
            .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
        std::ofstream(dir.File("broken.ogg")) << "not a sound at all";
    }
    void TearDown() override {
        Resources::SetRoot(savedRoot);
        EngineTest::TearDown();
    }
    ScratchDir dir;
    std::string savedRoot;
};

TEST_F(ClipLoading, LoadsByNameWithoutExtension) {
    AudioClip clip = AudioClip::Load("tone");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip.name(), "tone");
    EXPECT_NEAR(clip.duration(), 0.75f, 1e-4);
    EXPECT_FALSE(clip.streamed());
    AudioClip copy = clip;
    EXPECT_TRUE(copy == clip);
    clip.Unload();
    EXPECT_FALSE(clip);
    EXPECT_TRUE(copy);
    EXPECT_TRUE(log->Lines().empty());
}

TEST_F(ClipLoading, EachFailureIsEmptyWithOneLineNamingTheResource) {
    const std::pair<const char*, const char*> cases[] = {
        {"missing", "'missing'"},
        {"broken", "'broken'"},
        {"../outside", "'../outside'"},
    };
    for (auto [name, quoted] : cases) {
        LogCapture lines;
        EXPECT_FALSE(AudioClip::Load(name)) << name;
        ASSERT_EQ(lines.Lines().size(), 1u) << name;
        EXPECT_NE(lines.Lines()[0].text.find(quoted), std::string::npos) << lines.Lines()[0].text;
    }
}

TEST(ShippedClips, MusicStreamsAndEffectsDecodeWhole) {
    Log::SetEcho(false);
    LogCapture lines;
    AudioClip song = AudioClip::Load("audio/music/Nature");
    AudioClip click = AudioClip::Load("audio/effects/click");
    ASSERT_TRUE(song);
    ASSERT_TRUE(click);
    EXPECT_TRUE(song.streamed());
    EXPECT_GT(song.duration(), AudioClip::kStreamLongerThan);
    EXPECT_FALSE(click.streamed());
    EXPECT_GT(click.duration(), 0.f);
    EXPECT_TRUE(lines.Lines().empty());
}

}  // namespace
}  // namespace eng::test
