// Scripts run against a headless platform and engine: commands start in the frames they should, pointer
// commands travel through SDL's event queue to the input listeners, and failures end the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/gfx/Image.h"
#include "engine/platform/AutomationCommands.h"
#include "engine/platform/AutomationRunner.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineTest.h"

namespace eng {
namespace {

// One run of the mark command: the text after the command and the frame in which its step ticked.
struct Mark {
    std::string name;
    long frame;
};
// Kept outside the fixture because the step is made by a lambda without captures and cannot reach
// fixture members. SetUp clears it for each test.
std::vector<Mark> marks;

// A pointer sample with the frame count at the moment the listener received it, so tests can check
// timing as well as position.
struct Sample {
    PointerSample pointer;
    long frame;
};

// Records which keys the game saw released, and in which frame.
struct KeyWatcher : Component {
    ENG_COMPONENT(KeyWatcher)
    std::vector<std::pair<Key, long>> seen;
    // Polls once per frame, so a key that stayed released for two frames would be recorded twice
    // and break the exact counts in the key test.
    void Update() override {
        for (Key k : {Key::Escape, Key::C})
            if (Input::GetKeyUp(k)) seen.emplace_back(k, Time::frameCount());
    }
};

// Fails after running for three frames, as an asynchronous game command might.
struct SlowFailStep : AutomationStep {
    int ticks = 0;
    StepResult Tick() override {
        // The counter rises before the comparison: ticks 1 and 2 report running and tick 3 fails.
        return ++ticks < 3 ? StepResult::Running() : StepResult::Fail("slowfail: gave up");
    }
};

// Gives each test a headless 200 by 100 platform, an engine with one scene and a log capture.
// Tests pass script text to Run, which steps the frames by hand, then read what was left in marks,
// samples and log.
class AutomationRunTest : public ::testing::Test {
  protected:
    static constexpr int kWidth = 200, kHeight = 100;

    void SetUp() override {
        Log::SetEcho(false);
        // Made before the platform and engine and dropped after them, so lines logged while they
        // start or shut down are inside the capture.
        log = std::make_unique<LogCapture>();
        platform = Platform::Create({.headless = true, .width = kWidth, .height = kHeight});
        ASSERT_TRUE(platform);
        engine = std::make_unique<Engine>();
        // The scene needs no builder; it is loaded so that an active scene named Test exists for
        // expect-scene and for the objects the tests create.
        SceneManager::SetBuildList({{"Test", nullptr}});
        SceneManager::LoadScene(0);
        marks.clear();
        // The callback holds the fixture's this pointer, so TearDown must remove it before the
        // fixture is destroyed.
        listener = Platform::AddInputListener([this](const PlatformEvent& e) {
            if (auto* p = std::get_if<PointerSample>(&e)) samples.push_back({*p, Time::frameCount()});
        });
        // The step is created while the script is parsed, but the frame is read in Tick. A mark
        // therefore tells when the command ran, not when it was read.
        AutomationCommands::Register("mark", [](const ScriptLine& line, std::string&) {
            struct MarkStep : AutomationStep {
                std::string name;
                StepResult Tick() override {
                    marks.push_back({name, Time::frameCount()});
                    return StepResult::Done();
                }
            };
            auto step = std::make_unique<MarkStep>();
            step->name = line.rest;
            // The explicit base type fixes the lambda's return type as a pointer to AutomationStep
            // instead of one to the local MarkStep.
            return std::unique_ptr<AutomationStep>(std::move(step));
        });
        AutomationCommands::Register("slowfail", [](const ScriptLine&, std::string&) {
            return std::unique_ptr<AutomationStep>(std::make_unique<SlowFailStep>());
        });
    }

    void TearDown() override {
        // Undoes SetUp from the outside in: first the listener and commands, then the engine, then
        // the platform it was created after, and the log last.
        Platform::RemoveInputListener(listener);
        AutomationCommands::Unregister("mark");
        AutomationCommands::Unregister("slowfail");
        engine.reset();
        platform.reset();
        log.reset();
    }

