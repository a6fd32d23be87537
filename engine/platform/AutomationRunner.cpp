/*
 * Plays a parsed script from a hook in the Input stage. Turn ticks the current step and goes on
 * through as many as finish in the same turn. Once finished_ is set, by the script's end, a
 * failure or GameEnded, later turns do nothing.
 */
#include "engine/platform/AutomationRunner.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace eng {

AutomationRunner::AutomationRunner(ScriptParse script) : script_(std::move(script)) {
    hook_ = Engine::AddStageHook(
        FrameStage::Input, [this] { Turn(); }, kInputOrder);
}

AutomationRunner::~AutomationRunner() {
    // The hook captures this, so it must not outlive the runner.
    Engine::RemoveStageHook(hook_);
}

void AutomationRunner::Turn() {
    if (finished_) return;
    while (next_ < script_.entries.size()) {
        ScriptEntry& entry = script_.entries[next_];
        StepResult r = entry.step->Tick();
        // next_ stays put, so the same step is ticked again next turn.
        if (r.state == StepResult::State::Running) return;
        if (r.state == StepResult::State::Failed) {
            Fail(entry.line, r.message);
            return;
        }
        ++next_;
        if (entry.line.command == "quit") break;
        // The game quit by itself (a key it handles, say): the run ends with the commands left unrun.
        if (Application::QuitRequested()) return;
    }
    finished_ = true;
    Application::Quit();
}

void AutomationRunner::GameEnded() {
    if (finished_) return;
    finished_ = true;
    // A quit after the last step is no failure. With 5 entries and next_ at 3, the fourth entry's
    // line is reported.
    if (next_ < script_.entries.size()) {
        failed_ = true;
        Log::Error("line " + std::to_string(script_.entries[next_].line.number) +
                   ": the game quit before the script ended");
    }
}

void AutomationRunner::Fail(const ScriptLine& line, const std::string& why) {
    finished_ = true;
    failed_ = true;
    Log::Error("line " + std::to_string(line.number) + ": " + why);
    Application::Quit();
}

}  // namespace eng
