/*
 * Turns script text into steps ready to run. ParseScript walks the text line by line, has
 * SplitScriptLine cut each line into words, and hands those to the parser that AutomationCommands
 * finds for the command word. The first failure drops the entries gathered so far, so a caller
 * gets every step in script order, or an error and no steps.
 */
#include "engine/platform/AutomationScript.h"

#include "engine/platform/AutomationCommands.h"

namespace eng {
namespace {

bool Blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

// For "key c # close" the comment is cut first, which leaves command "key", args {"c"} and rest
// "c".
ScriptLine SplitScriptLine(std::string_view text, int number) {
    ScriptLine line;
    line.number = number;
    // A '#' that begins a word begins a comment; inside a word (a path such as a#b) it is kept.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '#' && (i == 0 || Blank(text[i - 1]))) {
            text = text.substr(0, i);
            break;
        }
    }
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && Blank(text[i])) ++i;
    };
    auto word = [&] {
        size_t start = i;
        while (i < text.size() && !Blank(text[i])) ++i;
        return std::string(text.substr(start, i - start));
    };
    skipBlanks();
    line.command = word();
    skipBlanks();
    // The rest must be taken before the args, because word() moves i on to the end of the line.
    size_t end = text.size();
    while (end > i && Blank(text[end - 1])) --end;
    line.rest = std::string(text.substr(i, end - i));
    while (skipBlanks(), i < text.size()) line.args.push_back(word());
    return line;
}

ScriptParse ParseScript(std::string_view text) {
    ScriptParse result;
    // Editors on some systems start UTF-8 files with a byte-order mark; it is not part of the first command.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int number = 0;
    size_t pos = 0;
    // With <= a last line without a newline is read too; nl is then the text's size, so pos ends
    // one past it and the loop stops.
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) nl = text.size();
        // Blank and comment lines are counted as well, so an error names the line an editor shows.
        ++number;
        ScriptLine line = SplitScriptLine(text.substr(pos, nl - pos), number);
        pos = nl + 1;
        if (line.command.empty()) continue;
        const AutomationCommands::Parser* parser = AutomationCommands::Find(line.command);
        if (!parser) {
            result.error = "line " + std::to_string(number) + ": unknown command '" + line.command + "'";
            result.entries.clear();
            return result;
        }
        std::string error;
        std::unique_ptr<AutomationStep> step = (*parser)(line, error);
        if (!step) {
            if (error.empty()) error = line.command + ": malformed";
            result.error = "line " + std::to_string(number) + ": " + error;
            result.entries.clear();
            return result;
        }
        result.entries.push_back({std::move(line), std::move(step)});
    }
    return result;
}

}  // namespace eng
