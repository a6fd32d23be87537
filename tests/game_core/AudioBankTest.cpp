// The audio bank on the null device, which keeps game time: effect pool, repeat guard, playlist, switches.
#include "game/core/AudioBank.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "game/core/ShippedAudio.h"
#include "game/core/ZqEventManager.h"
#include "game/core/ZqEvents.h"
#include "tests/audio/WavBytes.h"
#include "tests/support/EngineTest.h"

namespace {

using eng::AudioClip;
using eng::AudioDevice;

// Gives each test a null audio device and an event bus, which is how the tests reach the bank:
// they trigger events, then read the bank's sources and the device's play history.
class AudioBankTest : public eng::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        AudioDevice::UseNullDevice();
        AddBus();
    }
    void TearDown() override {
        EngineTest::TearDown();
        AudioDevice::UseNullDevice();
    }
    void AddBus() { eng::GameObject::Create("EventManager").AddComponent<ZqEventManager>(); }
    // A fresh engine on the same preference file, as when the game is started again.
    void Restart(const std::string& prefsPath) {
        // The old engine has to be gone before the device is replaced and the new engine is built.
        // The scene list and the bus are then set up again, as the new engine starts without them.
        engine.reset();
        AudioDevice::UseNullDevice();
        eng::EngineSettings settings;
        settings.prefsPath = prefsPath;
        engine = std::make_unique<eng::Engine>(settings);
        UseScenes({{"Test", nullptr}});
        AddBus();
    }
    static AudioClip Song(const std::string& name, double seconds) {
        return AudioClip::FromBytes(name, eng::test::WavBytes(seconds));
    }
    // Authored like a scene does it: values set while the object is inactive, then it comes alive.
    AudioBank& CreateBank(std::vector<AudioClip> songs = {}) {
        auto& object = eng::GameObject::Create("AudioBank");
        // While the object is inactive the component does not come alive, so clips and songs are
        // in place before the bank starts to use them.
        object.SetActive(false);
        auto& bank = object.AddComponent<AudioBank>();
        AssignShippedEffects(bank);
        bank.musicClip = std::move(songs);
        object.SetActive(true);
        return bank;
    }
    static void Play(const char* sound) { ZqEventManager::TriggerEvent(ZqEvents::PlaySound, sound); }
    // Counts plays that were started, whether or not they still sound. Songs are counted as well,
    // so tests that count effects create the bank without music.
    static size_t Plays() { return AudioDevice::History().size(); }

    eng::test::ScratchDir dir;
};

// Catches a shipped file renamed, left out or unreadable.
TEST_F(AudioBankTest, EveryShippedClipLoads) {
    // A bank without a game object is enough here, as only its clip fields are filled and read.
    AudioBank bank;
    AssignShippedAudio(bank);
    EXPECT_EQ(bank.musicClip.size(), 4u);
    for (const AudioClip* clip :
         {&bank.buttonClickSound, &bank.differenceFoundSound, &bank.missTapSound, &bank.tooManyTapsSound,
          &bank.hintAvailableSound, &bank.hintAppearSound, &bank.wellDoneSound})
        EXPECT_TRUE(clip->isValid());
    EXPECT_TRUE(log->Lines().empty());
}

TEST_F(AudioBankTest, EffectsRotateOverFiveSourcesAndTheSixthCutsOffTheFirst) {
    AudioBank& bank = CreateBank();
    const char* order[] = {AudioBank::SoundWellDone,      AudioBank::SoundDiffFound,
                           AudioBank::SoundMissTap,       AudioBank::SoundTooManyTaps,
                           AudioBank::SoundHintAvailable, AudioBank::SoundClick};
    const AudioClip* clips[] = {&bank.wellDoneSound,    &bank.differenceFoundSound, &bank.missTapSound,
                                &bank.tooManyTapsSound, &bank.hintAvailableSound,   &bank.buttonClickSound};
    // The index moves on before each play and wraps after five, so from 0 it gives 1, 2, 3, 4, 0
    // and then 1 again.
    const int expectedSource[] = {1, 2, 3, 4, 0, 1};
    for (int i = 0; i < 6; ++i) {
        Play(order[i]);
        SCOPED_TRACE(order[i]);
        EXPECT_EQ(bank.lastAudioSourceIndex, expectedSource[i]);
        EXPECT_TRUE(bank.audioSources[static_cast<size_t>(expectedSource[i])]->clip() == *clips[i]);
    }
    // All five sources are busy, source 1 with the click that replaced the fanfare.
    for (auto& source : bank.audioSources) EXPECT_TRUE(source->isPlaying());
    // The 3.3 s fanfare was stopped at once by the click that took its source.
    ASSERT_EQ(Plays(), 6u);
    EXPECT_EQ(AudioDevice::History()[0].clip, "audio/effects/well-done");
    EXPECT_FALSE(AudioDevice::History()[0].playing());
    // No frame passes between the six requests and the device keeps game time, so the cut-off
    // fanfare has played for exactly zero seconds.
    EXPECT_EQ(AudioDevice::History()[0].length(), 0.0);
}

