/*
 * Carries out the script commands for waiting, key presses, screenshots, checks and quitting. A
 * parser tests the words of a line while the script is being read and returns a step, or null when
 * they are unusable. The step does its work later, in Tick: Running holds the script until the
 * next frame, Done lets it go on, and Failed ends the run. BasicCommands pairs the command words
 * with their parsers for the command table.
 */
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/BuiltinCommands.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/platform/SyntheticInput.h"

namespace eng {
namespace {

// Lets the given game time pass: the next command starts in the first frame after it has.
class WaitStep : public AutomationStep {
  public:
    explicit WaitStep(float seconds) : left_(seconds) {}
    StepResult Tick() override {
        // Sub-millisecond leftovers are rounding of the step, not time still to wait.
        if (left_ <= 1e-4f) return StepResult::Done();
        // The frame that is starting counts towards the wait. With a step of 1/30 s, "wait 0.1"
        // returns Running three times and Done on the fourth tick; "wait 0" is done at once.
        left_ -= Time::deltaTime();
        return StepResult::Running();
    }

  private:
    float left_;
};

// Counts frames instead of time, so its length does not depend on the step: "frames 2" returns
// Running twice and Done on the third tick, and "frames 0" holds nothing up.
class FramesStep : public AutomationStep {
  public:
    explicit FramesStep(int frames) : left_(frames) {}
    StepResult Tick() override {
        if (left_ <= 0) return StepResult::Done();
        --left_;
        return StepResult::Running();
    }

  private:
    int left_;
};

// Queues the press once, then holds the script for the rest of that frame, so the next command
// starts only after the frame that reads the key has run. Without pushed_ the second tick would
// queue the key again.
class KeyStep : public AutomationStep {
  public:
    explicit KeyStep(Key key) : key_(key) {}
    StepResult Tick() override {
        if (pushed_) return StepResult::Done();
        if (!SyntheticInput::PushKeyPress(key_))
            return StepResult::Fail("key: the key press could not be queued");
        pushed_ = true;
        return StepResult::Running();
    }

  private:
    Key key_;
    bool pushed_ = false;
};

// Needs two ticks: the first queues the request, the render stage of the same frame serves it just
// before presenting, and the second reads the outcome. A request still unserved by then is a
// failure, not a reason to wait longer.
class ScreenshotStep : public AutomationStep {
  public:
    explicit ScreenshotStep(std::string path) : path_(std::move(path)) {}
    StepResult Tick() override {
        if (!outcome_) {
            // Shared with the capture queue, which may outlive this step when the run ends mid-frame.
            outcome_ = std::make_shared<Outcome>();
            ScreenCapture::Request(path_, [outcome = outcome_](bool ok, const std::string& error) {
                outcome->served = true;
                outcome->ok = ok;
                outcome->error = error;
            });
            return StepResult::Running();
        }
        // This test comes before the one on ok, which is also false while no answer has come and
        // would then report an empty error.
        if (!outcome_->served) return StepResult::Fail("screenshot: the frame was never drawn");
        if (!outcome_->ok) return StepResult::Fail("screenshot: " + outcome_->error);
        return StepResult::Done();
    }

  private:
    struct Outcome {
        bool served = false, ok = false;
        std::string error;
    };
    std::string path_;
    std::shared_ptr<Outcome> outcome_;
};

// Looks once and never waits, so a script that expects a line from later frames has to put a wait
// or frames command before this one.
class ExpectLogStep : public AutomationStep {
  public:
    explicit ExpectLogStep(std::string text) : text_(std::move(text)) {}
    StepResult Tick() override {
        if (Log::Contains(text_)) return StepResult::Done();
        return StepResult::Fail("expect-log: no log line contains '" + text_ + "'");
    }

