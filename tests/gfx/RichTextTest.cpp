/*
 * Checks how marked-up text is split into runs of one style each, and how colour names and hex
 * forms are read. A table pairs each markup string with the runs it should give, and a single
 * parameterised test parses the string over a base style and compares run by run. Markup that
 * cannot be understood is expected to come through as plain text rather than vanish or fail.
 */
#include "engine/gfx/RichText.h"

#include <gtest/gtest.h>

#include <ostream>

namespace eng {
namespace {

const Color kRed = Color::Rgb8(255, 0, 0);
const Color kWhite = Color::White();

// One expected run: text and its style.
struct Run {
    std::string text;
    // These defaults are the style of unmarked text, so a case names just what its tags change.
    // The size must agree with the base size set in the test.
    bool bold = false, italic = false;
    Color color = Color::White();
    float size = 20;
};

struct MarkupCase {
    const char* name;
    const char* markup;
    std::vector<Run> runs;
    // Test logs name the case instead of dumping its bytes.
    friend void PrintTo(const MarkupCase& c, std::ostream* os) { *os << c.name; }
};

class RichTextParse : public testing::TestWithParam<MarkupCase> {};

TEST_P(RichTextParse, GivesTheRuns) {
    TextRun base;
    base.size = 20;
    std::vector<TextRun> got = ParseRichText(GetParam().markup, base);
    const auto& want = GetParam().runs;
    // Stops here on a mismatch, because the loop below indexes got by the length of want.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("run " + std::to_string(i));
        EXPECT_EQ(got[i].text, want[i].text);
        EXPECT_EQ(got[i].bold, want[i].bold);
        EXPECT_EQ(got[i].italic, want[i].italic);
        EXPECT_EQ(got[i].color, want[i].color);
        EXPECT_FLOAT_EQ(got[i].size, want[i].size);
    }
}

// A plain size replaces the base, while a percentage is taken of it: 50% of 20 is 10. A break tag
// puts a newline into the current run instead of starting a new one. Tags that are rejected stay
// in the text letter for letter, and their neighbours join the same run.
INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextParse,
    testing::Values(
        MarkupCase{"Plain", "Hello", {{"Hello"}}},
        MarkupCase{"Bold", "a<b>b</b>c", {{"a"}, {"b", true}, {"c"}}},
        MarkupCase{"NestedBoldItalic", "<b>x<i>y</i></b>", {{"x", true}, {"y", true, true}}},
        MarkupCase{"HexColour", "<color=#FF0000>r</color>", {{"r", false, false, kRed}}},
        MarkupCase{"HexColourWithAlpha",
                   "<color=#00FF0080>g</color>",
                   {{"g", false, false, Color::Rgb8(0, 255, 0, 128)}}},
        MarkupCase{"NamedQuotedColour", "<color=\"red\">r</color>", {{"r", false, false, kRed}}},
        MarkupCase{"Size",
                   "<size=40>big</size><size=50%>small</size>",
                   {{"big", false, false, kWhite, 40}, {"small", false, false, kWhite, 10}}},
        MarkupCase{
            "TagNamesInAnyCase", "<B>b</B><COLOR=Red>r</COLOR>", {{"b", true}, {"r", false, false, kRed}}},
        MarkupCase{"BreakTag", "one<br>two", {{"one\ntwo"}}},
        MarkupCase{"Accents", "<b>Zażółć</b> gęślą", {{"Zażółć", true}, {" gęślą"}}},
        // Closing out of order closes what it names; the other tag stays open.
        MarkupCase{"CrossedTags", "<b>a<i>b</b>c</i>", {{"a", true}, {"b", true, true}, {"c", false, true}}},
        MarkupCase{"UnknownTagIsText", "<u>x</u>", {{"<u>x</u>"}}},
        MarkupCase{"StrayCloseIsText", "a</b>c", {{"a</b>c"}}},
        MarkupCase{"UnclosedTagRunsToTheEnd", "a<b>bc", {{"a"}, {"bc", true}}},
        MarkupCase{"BadColourIsText", "<color=#12>x</color>", {{"<color=#12>x</color>"}}},
        MarkupCase{"BadSizeIsText", "<size=-3>x", {{"<size=-3>x"}}},
        MarkupCase{"LessThanWithoutTag", "1 < 2 and 3 > 2", {{"1 < 2 and 3 > 2"}}},
        MarkupCase{"OpenBracketAtEnd", "x<b", {{"x<b"}}}, MarkupCase{"Empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RichTextColor, ParsesTheForms) {
    // Each digit of the short form is doubled, so f becomes ff. Three or six digits leave the
    // colour opaque; the seventh and eighth give the alpha.
    EXPECT_EQ(ParseColor("#fff"), Color::White());
    EXPECT_EQ(ParseColor("#102030"), Color::Rgb8(0x10, 0x20, 0x30));
    EXPECT_EQ(ParseColor("#10203040"), Color::Rgb8(0x10, 0x20, 0x30, 0x40));
    EXPECT_EQ(ParseColor("orange"), Color::Rgb8(255, 165, 0));
    EXPECT_FALSE(ParseColor("#ggg"));
    // Begins with a known name, but the whole word has to match.
    EXPECT_FALSE(ParseColor("reddish"));
    EXPECT_FALSE(ParseColor(""));
}

}  // namespace
}  // namespace eng
