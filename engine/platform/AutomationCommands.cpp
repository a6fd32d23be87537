/*
 * Holds the table from command names to parsers, and the helpers with which parsers read their
 * arguments. The public table functions go through TableWithBuiltins, so the engine's commands are
 * present before a lookup, a registration or a removal. The helpers report a bad argument by
 * returning false with a message that starts with the command's name.
 */
#include "engine/platform/AutomationCommands.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>

#include "engine/platform/BuiltinCommands.h"

namespace eng {
namespace {

// A static inside the function is built on the first call, so the table exists even when it is
// used during static initialisation elsewhere.
std::map<std::string, AutomationCommands::Parser>& Table() {
    static std::map<std::string, AutomationCommands::Parser> table;
    return table;
}

// The engine's own commands join the table on first use, so a static library needs no registration call
// from main; a game's command registered earlier under the same name keeps its place.
std::map<std::string, AutomationCommands::Parser>& TableWithBuiltins() {
    static bool added = false;
    if (!added) {
        added = true;
        for (auto& [name, parser] : BuiltinCommands()) Table().emplace(name, std::move(parser));
    }
    return Table();
}

}  // namespace

void AutomationCommands::Register(const std::string& name, Parser parser) {
    // The engine's commands are already in the table here, so registering one of their names
    // replaces the engine's parser.
    TableWithBuiltins()[name] = std::move(parser);
}

void AutomationCommands::Unregister(const std::string& name) {
    // Built-in commands are added only once, so a removed one stays away until it is registered
    // again.
    TableWithBuiltins().erase(name);
}

const AutomationCommands::Parser* AutomationCommands::Find(const std::string& name) {
    auto& table = TableWithBuiltins();
    auto it = table.find(name);
    // The pointer leads into the map and survives changes to other commands. It dangles once this
    // command is unregistered, and registering the name again changes the parser behind it.
    return it == table.end() ? nullptr : &it->second;
}

std::vector<std::string> AutomationCommands::Names() {
    std::vector<std::string> names;
    // The map is sorted, so the names come out in order.
    for (const auto& [name, parser] : TableWithBuiltins()) names.push_back(name);
    return names;
}

namespace script_args {

bool CountBetween(const ScriptLine& line, size_t min, size_t max, const std::string& usage,
                  std::string& error) {
    if (line.args.size() >= min && line.args.size() <= max) return true;
    error = line.command + ": expected '" + usage + "', got " + std::to_string(line.args.size()) +
            " argument" + (line.args.size() == 1 ? "" : "s");
    return false;
}

namespace {
// The argument at index, or null (and the error said) when the line has too few.
const std::string* Argument(const ScriptLine& line, size_t index, const std::string& what,
                            std::string& error) {
    if (index < line.args.size()) return &line.args[index];
    error = line.command + ": " + what + " is missing";
    return nullptr;
}
}  // namespace

bool Number(const ScriptLine& line, size_t index, const std::string& what, float& out, std::string& error) {
    const std::string* arg = Argument(line, index, what, error);
    if (!arg) return false;
    const std::string& text = *arg;
    char* end = nullptr;
    errno = 0;
    float v = std::strtof(text.c_str(), &end);
    // The parse must end exactly at the end of the text, which refuses "1.5x". Empty text needs
    // its own test because there start and end coincide. "1e99" is out of range for a float, and
    // "inf" and "nan" parse but are not finite.
    if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(v)) {
        error = line.command + ": " + what + " must be a number, got '" + text + "'";
        return false;
    }
    out = v;
    return true;
}

bool NonNegative(const ScriptLine& line, size_t index, const std::string& what, float& out,
                 std::string& error) {
    if (!Number(line, index, what, out, error)) return false;
    // By now out holds the parsed value, so a negative number is left in it even though the result
    // is false.
    if (out >= 0) return true;
    error = line.command + ": " + what + " must not be negative, got '" + line.args[index] + "'";
    return false;
}

bool Coordinate(const ScriptLine& line, size_t index, const std::string& what, float& out,
                std::string& error) {
    if (!Number(line, index, what, out, error)) return false;
    // Both ends are allowed. As in NonNegative, out is already overwritten when the range check
    // fails.
    if (out >= 0 && out <= 1) return true;
    error = line.command + ": " + what + " must be between 0 and 1, got '" + line.args[index] + "'";
    return false;
}

bool Count(const ScriptLine& line, size_t index, const std::string& what, int& out, std::string& error) {
    const std::string* arg = Argument(line, index, what, error);
    if (!arg) return false;
    const std::string& text = *arg;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text.c_str(), &end, 10);
    // The upper limit keeps the value within an int where long is wider. "2.5" is refused because
    // parsing stops at the point. On failure out is left as it was.
    if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE || v < 0 || v > 1'000'000'000) {
        error = line.command + ": " + what + " must be a whole number of at least 0, got '" + text + "'";
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

}  // namespace script_args
}  // namespace eng
