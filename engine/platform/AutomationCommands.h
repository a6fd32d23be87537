#pragma once
// The table of automation commands. The engine registers the common ones (wait, tap, drag, screenshot,
// expect-log, ...); a game adds its own (for example a command that taps a known spot of a level) before
// the script is read, so scripts can use them without the application knowing about them. The game
// binary reads its script right after asking the game for its build list (GameBuildList), so that is
// the place to register. A step may span frames and may fail the run with its own message.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/AutomationStep.h"

namespace eng {

class AutomationCommands {
  public:
    // Makes the step for one line; on a malformed line returns null and sets error (without the line
    // number, which the script reader adds).
    using Parser = std::function<std::unique_ptr<AutomationStep>(const ScriptLine& line, std::string& error)>;

    // A later registration of the same name replaces the earlier one.
    static void Register(const std::string& name, Parser parser);
    static void Unregister(const std::string& name);
    // Null for a command nobody registered.
    static const Parser* Find(const std::string& name);
    static std::vector<std::string> Names();
};

// Argument readers for command parsers. Each returns false and sets error ("tap: X must be ...").
namespace script_args {
bool CountBetween(const ScriptLine& line, size_t min, size_t max, const std::string& usage,
                  std::string& error);
bool Number(const ScriptLine& line, size_t index, const std::string& what, float& out, std::string& error);
bool NonNegative(const ScriptLine& line, size_t index, const std::string& what, float& out,
                 std::string& error);
// A normalised screen coordinate, 0..1.
bool Coordinate(const ScriptLine& line, size_t index, const std::string& what, float& out,
                std::string& error);
bool Count(const ScriptLine& line, size_t index, const std::string& what, int& out, std::string& error);
}  // namespace script_args

}  // namespace eng