    // Runs the script to its end (or the frame limit) and returns its exit status.
    int Run(const std::string& text, int quitAfterFrames = 100000) {
        ScriptParse parse = ParseScript(text);
        // EXPECT is used because gtest's ASSERT macros return without a value, which a function
        // returning int does not allow.
        EXPECT_TRUE(parse.ok()) << parse.error;
        // The runner is never handed to the engine: constructing it is enough for RunFrame to
        // drive its steps. It has to stay alive for the whole loop.
        AutomationRunner runner(std::move(parse));
        for (int i = 0; i < quitAfterFrames && !Application::QuitRequested(); ++i)
            engine->RunFrame(Platform::kHeadlessStep);
        // When the loop stopped at the frame limit, this makes it look like a game that quit by
        // itself. GameEnded must come before exitCode is read, because a script that is still
        // unfinished at that point turns into status 1.
        Application::Quit();
        runner.GameEnded();
        return runner.exitCode();
    }

    // Returns the frame of the first mark with that name, or -1 if it never ran. Frames seen by
    // scripts start at 1, so -1 cannot be mistaken for one.
    long MarkFrame(const std::string& name) const {
        for (const Mark& m : marks)
            if (m.name == name) return m.frame;
        return -1;
    }

    // Picks out one pointer's samples in the order they arrived, so that two fingers mixed in one
    // stream can be checked separately.
    std::vector<Sample> Of(int id) const {
        std::vector<Sample> out;
        for (const Sample& s : samples)
            if (s.pointer.id == id) out.push_back(s);
        return out;
    }

