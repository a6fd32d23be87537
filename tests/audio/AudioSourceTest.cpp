/*
 * Checks when AudioSource starts, stops and restarts sounds, read back from the play records that
 * AudioDevice keeps. The null device moves with game time, so Frames(n) moves it by n/30 s and
 * lengths can be foretold. A test makes a source, gives it a clip of known length, runs frames,
 * and then looks at isPlaying() and History(). The device keeps the history, not the source, so a
 * record can still be read after its source is gone.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "tests/audio/WavBytes.h"
#include "tests/support/EngineTest.h"

namespace eng::test {
namespace {

// Sources on the null device, which keeps game time: the way headless runs and tests hear sound.
class NullDeviceTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        AudioDevice::UseNullDevice();
    }
    void TearDown() override {
        EngineTest::TearDown();
        AudioDevice::UseNullDevice();
    }
    static AudioClip Clip(const std::string& name, double seconds) {
        return AudioClip::FromBytes(name, WavBytes(seconds));
    }
    // The component is already enabled when the clip arrives, so nothing starts by itself here and
    // the tests call Play().
    AudioSource& Source(const std::string& objectName, AudioClip clip = {}) {
        auto& s = GameObject::Create(objectName).AddComponent<AudioSource>();
        s.SetClip(std::move(clip));
        return s;
    }
};

TEST_F(NullDeviceTest, OneShotPlaysForItsClipsLengthInGameTime) {
    auto& source = Source("Fx", Clip("beep", 0.5));
    source.Play();
    // 0.5 s is 15 frames: after 14 the source is at 14/30 s, and the 15th ends it and sets its
    // time back to 0.
    Frames(14);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 14 / 30.f, 1e-4);
    Frames(1);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.f);
    ASSERT_EQ(AudioDevice::History().size(), 1u);
    const PlayRecord& r = AudioDevice::History()[0];
    EXPECT_EQ(r.clip, "beep");
    EXPECT_EQ(r.source, "/Fx");
    EXPECT_EQ(r.start, 0);
    EXPECT_NEAR(r.length(), 0.5, 1e-9);
}

TEST_F(NullDeviceTest, LoopPlaysUntilStoppedAndWrapsItsTime) {
    auto& source = Source("Music", Clip("song", 0.4));
    source.SetLoop(true);
    source.Play();
    // 30 frames are 1.0 s, two full rounds of 0.4 s and 0.2 s into the third; the record's length
    // counts the whole 1.0 s.
    Frames(30);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.2f, 1e-4);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_NEAR(AudioDevice::History().back().length(), 1.0, 1e-6);
    EXPECT_TRUE(AudioDevice::History().back().loop);
}

TEST_F(NullDeviceTest, PlayAgainCutsOffTheSoundAndStartsOver) {
    auto& source = Source("Fx", Clip("a", 1));
    source.Play();
    Frames(6);
    // Closes the first record at 6 frames, 0.2 s, and opens a second one at that same time.
    source.Play();
    Frames(3);
    source.SetClip(Clip("b", 1));  // a new clip stops the old one
    EXPECT_FALSE(source.isPlaying());
    auto& h = AudioDevice::History();
    ASSERT_EQ(h.size(), 2u);
    EXPECT_NEAR(h[0].length(), 0.2, 1e-6);
    EXPECT_NEAR(h[1].start, 0.2, 1e-6);
    EXPECT_NEAR(h[1].length(), 0.1, 1e-6);
}

TEST_F(NullDeviceTest, MutedOrSilentSourceStillKeepsTime) {
    auto& source = Source("Fx", Clip("beep", 0.2));
    source.SetMute(true);
    // Values above 1 are clamped to 1.
    source.SetVolume(3);
    EXPECT_EQ(source.volume(), 1.f);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    Frames(6);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(NullDeviceTest, PlayOnAwakeStartsWhenEnabledAndDisablingStops) {
    auto& holder = GameObject::Create("Holder");
    // The object is inactive while the clip is set, so activation finds a clip to play.
    // playOnAwake is not set here, so it must be on by default.
    holder.SetActive(false);
    auto& source = holder.AddComponent<AudioSource>();
    source.SetClip(Clip("jingle", 5));
    EXPECT_FALSE(source.isPlaying());
    holder.SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    Frames(3);
    source.SetEnabled(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_NEAR(AudioDevice::History().back().length(), 0.1, 1e-6);
}

TEST_F(NullDeviceTest, CopyTakesSettingsAndPlaysOnItsOwn) {
    auto& original = Source("Original", Clip("loop", 2));
    original.playOnAwake = true;
    original.SetVolume(0.5f);
    original.SetLoop(true);
    auto& copyObject = GameObject::Instantiate(original.gameObject());
    auto* copy = copyObject.GetComponent<AudioSource>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->volume(), 0.5f);
    EXPECT_TRUE(copy->loop());
    EXPECT_TRUE(copy->isPlaying());      // it played on creation
    EXPECT_FALSE(original.isPlaying());  // the original never was
}

TEST_F(NullDeviceTest, DestroyedSourceStopsAtTheEndOfTheFrame) {
    auto& source = Source("Fx", Clip("long", 10));
    source.Play();
    Frames(2);
    Destroy(source.gameObject());
    // The destruction takes effect at the end of this third frame, so the end is 3/30 = 0.1 s. The
    // source reference is dead from here on, so the record is read instead.
    Frames(1);
    ASSERT_EQ(AudioDevice::History().size(), 1u);
    EXPECT_FALSE(AudioDevice::History()[0].playing());
    EXPECT_NEAR(AudioDevice::History()[0].end, 0.1, 1e-6);
}

TEST_F(NullDeviceTest, DisabledSourceRefusesToPlayWithALine) {
    auto& source = Source("Fx", Clip("beep", 1));
    source.gameObject().SetActive(false);
    // The refusal is logged with the object's path, and no record is opened.
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(log->Count("/Fx"), 1);
    EXPECT_TRUE(AudioDevice::History().empty());
}

TEST_F(NullDeviceTest, SourceWithoutClipPlaysNothing) {
    auto& source = Source("Fx");
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(AudioDevice::History().empty());
}

// A playlist in the way the game runs its music: the next song starts in the frame the last one ends.
struct Playlist : Component {
    ENG_COMPONENT(Playlist)
    std::vector<AudioClip> songs;
    // Counts up without limit; the modulo wraps it, so songs must not be empty.
    size_t next = 0;
    void Update() override {
        auto* source = gameObject().GetComponent<AudioSource>();
        if (source->isPlaying()) return;
        source->SetClip(songs[next++ % songs.size()]);
        source->Play();
    }
};

TEST_F(NullDeviceTest, SongsFollowOneAnotherOnTheFrameEachEnds) {
    auto& music = GameObject::Create("Music");
    music.AddComponent<AudioSource>();
    music.AddComponent<Playlist>().songs = {Clip("one", 0.5), Clip("two", 0.3)};
    // The first Update runs at 1/30 s. "one" takes 15 frames to 16/30, "two" takes 9 to 25/30,
    // then "one" starts again, which gives three records in 30 frames. For there to be no gap, the
    // device must end a sound before Update runs in that frame.
    Frames(30);
    auto& h = AudioDevice::History();
    ASSERT_EQ(h.size(), 3u);
    EXPECT_EQ(h[0].clip, "one");
    EXPECT_EQ(h[1].clip, "two");
    EXPECT_EQ(h[2].clip, "one");
    EXPECT_NEAR(h[0].start, 1 / 30.0, 1e-6);
    EXPECT_NEAR(h[1].start, h[0].end, 1e-6);
    EXPECT_NEAR(h[2].start - h[1].start, 0.3, 1e-6);
}

}  // namespace
}  // namespace eng::test
