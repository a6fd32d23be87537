#pragma once
// Runs a read script, one turn at the start of every frame (before the platform reads input, so that
// pointer events a command pushes are seen in the same frame). The game quits when the script ends, when
// a command fails, or at `quit`.
#include "engine/platform/AutomationScript.h"

namespace eng {

class AutomationRunner {
  public:
    static constexpr int kInputOrder = -200;

    // Hooks itself into the frame's input stage for as long as it lives.
    explicit AutomationRunner(ScriptParse script);
    ~AutomationRunner();
    AutomationRunner(const AutomationRunner&) = delete;
    AutomationRunner& operator=(const AutomationRunner&) = delete;

    // Runs commands until one needs more frames; the hook calls it, tests may too.
    void Turn();
    // The game stopped; a script that had not ended fails (with a log line).
    void GameEnded();

    bool finished() const { return finished_; }
    // 0: ran to its end with every expectation met; 1: a command failed or the game quit first.
    int exitCode() const { return failed_ ? 1 : 0; }

  private:
    void Fail(const ScriptLine& line, const std::string& why);

    ScriptParse script_;
    size_t next_ = 0;
    bool finished_ = false;
    bool failed_ = false;
    int hook_ = 0;
};

}  // namespace eng