    std::unique_ptr<LogCapture> log;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<Engine> engine;
    // Run does not clear this, so the samples of a second Run in the same test are added after
    // those of the first.
    std::vector<Sample> samples;
    int listener = 0;
};

TEST_F(AutomationRunTest, CommandsStartInTheFrameTheirWaitEnds) {
    // Frame by frame: a runs in frame 1, the one-second wait takes 30 frames and b runs in 31, and
    // three more frames bring c to 34. Zero-length waits use up no frame, so d shares frame 34
    // with c.
    EXPECT_EQ(Run("mark a\nwait 1\nmark b\nframes 3\nmark c\nwait 0\nframes 0\nmark d"), 0);
    EXPECT_EQ(MarkFrame("a"), 1);
    EXPECT_EQ(MarkFrame("b"), 31);  // thirty frames of 1/30 s passed
    EXPECT_EQ(MarkFrame("c"), 34);
    EXPECT_EQ(MarkFrame("d"), 34);
    // The game quits at the end of the script, in the frame of its last command.
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_EQ(Time::frameCount(), 34);
}

TEST_F(AutomationRunTest, TapPressesAndReleasesOneFingerThroughTheEventQueue) {
    EXPECT_EQ(Run("tap 0.25 0.2\nmark after"), 0);
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_EQ(samples[0].pointer.phase, PointerPhase::Down);
    EXPECT_EQ(samples[0].pointer.id, 0);
    EXPECT_EQ(samples[0].frame, 1);
    EXPECT_FLOAT_EQ(samples[0].pointer.position.x, 50);
    EXPECT_FLOAT_EQ(samples[0].pointer.position.y, 80);  // 0.2 from the top of 100 pixels
    EXPECT_EQ(samples[1].pointer.phase, PointerPhase::Up);
    EXPECT_EQ(samples[1].frame, 2);
    // The next command waits for the frame after the release, so its effects are visible.
    EXPECT_EQ(MarkFrame("after"), 3);
}

TEST_F(AutomationRunTest, TapObjectTapsTheCentreOfTheElementWhereverItIs) {
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<CanvasScaler>();
    GameObject& button = GameObject::Create("Button", &canvas);
    auto& rect = button.AddComponent<RectTransform>();
    // Both anchors are the same point, so the rectangle keeps its 40 by 20 size around a quarter
    // of the width and three quarters of the height. Anchors and samples both count y upwards, so
    // the tap is expected at (50, 75) with no flip.
    rect.SetAnchors({0.25f, 0.75f}, {0.25f, 0.75f});
    rect.SetSizeDelta({40, 20});
    GameObject::Create("Plain", &canvas);

    EXPECT_EQ(Run("tap-object /Canvas/Button"), 0);
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_NEAR(samples[0].pointer.position.x, 0.25f * kWidth, 1e-3);
    EXPECT_NEAR(samples[0].pointer.position.y, 0.75f * kHeight, 1e-3);

    // Clears the quit request left by the first Run; otherwise the loop of the second would end
    // before its first frame.
    Application::Reset();
    EXPECT_EQ(Run("tap-object /Canvas/Plain"), 1);
    EXPECT_TRUE(log->Has(LogLevel::Error, "line 1: tap-object: /Canvas/Plain is not a UI element"));
}

TEST_F(AutomationRunTest, TapObjectByBareNameNeedsExactlyOneActiveUiObjectOfThatName) {
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<CanvasScaler>();
    auto button = [&](GameObject& parent, const char* name, Vec2 anchor) -> GameObject& {
        GameObject& o = GameObject::Create(name, &parent);
        auto& rect = o.AddComponent<RectTransform>();
        rect.SetAnchors(anchor, anchor);
        rect.SetSizeDelta({40, 20});
        return o;
    };
    button(canvas, "Accept", {0.25f, 0.75f});
    GameObject& panel = button(canvas, "Panel", {0.5f, 0.5f});
    // Sits at another place than the first Accept, so a tap on the wrong one would show in the
    // coordinates.
    GameObject& hidden = button(panel, "Accept", {0.9f, 0.9f});
    hidden.SetActive(false);
    GameObject::Create("Accept");  // no rectangle: not a UI object

    EXPECT_EQ(Run("tap-object Accept"), 0);
    ASSERT_FALSE(samples.empty());
    EXPECT_NEAR(samples[0].pointer.position.x, 0.25f * kWidth, 1e-3);
    EXPECT_NEAR(samples[0].pointer.position.y, 0.75f * kHeight, 1e-3);

    struct Case {
        bool secondActive;
        const char* name;
        const char* error;
    };
    // Activating the hidden button makes two matches, not three, because the Accept without a
    // rectangle still does not count. A name with no match gets the same message with a count of
    // 0.
    const Case failures[] = {
        {true, "Accept", "line 1: tap-object: 2 active UI objects named Accept (expected exactly one)"},
        {false, "Nothing", "line 1: tap-object: 0 active UI objects named Nothing (expected exactly one)"},
    };
    for (const Case& c : failures) {
        Application::Reset();
        hidden.SetActive(c.secondActive);
        EXPECT_EQ(Run(std::string("tap-object ") + c.name), 1);
        EXPECT_TRUE(log->Has(LogLevel::Error, c.error)) << c.name;
    }
}

TEST_F(AutomationRunTest, DragMovesOneFingerEveryFrameToItsEnd) {
    // At 1/30 s per frame, 0.1 s makes three moves. The finger goes down in frame 1 at the top
    // left, which is y 100 in upward pixels, and moves in frames 2 to 4.
    EXPECT_EQ(Run("drag 0 0 1 1 0.1"), 0);
    std::vector<Sample> s = Of(0);
    ASSERT_EQ(s.size(), 5u);  // down, three moves of 1/30 s, up
    EXPECT_EQ(s.front().pointer.phase, PointerPhase::Down);
    EXPECT_FLOAT_EQ(s.front().pointer.position.y, kHeight);
    // Skips the first and last samples, which are the press and the release, and so covers moves 1
    // to 3. Move i falls in frame i + 1.
    for (size_t i = 1; i + 1 < s.size(); ++i) {
        EXPECT_EQ(s[i].pointer.phase, PointerPhase::Move);
        EXPECT_EQ(s[i].frame, static_cast<long>(i) + 1);
        EXPECT_GT(s[i].pointer.position.x, s[i - 1].pointer.position.x);
    }
    // The last move already stands at the end point, so the release does not have to jump there.
    EXPECT_FLOAT_EQ(s[3].pointer.position.x, kWidth);
    EXPECT_EQ(s.back().pointer.phase, PointerPhase::Up);
    EXPECT_FLOAT_EQ(s.back().pointer.position.x, kWidth);
    EXPECT_FLOAT_EQ(s.back().pointer.position.y, 0);
}

TEST_F(AutomationRunTest, PinchSpreadsTwoFingersAboutTheCentre) {
    // The gap between the fingers is a fraction of the width: it grows from 0.2 x 200 = 40 pixels
    // to 0.6 x 200 = 120. Around the centre at x 100 that takes finger 0 from 80 to 40 and finger
    // 1 from 120 to 160, both at y 50.
    EXPECT_EQ(Run("pinch 0.5 0.5 0.2 0.6 0.2"), 0);
    std::vector<Sample> a = Of(0), b = Of(1);
    ASSERT_GE(a.size(), 3u);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(a.front().frame, b.front().frame);  // both fingers down in one frame
    EXPECT_FLOAT_EQ(b.front().pointer.position.x - a.front().pointer.position.x, 0.2f * kWidth);
    EXPECT_FLOAT_EQ(b.back().pointer.position.x - a.back().pointer.position.x, 0.6f * kWidth);
    EXPECT_FLOAT_EQ((a.back().pointer.position.x + b.back().pointer.position.x) / 2, kWidth / 2.f);
    EXPECT_FLOAT_EQ(a.back().pointer.position.y, kHeight / 2.f);
}

TEST_F(AutomationRunTest, KeysReachTheGameReleasedInOneFrameEach) {
    auto& watcher = GameObject::Create("Keys").AddComponent<KeyWatcher>();
    // The second key follows in the very next frame; unlike a tap, a key command does not hold the
    // script back for an extra frame.
    EXPECT_EQ(Run("key escape\nkey c"), 0);
    ASSERT_EQ(watcher.seen.size(), 2u);
    EXPECT_EQ(watcher.seen[0], std::make_pair(Key::Escape, 1L));
    EXPECT_EQ(watcher.seen[1], std::make_pair(Key::C, 2L));
}

TEST_F(AutomationRunTest, ExpectationsPassOrStopTheRunWithTheirLine) {
    Log::Info("ready to play");
    // The searched text is only a piece of the line, and that line was logged before the script
    // began. The quit command ends the run as a success even though a command is left after it.
    EXPECT_EQ(Run("expect-log to pl\nexpect-scene Test\nquit\nmark never"), 0);
    EXPECT_EQ(MarkFrame("never"), -1);

    struct Case {
        std::string script;
        std::string line;  // the error logged
    };
    // In each script the command named in the message fails and the mark after it must not run.
    // The slowfail case shows that an error raised in a later frame is still reported with its own
    // line. No folder can be created under /proc, so that screenshot cannot be written.
    const Case failures[] = {
        {"mark a\nexpect-log never logged\nmark b",
         "line 2: expect-log: no log line contains 'never logged'"},
        {"expect-scene MainMenu\nmark b", "line 1: expect-scene: the active scene is 'Test', not 'MainMenu'"},
        {"slowfail\nmark b", "line 1: slowfail: gave up"},
        {"tap-object /Nowhere\nmark b", "line 1: tap-object: no active object at /Nowhere"},
        {"screenshot /proc/no-such-dir/x.png\nmark b",
         "line 1: screenshot: cannot write /proc/no-such-dir/x.png"},
    };
    for (const Case& c : failures) {
        // A quit request left by the previous case would stop the next Run at once, and old marks
        // could be taken for new ones.
        Application::Reset();
        marks.clear();
        EXPECT_EQ(Run(c.script), 1) << c.script;
        EXPECT_TRUE(log->Has(LogLevel::Error, c.line)) << c.line;
        EXPECT_EQ(MarkFrame("b"), -1) << "commands after a failure must not run";
        EXPECT_TRUE(Application::QuitRequested());
    }
}

TEST_F(AutomationRunTest, GameQuittingBeforeTheEndFailsTheScript) {
    EXPECT_EQ(Run("frames 100\nmark late", 5), 1);
    EXPECT_TRUE(log->Has(LogLevel::Error, "line 1: the game quit before the script ended"));
}

TEST_F(AutomationRunTest, ScreenshotWritesTheFrameAsPng) {
    test::ScratchDir dir;
    std::string path = dir.File("sub/shot.png");
    EXPECT_EQ(Run("frames 2\nscreenshot " + path), 0);
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    // Decoding shows that the file is a complete image; checking that it exists would not. Its
    // size must match the headless platform's.
    Image shot = Image::Decode(bytes, path);
    EXPECT_EQ(shot.width(), kWidth);
    EXPECT_EQ(shot.height(), kHeight);
}

}  // namespace
}  // namespace eng
