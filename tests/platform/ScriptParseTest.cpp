/*
 * Checks how script text becomes a list of commands, from splitting a single line to parsing a
 * whole script and naming the line at fault. Scripts are only parsed here, and no step is ever
 * ticked. Commands live in a table shared by every parse, so the test that registers one also
 * takes it out again.
 */
#include <gtest/gtest.h>

#include "engine/platform/AutomationCommands.h"
#include "engine/platform/AutomationScript.h"

namespace eng {
namespace {

TEST(ScriptParseTest, SplitsWordsAndDropsComments) {
    struct Case {
        std::string text;
        std::string command;
        std::vector<std::string> args;
        std::string rest;
    };
    // A hash starts a comment only at the beginning of the line or after a blank, so lvl#2 stays
    // whole. The argument list drops repeated blanks, while rest keeps those between words and
    // loses only the ones at the ends, including a carriage return.
    const Case cases[] = {
        {"tap 0.5 0.25", "tap", {"0.5", "0.25"}, "0.5 0.25"},
        {"  \tdrag 0 0  1 1 0.5 \r", "drag", {"0", "0", "1", "1", "0.5"}, "0 0  1 1 0.5"},
        {"# a whole comment", "", {}, ""},
        {"wait 1 # then look", "wait", {"1"}, "1"},
        {"expect-log Request to load level lvl#2  ",
         "expect-log",
         {"Request", "to", "load", "level", "lvl#2"},
         "Request to load level lvl#2"},
        {"", "", {}, ""},
        {"quit", "quit", {}, ""},
    };
    for (const Case& c : cases) {
        ScriptLine line = SplitScriptLine(c.text, 3);
        // The number is simply carried over from the call; splitting does not count lines.
        EXPECT_EQ(line.number, 3);
        EXPECT_EQ(line.command, c.command) << c.text;
        EXPECT_EQ(line.args, c.args) << c.text;
        EXPECT_EQ(line.rest, c.rest) << c.text;
    }
}

TEST(ScriptParseTest, ReadsEveryCommandOfAGoodScript) {
    ScriptParse p = ParseScript(
        "# every engine command once\n"
        "wait 0.5\nframes 3\ntap 0 1\ntap-object /Canvas/Button\ndrag 0.1 0.2 0.3 0.4 0\n"
        "pinch 0.5 0.5 0.1 0.6 1\nkey escape\nkey c\n\nscreenshot out dir/shot 1.png\n"
        "expect-log Demo button clicked\nexpect-scene MainMenu\nquit");
    ASSERT_TRUE(p.ok()) << p.error;
    std::vector<std::string> commands;
    for (const auto& e : p.entries) commands.push_back(e.line.command);
    // Comments and the blank line leave no entry, and a command used twice appears twice.
    EXPECT_EQ(commands,
              (std::vector<std::string>{"wait", "frames", "tap", "tap-object", "drag", "pinch", "key", "key",
                                        "screenshot", "expect-log", "expect-scene", "quit"}));
    EXPECT_EQ(p.entries[8].line.number, 11);  // blank and comment lines count
    // The path holds blanks, so it has to come from rest; the argument list would have cut it into
    // three pieces.
    EXPECT_EQ(p.entries[8].line.rest, "out dir/shot 1.png");

    // Windows line ends and a byte-order mark from an editor are not part of any command.
    ScriptParse windows = ParseScript("\xEF\xBB\xBFwait 1\r\nquit\r\n");
    ASSERT_TRUE(windows.ok()) << windows.error;
    // The line end after quit does not add an empty third entry.
    EXPECT_EQ(windows.entries.size(), 2u);
}

TEST(ScriptParseTest, AMalformedLineNamesItsNumberAndWhy) {
    struct Case {
        std::string script;
        std::string error;  // the whole message
    };
    const Case cases[] = {
        {"wait 1\ntapp 0.5 0.5", "line 2: unknown command 'tapp'"},
        {"tap 0.5", "line 1: tap: expected 'tap X Y', got 1 argument"},
        {"tap 0.5 0.5 0.5", "line 1: tap: expected 'tap X Y', got 3 arguments"},
        {"tap 1.5 0", "line 1: tap: X must be between 0 and 1, got '1.5'"},
        {"tap 0.5 abc", "line 1: tap: Y must be a number, got 'abc'"},
        {"# c\n\nwait -1", "line 3: wait: SECONDS must not be negative, got '-1'"},
        {"wait inf", "line 1: wait: SECONDS must be a number, got 'inf'"},
        {"frames 2.5", "line 1: frames: N must be a whole number of at least 0, got '2.5'"},
        {"drag 0 0 1 1", "line 1: drag: expected 'drag X1 Y1 X2 Y2 SECONDS', got 4 arguments"},
        {"pinch 0.5 0.5 -0.1 0.2 1", "line 1: pinch: D1 must not be negative, got '-0.1'"},
        {"key enter", "line 1: key: unknown key 'enter' (escape or c)"},
        {"screenshot", "line 1: screenshot: expected 'screenshot PATH'"},
        {"expect-log   # only a comment", "line 1: expect-log: expected 'expect-log TEXT'"},
        {"expect-scene", "line 1: expect-scene: expected 'expect-scene NAME'"},
        {"tap-object Canvas/Button",
         "line 1: tap-object: expected an absolute scene path such as /Canvas/Button or an object name such "
         "as AcceptButton, got 'Canvas/Button'"},
        {"quit now", "line 1: quit: expected 'quit', got 1 argument"},
        {"TAP 0 0", "line 1: unknown command 'TAP'"},
    };
    for (const Case& c : cases) {
        ScriptParse p = ParseScript(c.script);
        EXPECT_FALSE(p.ok());
        EXPECT_EQ(p.error, c.error);
        // One bad line empties the whole result: in the first case the valid wait before it is
        // dropped too, so a broken script cannot run halfway.
        EXPECT_TRUE(p.entries.empty());
    }
}

// Finishes on its first tick. It exists because a parser has to return a step to show that it
// accepted the line.
struct NoopStep : AutomationStep {
    StepResult Tick() override { return StepResult::Done(); }
};

TEST(ScriptParseTest, RegisteredCommandsJoinTheTable) {
    AutomationCommands::Register("tap-diff", [](const ScriptLine& line, std::string& error) {
        int n = 0;
        // The number of arguments is checked first, so the one at index 0 is known to exist when
        // Count reads it. Either helper fills in the error, and the null step returned then marks
        // the line as refused.
        if (!script_args::CountBetween(line, 1, 2, "tap-diff N [left|right]", error) ||
            !script_args::Count(line, 0, "N", n, error))
            return std::unique_ptr<AutomationStep>();
        return std::unique_ptr<AutomationStep>(std::make_unique<NoopStep>());
    });
    // The word right is accepted because two arguments are within the range; this parser does not
    // look at the second one.
    EXPECT_TRUE(ParseScript("tap-diff 3 right\nwait 1").ok());
    EXPECT_EQ(ParseScript("wait 0\ntap-diff x").error,
              "line 2: tap-diff: N must be a whole number of at least 0, got 'x'");
    // A parser that refuses without saying why still names the line.
    AutomationCommands::Register("tap-diff", [](const ScriptLine&, std::string&) { return nullptr; });
    // Registering the same name again replaced the earlier parser, which would have accepted this
    // line.
    EXPECT_EQ(ParseScript("tap-diff 1").error, "line 1: tap-diff: malformed");
    AutomationCommands::Unregister("tap-diff");
    // Unregistering removes the name altogether and does not bring back the parser registered
    // before. The engine's own commands stay in the table.
    EXPECT_EQ(ParseScript("tap-diff 1").error, "line 1: unknown command 'tap-diff'");
    EXPECT_NE(AutomationCommands::Find("wait"), nullptr);
}

}  // namespace
}  // namespace eng
