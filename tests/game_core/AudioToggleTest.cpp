// The menu's music and sound switches: the first frame takes the bank's setting without a click sound.
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Prefs.h"
#include "game/core/AudioBank.h"
#include "game/core/MusicToggle.h"
#include "game/core/ShippedAudio.h"
#include "game/core/SoundToggle.h"
#include "game/core/ZqEventManager.h"
#include "game/core/ZqEvents.h"
#include "tests/audio/WavBytes.h"
#include "tests/ui/UiTest.h"

namespace {

using eng::AudioDevice;

// Records the events the switches raise, in the order they come, next to a real bank that reacts
// to the same events.
class AudioToggleTest : public eng::test::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        AudioDevice::UseNullDevice();
        eng::GameObject::Create("EventManager").AddComponent<ZqEventManager>();
        for (const char* name : {ZqEvents::PlaySound, ZqEvents::MusicOn, ZqEvents::MusicOff,
                                 ZqEvents::SoundOn, ZqEvents::SoundOff}) {
            std::string event = name;
            ZqEventManager::StartListening(
                event, ZqStringListener::Make(this, name, [this, event](const std::string& payload) {
                    // For a sound request the name of the sound is kept, for the other events the
                    // event itself, so one list shows both the click and the switching in order.
                    raised.push_back(event == ZqEvents::PlaySound ? payload : event);
                }));
        }
        canvas = &MakeCanvas("Canvas");
    }
    void TearDown() override {
        UiTest::TearDown();
        AudioDevice::UseNullDevice();
    }
    AudioBank& CreateBank() {
        auto& object = eng::GameObject::Create("AudioBank");
        // The bank stays inactive until its effects and its song are set. One song of 30 s is long
        // enough to be still playing at each check.
        object.SetActive(false);
        auto& bank = object.AddComponent<AudioBank>();
        AssignShippedEffects(bank);
        bank.musicClip = {eng::AudioClip::FromBytes("song", eng::test::WavBytes(30))};
        object.SetActive(true);
        return bank;
    }
    // The switch as a scene authors it: a toggle, its highlight image as a child, and the component.
    template <class T>
    T& CreateSwitch(const std::string& name) {
        eng::GameObject& object = MakeElement(*canvas, name, {.size = {120, 120}});
        // Inactive while it is put together, so the component finds its toggle and highlight in
        // place when it comes alive.
        object.SetActive(false);
        auto& toggle = object.AddComponent<eng::Toggle>();
        auto& highlight = MakeGraphic<eng::UiImage>(object, "Highlight");
        auto& control = object.AddComponent<T>();
        control.toggle = &toggle;
        control.highlightImage = &highlight;
        object.SetActive(true);
        return control;
    }
    // The highlight marks the off state: it is hidden while the switch is on.
    static bool HighlightShown(const AudioSwitchToggle& s) {
        return s.highlightImage->gameObject().activeSelf();
    }

    eng::GameObject* canvas = nullptr;
    std::vector<std::string> raised;
};

TEST_F(AudioToggleTest, FirstFrameTakesTheSettingWithoutAClickThenClicksSound) {
    AudioBank& bank = CreateBank();
    MusicToggle& music = CreateSwitch<MusicToggle>("Music");
    Frames(1);
    EXPECT_TRUE(music.toggle->isOn());
    EXPECT_FALSE(HighlightShown(music));
    // Taking the setting re-applied it: no click, and the bank only wrote it.
    EXPECT_EQ(raised, std::vector<std::string>{ZqEvents::MusicOn});
    EXPECT_TRUE(bank.musicAudioSource->isPlaying());
    EXPECT_EQ(eng::Prefs::GetInt("music", -1), 1);

    // Forgets the events of the first frame, so the list below holds only what the change by hand
    // raises.
    raised.clear();
    music.toggle->SetIsOn(false);
    // The click is requested before the music is switched off, and both happen inside the call, as
    // no frame runs here.
    EXPECT_EQ(raised, (std::vector<std::string>{AudioBank::SoundClick, ZqEvents::MusicOff}));
    EXPECT_TRUE(HighlightShown(music));
    EXPECT_FALSE(bank.IsMusicEnabled());
    EXPECT_FALSE(bank.musicAudioSource->isPlaying());
}

TEST_F(AudioToggleTest, SwitchesShowTheStoredSetting) {
    struct Case {
        const char* what;
        int music, sound;
    };
    // The last case stores 5 for sound, which has to show as on because only 0 means off.
    const Case cases[] = {
        {"both on", 1, 1}, {"music off", 0, 1}, {"sound off", 1, 0}, {"sound stored as 5", 0, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The settings are stored before the bank is created, since it takes them when it comes
        // alive.
        eng::Prefs::SetInt("music", c.music);
        eng::Prefs::SetInt("sound", c.sound);
        // Without this the new bank would find the previous one registered and destroy itself as a
        // copy.
        AudioBank::Instance.Reset();
        AudioBank& bank = CreateBank();
        MusicToggle& music = CreateSwitch<MusicToggle>("Music");
        SoundToggle& sound = CreateSwitch<SoundToggle>("Sound");
        // Only the events of the first frame matter here, so whatever creation raised is dropped.
        raised.clear();
        Frames(1);
        EXPECT_EQ(music.toggle->isOn(), c.music != 0);
        EXPECT_EQ(HighlightShown(music), c.music == 0);
        EXPECT_EQ(sound.toggle->isOn(), c.sound != 0);
        EXPECT_EQ(HighlightShown(sound), c.sound == 0);
        EXPECT_EQ(bank.musicAudioSource->isPlaying(), c.music != 0);
        // Showing a stored setting changes the toggle without a tap from the player, so no click
        // may be requested in any of the cases.
        for (const std::string& r : raised) EXPECT_NE(r, AudioBank::SoundClick);
        // Bank and switches are all destroyed, and a frame lets them go, so that old switches do
        // not react in the next case.
        for (auto* o : {&bank.gameObject(), &music.gameObject(), &sound.gameObject()}) eng::Destroy(*o);
        Frames(1);
    }
}

// With no bank to ask, the first frame sets both switches to off with the highlight shown, though
// a missing stored value would count as on in a bank.
TEST_F(AudioToggleTest, WithoutABankBothSwitchesShowOff) {
    MusicToggle& music = CreateSwitch<MusicToggle>("Music");
    SoundToggle& sound = CreateSwitch<SoundToggle>("Sound");
    Frames(1);
    EXPECT_FALSE(music.toggle->isOn());
    EXPECT_TRUE(HighlightShown(music));
    EXPECT_FALSE(sound.toggle->isOn());
    EXPECT_TRUE(HighlightShown(sound));
    sound.toggle->SetIsOn(true);
    // The switch raises its events whether or not a bank is there to hear them.
    EXPECT_EQ(raised, (std::vector<std::string>{AudioBank::SoundClick, ZqEvents::SoundOn}));
    // The highlight follows the toggle itself, so it hides even without a bank to confirm the
    // change.
    EXPECT_FALSE(HighlightShown(sound));
}

}  // namespace
