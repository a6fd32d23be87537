#pragma once
// Reading an automation script: one command per line, '#' at the start of a word begins a comment. The
// whole script is read before anything runs, so a malformed line stops the run before its first frame.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/AutomationStep.h"

namespace eng {

struct ScriptEntry {
    ScriptLine line;
    std::unique_ptr<AutomationStep> step;
};

struct ScriptParse {
    std::vector<ScriptEntry> entries;
    std::string error;  // "line N: why"; empty when the script is good
    bool ok() const { return error.empty(); }
};

// The words of one line (comment and blanks removed); an empty command for a blank or comment line.
ScriptLine SplitScriptLine(std::string_view text, int number);
ScriptParse ParseScript(std::string_view text);

}  // namespace eng