TEST_F(AudioBankTest, RepeatGuardHoldsBackOnlyTheLastClipWithinATenthOfASecond) {
    struct Step {
        const char* sound;
        // Frames to run before this request, so the wait since the first one is the sum over the
        // steps.
        int framesBefore;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        size_t plays;
    };
    const char* A = AudioBank::SoundClick;
    const char* B = AudioBank::SoundDiffFound;
    // The guard compares with the last clip only, so in A B A the second A plays. In the last case
    // the request at frame 2 is held back, and the one at frame 3 plays because 0.1 s has passed
    // since the first; had the guard been renewed, only one frame would count and it would be
    // silent.
    const Case cases[] = {
        {"same clip twice in one frame", {{A, 0}, {A, 0}}, 1},
        {"same clip 2 frames later", {{A, 0}, {A, 2}}, 1},
        {"same clip 3 frames (0.1 s) later", {{A, 0}, {A, 3}}, 2},
        {"A B A in one frame", {{A, 0}, {B, 0}, {A, 0}}, 3},
        {"A A B B in one frame", {{A, 0}, {A, 0}, {B, 0}, {B, 0}}, 2},
        {"held-back request does not renew the guard", {{A, 0}, {A, 2}, {A, 1}}, 2},
    };
    AudioBank& bank = CreateBank();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Ten frames are a third of a second, enough for the guard to run out, so a case cannot be
        // held back by the clip that ended the one before.
        Frames(10);
        AudioDevice::ClearHistory();
        for (const Step& s : c.steps) {
            Frames(s.framesBefore);
            Play(s.sound);
        }
        EXPECT_EQ(Plays(), c.plays);
    }
    (void)bank;
}

TEST_F(AudioBankTest, UnknownNamesAndUnloadableClipsAreSilentAndCutNothingOff) {
    AudioBank& bank = CreateBank();
    // An empty clip stands for a file that could not be loaded.
    bank.missTapSound = AudioClip{};
    Play(AudioBank::SoundWellDone);
    Play(AudioBank::SoundMissTap);
    Play("soundclick");
    Play("");
    // The event without a payload must be as harmless as one with an unknown name.
    ZqEventManager::TriggerEvent(ZqEvents::PlaySound);
    EXPECT_EQ(Plays(), 1u);
    // The index still points at the fanfare's source: a request that plays nothing must not
    // advance the rotation, or it would soon cut off sounds that are running.
    EXPECT_EQ(bank.lastAudioSourceIndex, 1);
    EXPECT_TRUE(bank.audioSources[1]->isPlaying());
}

TEST_F(AudioBankTest, SwitchesAreWrittenWithoutFlushAndHoldAfterARestart) {
    const std::string prefs = dir.File("prefs.json");
    // Moves the engine to a preference file inside the scratch directory, so that the second start
    // can read what the first one stored.
    Restart(prefs);
    CreateBank({Song("song-a", 30)});
    Frames(1);
    ZqEventManager::TriggerEvent(ZqEvents::MusicOff);
    ZqEventManager::TriggerEvent(ZqEvents::SoundOff);
    EXPECT_EQ(eng::Prefs::GetInt("music", -1), 0);
    EXPECT_EQ(eng::Prefs::GetInt("sound", -1), 0);
    // The values are set in memory and marked as unsaved, but no file has been written yet.
    EXPECT_TRUE(eng::Prefs::Dirty());
    EXPECT_FALSE(std::filesystem::exists(prefs));

    // The switches must outlive the old engine although nothing had been flushed while it ran.
    Restart(prefs);
    AudioBank& bank = CreateBank({Song("song-a", 30)});
    // A few frames give the playlist the chance to start a song, which it must not take while
    // music is off.
    Frames(5);
    EXPECT_FALSE(bank.IsMusicEnabled());
    EXPECT_FALSE(bank.IsSoundEnabled());
    EXPECT_FALSE(bank.musicAudioSource->isPlaying());
    for (auto& source : bank.audioSources) EXPECT_TRUE(source->mute());
    // Muted effects still run, so the rotation and the guard go on.
    Play(AudioBank::SoundWellDone);
    EXPECT_TRUE(bank.audioSources[1]->isPlaying());

    ZqEventManager::TriggerEvent(ZqEvents::MusicOn);
    ZqEventManager::TriggerEvent(ZqEvents::SoundOn);
    // The song starts within the event itself; no frame runs in between.
    EXPECT_TRUE(bank.musicAudioSource->isPlaying());
    for (auto& source : bank.audioSources) EXPECT_FALSE(source->mute());
}

