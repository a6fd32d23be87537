/*
 * Checks how clips get their length and their bytes: ReadClipFormat parses headers,
 * AudioClip::Load finds clips by name, and ReadPendingBytes fetches the bytes of long clips later.
 * The first tests feed byte vectors straight to the parser. The ClipLoading tests point the shared
 * Resources root at a scratch folder and put it back afterwards, since the root outlives the
 * fixture. The last tests load the game's own sounds, so they need the normal root and the real
 * files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipData.h"
#include "engine/audio/ClipFormat.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "tests/audio/WavBytes.h"
#include "tests/support/EngineTest.h"

namespace eng::test {
namespace {

// The cases differ in rate, channels and chunk layout, so a parser that assumed a fixed header
// offset would fail on the last one: "odd" is 3 bytes plus one of padding, which moves the format
// chunk 12 bytes on.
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

// The header still promises 16000 data bytes while 8000 remain, and 8000 / (8000 samples * 2
// bytes) gives 0.5 s. The length must follow the bytes present, not the size the data chunk
// claims.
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
    // Offset 12 follows "RIFF", the 4-byte size and "WAVE", which is where the first chunk's name
    // begins.
    noFormat[12] = 'X';  // the "fmt " chunk is no longer one
    // Starts with the Ogg marker but holds nothing usable after it, so the marker alone must not
    // be enough.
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
        // Taken before the change, so that TearDown can restore it for the tests that load shipped
        // files.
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
    // The copy keeps its own hold on the data: unloading one handle empties that handle alone.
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

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A long sound's bytes are read when it first plays through the mixer; until then only its ends are read,
// which must give the length a whole read gives. Headers that its first part does not hold are read whole.
TEST_F(ClipLoading, ALongClipIsReadWhenItFirstPlays) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool pending;
    };
    // The second file has a 204800-byte chunk before its format, so the first part read does not
    // reach the headers and the bytes are there at once instead of pending.
    const Case cases[] = {
        {"long", WavBytes(12, 8000, 1), true},
        {"late-format", WavBytes(12, 8000, 1, std::string(200 * 1024, 'x')), false},
    };
    for (const auto& c : cases) {
        WriteFile(dir.File(std::string(c.name) + ".wav"), c.bytes);
        AudioClip clip = AudioClip::Load(c.name);
        ASSERT_TRUE(clip) << c.name;
        EXPECT_TRUE(clip.streamed()) << c.name;
        EXPECT_NEAR(clip.duration(), 12.f, 1e-4) << c.name;
        EXPECT_EQ(clip.data()->bytes.empty(), c.pending) << c.name;
        // Returns true whether it read the file now or found the bytes already there.
        EXPECT_TRUE(ReadPendingBytes(*clip.data())) << c.name;
        EXPECT_EQ(clip.data()->bytes, c.bytes) << c.name;
    }
    EXPECT_TRUE(log->Lines().empty());
}

TEST_F(ClipLoading, ALongClipWhoseFileWentPlaysSilentAfterOneLine) {
    WriteFile(dir.File("long.wav"), WavBytes(12, 8000, 1));
    AudioClip clip = AudioClip::Load("long");
    ASSERT_TRUE(clip);
    // The length is known by now but the bytes are still pending, so the loss shows on the first
    // real read.
    std::filesystem::remove(dir.File("long.wav"));
    EXPECT_FALSE(ReadPendingBytes(*clip.data()));
    EXPECT_TRUE(clip.data()->decodeFailed);
    EXPECT_EQ(log->Count("Audio clip 'long' could not be read"), 1);
    EXPECT_TRUE(ReadPendingBytes(*clip.data()));  // nothing pending any more, and no second line
    EXPECT_EQ(log->Lines().size(), 1u);
}

TEST(ShippedClips, MusicLengthsFromTheFilesEndsEqualAWholeRead) {
    Log::SetEcho(false);
    LogCapture lines;
    for (const char* song : {"Albian_Nocturne", "Mountainsketch", "Nature", "Mountain_Idyll"}) {
        std::string name = std::string("audio/music/") + song;
        AudioClip clip = AudioClip::Load(name);
        ASSERT_TRUE(clip) << song;
        // Proves that the load left the bytes pending; had it read the whole file, the comparison
        // below would show nothing.
        EXPECT_FALSE(clip.data()->pendingFile.empty()) << song;
        auto whole = Resources::LoadBytes(name);
        ASSERT_TRUE(whole) << song;
        auto format = ReadClipFormat(*whole);
        ASSERT_TRUE(format) << song;
        EXPECT_EQ(clip.data()->format.seconds, format->seconds) << song;
        EXPECT_EQ(clip.data()->format.sampleRate, format->sampleRate) << song;
        EXPECT_EQ(clip.data()->format.channels, format->channels) << song;
    }
    EXPECT_TRUE(lines.Lines().empty());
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
