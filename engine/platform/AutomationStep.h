#pragma once
// One command of an automation script, made ready to run. A step is ticked at the start of every frame,
// before the frame's input is read, until it is done or fails; a step that spans several frames (a drag,
// a wait) keeps its progress in itself.
#include <memory>
#include <string>
#include <vector>

namespace eng {

// The words of one script line: the command, its arguments split on blanks, and everything after the
// command word as one trimmed text (for commands whose argument may hold blanks).
struct ScriptLine {
    int number = 0;
    std::string command;
    std::vector<std::string> args;
    std::string rest;
};

struct StepResult {
    enum class State { Running, Done, Failed };
    State state = State::Done;
    std::string message;  // why it failed

    static StepResult Running() { return {State::Running, {}}; }
    static StepResult Done() { return {State::Done, {}}; }
    static StepResult Fail(std::string why) { return {State::Failed, std::move(why)}; }
};

class AutomationStep {
  public:
    virtual ~AutomationStep() = default;
    // The first call comes in the frame the command starts; Time::deltaTime() is that frame's step.
    virtual StepResult Tick() = 0;
};

}  // namespace eng