  private:
    std::string text_;
};

class ExpectSceneStep : public AutomationStep {
  public:
    explicit ExpectSceneStep(std::string name) : name_(std::move(name)) {}
    StepResult Tick() override {
        Scene* active = SceneManager::ActiveScene();
        // Without an active scene there is no name to ask for; "(none)" stands in for it in both
        // the comparison and the message.
        std::string actual = active ? active->name() : std::string("(none)");
        if (actual == name_) return StepResult::Done();
        return StepResult::Fail("expect-scene: the active scene is '" + actual + "', not '" + name_ + "'");
    }

  private:
    std::string name_;
};

class QuitStep : public AutomationStep {
  public:
    StepResult Tick() override {
        // This only raises the request. Platform::Run tests it between frames, so the frame that
        // has started still runs to its end.
        Application::Quit();
        return StepResult::Done();
    }
};

std::unique_ptr<AutomationStep> ParseWait(const ScriptLine& line, std::string& error) {
    float seconds = 0;
    // The count is checked first and || stops at a failure, so argument 0 is read only when the
    // line has one.
    if (!script_args::CountBetween(line, 1, 1, "wait SECONDS", error) ||
        !script_args::NonNegative(line, 0, "SECONDS", seconds, error))
        return nullptr;
    return std::make_unique<WaitStep>(seconds);
}

std::unique_ptr<AutomationStep> ParseFrames(const ScriptLine& line, std::string& error) {
    int frames = 0;
    if (!script_args::CountBetween(line, 1, 1, "frames N", error) ||
        !script_args::Count(line, 0, "N", frames, error))
        return nullptr;
    return std::make_unique<FramesStep>(frames);
}

std::unique_ptr<AutomationStep> ParseKey(const ScriptLine& line, std::string& error) {
    // Must return before args[0] is read below. A new key needs its own branch and a mention in
    // both this usage text and the error at the end.
    if (!script_args::CountBetween(line, 1, 1, "key escape|c", error)) return nullptr;
    const std::string& name = line.args[0];
    if (name == "escape") return std::make_unique<KeyStep>(Key::Escape);
    if (name == "c") return std::make_unique<KeyStep>(Key::C);
    error = "key: unknown key '" + name + "' (escape or c)";
    return nullptr;
}

// Uses rest and not args, so a path with blanks such as "out/first level.png" stays whole.
std::unique_ptr<AutomationStep> ParseScreenshot(const ScriptLine& line, std::string& error) {
    if (line.rest.empty()) {
        error = "screenshot: expected 'screenshot PATH'";
        return nullptr;
    }
    return std::make_unique<ScreenshotStep>(line.rest);
}

std::unique_ptr<AutomationStep> ParseExpectLog(const ScriptLine& line, std::string& error) {
    if (line.rest.empty()) {
        error = "expect-log: expected 'expect-log TEXT'";
        return nullptr;
    }
    return std::make_unique<ExpectLogStep>(line.rest);
}

// Scene names may hold blanks, so the whole rest is the name; it must match exactly, including
// upper and lower case.
std::unique_ptr<AutomationStep> ParseExpectScene(const ScriptLine& line, std::string& error) {
    if (line.rest.empty()) {
        error = "expect-scene: expected 'expect-scene NAME'";
        return nullptr;
    }
    return std::make_unique<ExpectSceneStep>(line.rest);
}

std::unique_ptr<AutomationStep> ParseQuit(const ScriptLine& line, std::string& error) {
    if (!script_args::CountBetween(line, 0, 0, "quit", error)) return nullptr;
    return std::make_unique<QuitStep>();
}

}  // namespace

// A parser can be reached from a script only through its entry here, and the word must be spelled
// as scripts write it, since the lookup goes by the line's first word.
CommandList BasicCommands() {
    return {{"wait", ParseWait},
            {"frames", ParseFrames},
            {"key", ParseKey},
            {"screenshot", ParseScreenshot},
            {"expect-log", ParseExpectLog},
            {"expect-scene", ParseExpectScene},
            {"quit", ParseQuit}};
}

}  // namespace eng