TEST_F(AudioBankTest, StoredSwitchValuesOtherThanZeroReadAsOn) {
    struct Case {
        const char* what;
        std::optional<int> stored;
        bool on;
    };
    // Only a stored 0 means off. A missing key counts as on, and so does -1.
    const Case cases[] = {
        {"absent", std::nullopt, true}, {"0", 0, false}, {"1", 1, true}, {"5", 5, true}, {"-1", -1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the previous case's values; the absent case relies on this if the order ever
        // changes.
        eng::Prefs::DeleteAll();
        if (c.stored) {
            eng::Prefs::SetInt("music", *c.stored);
            eng::Prefs::SetInt("sound", *c.stored);
        }
        AudioBank bank;
        bank.LoadSettingsData();
        EXPECT_EQ(bank.IsMusicEnabled(), c.on);
        EXPECT_EQ(bank.IsSoundEnabled(), c.on);
    }
}

TEST_F(AudioBankTest, MusicOnWhilePlayingOnlyWritesTheSettings) {
    AudioBank& bank = CreateBank({Song("song-a", 10), Song("song-b", 10)});
    // Runs one second of a ten-second song, so a restart would show up as a changed position.
    Frames(30);
    ASSERT_TRUE(bank.musicAudioSource->isPlaying());
    const std::string song = bank.musicAudioSource->clip().name();
    const float position = bank.musicAudioSource->time();
    const size_t plays = Plays();
    // Taking the default at the start must not write it; the key appears only when a switch event
    // comes.
    EXPECT_FALSE(eng::Prefs::HasKey("music"));

    ZqEventManager::TriggerEvent(ZqEvents::MusicOn);
    EXPECT_EQ(bank.musicAudioSource->clip().name(), song);
    EXPECT_EQ(bank.musicAudioSource->time(), position);
    EXPECT_EQ(Plays(), plays);
    EXPECT_EQ(eng::Prefs::GetInt("music", -1), 1);
    // One event writes both settings, not just the one for music.
    EXPECT_EQ(eng::Prefs::GetInt("sound", -1), 1);
}

TEST_F(AudioBankTest, PlaylistStartsAtARandomSongThenPlaysInOrderWrappingWithoutLooping) {
    std::set<int> firstSongs;
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        eng::Random::Seed(seed);
        // A bank created while another is registered counts as a later copy and destroys itself,
        // so the instance is cleared first.
        AudioBank::Instance.Reset();
        AudioBank& bank = CreateBank({Song("s0", 1), Song("s1", 1), Song("s2", 1)});
        firstSongs.insert(bank.currentSong);
        eng::Destroy(bank.gameObject());
        Frames(1);
    }
    // Eight seeds over three songs must not all give the same start. Which song a seed gives is
    // left open.
    EXPECT_GT(firstSongs.size(), 1u);

    // Cleared before the bank is created, so that the first song is in the history whenever it
    // starts.
    AudioDevice::ClearHistory();
    AudioBank::Instance.Reset();
    AudioBank& bank = CreateBank({Song("s0", 1), Song("s1", 1), Song("s2", 1)});
    const int first = bank.currentSong;
    // Songs of 1 s start at about 0, 1, 2, 3 and 4 s, which makes five plays; the extra half
    // second leaves room for frames lost between songs.
    Seconds(4.5f);
    std::vector<std::string> played;
    for (const auto& r : AudioDevice::History()) {
        played.push_back(r.clip);
        EXPECT_FALSE(r.loop);
    }
    std::vector<std::string> expected;
    // Starting from song 2 this gives s2, s0, s1, s2, s0.
    for (int i = 0; i < 5; ++i) expected.push_back("s" + std::to_string((first + i) % 3));
    EXPECT_EQ(played, expected);
}

TEST_F(AudioBankTest, MusicMuteSilencesWithoutTouchingTheSwitch) {
    AudioBank& bank = CreateBank({Song("song-a", 30)});
    Frames(1);
    // Muting sets the volume to zero and lets the song run on; the player's own setting is neither
    // changed nor stored.
    bank.MusicMute(true);
    EXPECT_EQ(bank.musicAudioSource->volume(), 0.f);
    EXPECT_TRUE(bank.musicAudioSource->isPlaying());
    EXPECT_TRUE(bank.IsMusicEnabled());
    EXPECT_FALSE(eng::Prefs::HasKey("music"));
    // Switched off while the ad plays: back at full volume afterwards, but stopped.
    ZqEventManager::TriggerEvent(ZqEvents::MusicOff);
    bank.MusicMute(false);
    EXPECT_EQ(bank.musicAudioSource->volume(), 1.f);
    // A few frames show that the playlist does not start the music again once the volume is back.
    Frames(3);
    EXPECT_FALSE(bank.musicAudioSource->isPlaying());
}

// A second bank brought by a reloaded scene must neither sound nor break: it goes at the end of the frame.
TEST_F(AudioBankTest, LaterCopyStaysDeafAndDestroysItself) {
    AudioBank& first = CreateBank();
    CreateBank();
    // Both banks exist at this point, as the copy is destroyed only at the end of the frame. A
    // single play proves that the copy does not react to the event.
    Play(AudioBank::SoundWellDone);
    EXPECT_EQ(Plays(), 1u);
    Frames(1);
    EXPECT_EQ(AudioBank::Instance.get(), &first);
    EXPECT_EQ(eng::FindObjectsOfType<AudioBank>().size(), 1u);
    // The copy's departure must not take the first bank's listening with it.
    Play(AudioBank::SoundDiffFound);
    EXPECT_EQ(Plays(), 2u);
}

}  // namespace
