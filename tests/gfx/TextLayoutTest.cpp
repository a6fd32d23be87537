/*
 * Follows text from font lookup through TextLayout::Build to the pixels of RenderText, and checks
 * each stage against the one before it. Expected sizes are mostly taken from the fonts themselves,
 * through MeasureWidth and LineSkip, so few pixel numbers are fixed. A box width of 0 sets no
 * limit, so lines then break only where the text says so. The fixture's tests use a FontLibrary
 * with the real fonts, while the TextFonts tests hand the library a loader of their own that finds
 * nothing or returns damaged bytes.
 */
#include "engine/gfx/TextLayout.h"

#include <gtest/gtest.h>

#include <ostream>

#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/gfx/TextRenderer.h"

namespace eng {
namespace {

// Fonts from the repository's assets folder, as the game uses them.
class TextFixture : public testing::Test {
  protected:
    // Only the size is set. The tests lean on the defaults for the rest: the NotoSans family,
    // regular style and wrapping switched on.
    TextSettings Settings(int size = 20) {
        TextSettings s;
        s.size = size;
        return s;
    }
    // The height is passed as 0 because only the width decides where lines break.
    int LineCount(std::string_view text, int width, const TextSettings& s) {
        return static_cast<int>(TextLayout::Build(text, s, width, 0, fonts_).lines.size());
    }
    // gtest builds a new fixture object for each test, so no test sees fonts looked up through
    // another test's library.
    FontLibrary fonts_;
};

TEST_F(TextFixture, FontsAreFoundByFamilyStyleAndSize) {
    // The braces fill family, bold, italic and pixel size in that order. Swapping the two flags
    // would still compile.
    auto regular = fonts_.Get({"NotoSans", false, false, 20});
    auto bold = fonts_.Get({"NotoSans", true, false, 20});
    ASSERT_TRUE(regular && bold);
    EXPECT_EQ(fonts_.Get({"NotoSans", false, false, 20}), regular);  // cached
    // A bold lookup answered with the regular font would give equal widths and fail here.
    EXPECT_GT(bold->MeasureWidth("Double Take"), regular->MeasureWidth("Double Take"));
    auto italic = fonts_.Get({"NotoSans", false, true, 20});  // no italic file: slanted regular
    ASSERT_TRUE(italic);
    // Slanting keeps the advances, so an italic run leaves no gap before the next one.
    EXPECT_EQ(italic->MeasureWidth("italic"), regular->MeasureWidth("italic"));
    // Equal widths alone would also pass if the italic were simply the regular font, so the pixels
    // have to differ as well.
    EXPECT_NE(italic->Render("italic"), regular->Render("italic"));
    // The cast makes a failure print the code point as a number, for example 261 for ą.
    for (char32_t c : {U'ą', U'ł', U'ß', U'é', U'ñ', U'¿', U'„'}) EXPECT_TRUE(regular->HasGlyph(c)) << int(c);
}

// A run comes out white with the coverage in alpha, in R, G, B, A order, whatever the rasteriser's layout.
TEST_F(TextFixture, ARunIsWhiteWithItsCoverageInAlpha) {
    auto font = fonts_.Get({"NotoSans", true, false, 30});
    ASSERT_TRUE(font);
    Image run = font->Render("Wavy 0.5");
    ASSERT_FALSE(run.empty());
    int partial = 0, full = 0;
    for (int y = 0; y < run.height(); ++y)
        for (int x = 0; x < run.width(); ++x) {
            Rgba8 p = run.GetPixel(x, y);
            // A fully transparent pixel shows no colour, so its colour is not checked.
            if (p.a == 0) continue;
            // Alpha is set to 0 on both sides so that one comparison covers just the three colour
            // channels. ASSERT stops at the first bad pixel instead of reporting every one of
            // them.
            ASSERT_EQ((Rgba8{p.r, p.g, p.b, 0}), (Rgba8{255, 255, 255, 0})) << x << "," << y;
            p.a == 255 ? ++full : ++partial;
        }
    // Anti-aliased edges round solid strokes.
    EXPECT_GT(full, 100);
    EXPECT_GT(partial, 100);
}

TEST_F(TextFixture, MissingFamilyIsLoggedOnceAndFallsBack) {
    // The capture starts before the first lookup because the message is expected while Get runs.
    LogCapture log;
    auto font = fonts_.Get({"NoSuchFont", false, false, 20});
    // Another size makes this a new request rather than a repeat of the first, yet the same
    // missing family must not add a second line.
    fonts_.Get({"NoSuchFont", false, false, 24});
    ASSERT_TRUE(font);  // the default family stands in
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("NoSuchFont-Regular.ttf")) << log.Lines()[0].text;
    EXPECT_TRUE(log.Contains("fonts/"));
}

TEST(TextFonts, NoFontsAtAllDrawNothingWithoutCrashing) {
    // The loader finds no file whatever the name. The second argument describes where it looked
    // and is the text expected in the log below.
    FontLibrary empty([](const std::string&) { return std::nullopt; }, "an empty folder");
    LogCapture log;
    TextSettings s;
    Image image = RenderText("Hello", s, 100, 40, empty);
    EXPECT_EQ(image.width(), 100);
    // Comparing with an untouched image of the same size shows that no text pixel was written.
    EXPECT_EQ(CountDifferentPixels(image, Image(100, 40)), 0);
    EXPECT_TRUE(log.Contains("an empty folder"));
}

// A font file cut short may still open; drawing with it must not read past its end.
TEST(TextFonts, DamagedFontFilesNeverCrash) {
    // The path is relative, so the test has to run from the folder that holds assets. A file that
    // does not open reads as empty and is stopped by the size check below.
    std::ifstream in("assets/fonts/NotoSans-Regular.ttf", std::ios::binary);
    // The extra parentheses round the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> real((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(real.size(), 1000u);
    // Three kinds of damage: bytes with no font header, a cut inside the table directory, and a
    // cut inside the font's data. A TrueType file starts with a 12-byte header and 16-byte table
    // records, so 64 bytes hold three whole records and part of a fourth.
    const std::vector<std::vector<uint8_t>> damaged = {
        std::vector<uint8_t>(300, 7),
        std::vector<uint8_t>(real.begin(), real.begin() + 64),
        std::vector<uint8_t>(real.begin(), real.begin() + static_cast<long>(real.size() / 2)),
    };
    for (const auto& bytes : damaged) {
        FontLibrary fonts([&](const std::string&) { return bytes; }, "test");
        LogCapture log;
        TextSettings s;
        Image image = RenderText("Zażółć gęślą jaźń", s, 300, 60, fonts);
        EXPECT_EQ(image.width(), 300);
        // Either outcome is accepted, since half a file may open or not. Only a font that is
        // refused must be named in the log.
        if (!fonts.Get({"NotoSans", false, false, 32})) {
            EXPECT_TRUE(log.Contains("NotoSans-Regular.ttf"));
        }
    }
}

TEST_F(TextFixture, WrapsAtWordsAndHonoursLineBreaks) {
    TextSettings s = Settings();
    // Measured with the same family, style and size that Settings() gives, otherwise the widths
    // below would not match the layout.
    int wordWidth = fonts_.Get({"NotoSans", false, false, 20})->MeasureWidth("word");
    int spaceWidth = fonts_.Get({"NotoSans", false, false, 20})->MeasureWidth(" ");
    EXPECT_EQ(LineCount("word word word word", 0, s), 1);
    // Two words and a space fit per line, three do not.
    int twoWords = 2 * wordWidth + spaceWidth + 2;
    EXPECT_EQ(LineCount("word word word word", twoWords, s), 2);
    // Five words at two a line give 2 + 2 + 1, so three lines.
    EXPECT_EQ(LineCount("word word word word word", twoWords, s), 3);
    EXPECT_EQ(LineCount("word\nword", 1000, s), 2);
    EXPECT_EQ(LineCount("word\r\nword", 1000, s), 2);
    // The line count would not reveal a carriage return left at the end of the first line, so its
    // text is checked too.
    EXPECT_EQ(TextLayout::Build("a\r\nb", s, 0, 0, fonts_).lines[0].segments.at(0).text, "a");
    // The lines are "word", "word", an empty one and "word": the tag breaks a line just as a
    // newline does.
    EXPECT_EQ(LineCount("word<br>word\n\nword", 1000, s), 4);  // an empty line counts
    s.wrap = false;
    EXPECT_EQ(LineCount("word word word word", twoWords, s), 1);

    TextLayout layout = TextLayout::Build("word word word", Settings(), twoWords, 0, fonts_);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(layout.lines[0].segments[0].text, "word word");  // the space at the break is gone
    EXPECT_EQ(layout.lines[1].segments[0].text, "word");
    EXPECT_GT(layout.lines[1].top, layout.lines[0].top);
}

TEST_F(TextFixture, CutsAWordLongerThanTheLine) {
    TextLayout layout = TextLayout::Build("Donaudampfschifffahrt", Settings(), 60, 0, fonts_);
    // Makes sure the word really was cut, so that the loop below tests several pieces.
    ASSERT_GT(layout.lines.size(), 2u);
    std::string joined;
    for (const auto& line : layout.lines) {
        EXPECT_LE(line.width, 60);
        joined += line.segments.at(0).text;
    }
    // The pieces put together must give the word back, so a cut adds no hyphen and loses no
    // letter.
    EXPECT_EQ(joined, "Donaudampfschifffahrt");
}

// One box corner or centre with the position expected there. With 120 pixels free, an expectX of
// 0, 1 or 2 gives x = 0, 60 or 120.
struct AlignCase {
    const char* name;
    HorizontalAlign h;
    VerticalAlign v;
    int expectX;  // 0 left, 1 centre, 2 right (in units of the free space / 2)
    int expectY;
    // Test logs name the case instead of dumping its bytes.
    friend void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.name; }
};

class TextAlign : public TextFixture, public testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlign, PlacesTheBlockInTheBox) {
    TextSettings s = Settings();
    s.horizontal = GetParam().h;
    s.vertical = GetParam().v;
    TextLayout layout = TextLayout::Build("Hi there", s, 200, 100, fonts_);
    ASSERT_EQ(layout.lines.size(), 1u);
    // Free space is what the box has left beside the line and below the block. The tolerance of 1
    // below leaves room for halving an odd number.
    int freeX = 200 - layout.lines[0].width, freeY = 100 - layout.height;
    EXPECT_NEAR(layout.lines[0].x, freeX * GetParam().expectX / 2, 1);
    EXPECT_NEAR(layout.lines[0].top, freeY * GetParam().expectY / 2, 1);
}

// The three cases run along the diagonal, so each horizontal and each vertical choice is used
// once. The last argument turns the case name into the test name, which gtest wants unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Boxes, TextAlign,
    testing::Values(AlignCase{"TopLeft", HorizontalAlign::Left, VerticalAlign::Top, 0, 0},
                    AlignCase{"MiddleCenter", HorizontalAlign::Center, VerticalAlign::Middle, 1, 1},
                    AlignCase{"BottomRight", HorizontalAlign::Right, VerticalAlign::Bottom, 2, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextFixture, CentredLinesEachCentreOnTheirOwn) {
    TextSettings s = Settings();
    s.horizontal = HorizontalAlign::Center;
    TextLayout layout = TextLayout::Build("A much longer line\nshort", s, 300, 0, fonts_);
    ASSERT_EQ(layout.lines.size(), 2u);
    // 150 is the middle of the 300-pixel box. If the block were centred as a whole with its lines
    // flush left, the short line's middle would fall well left of it.
    for (const auto& line : layout.lines) EXPECT_NEAR(line.x + line.width / 2, 150, 1);
}

TEST_F(TextFixture, LineSpacingScalesTheAdvance) {
    TextSettings s = Settings();
    TextLayout single = TextLayout::Build("a\nb\nc", s, 0, 0, fonts_);
    s.lineSpacing = 2.0f;
    TextLayout doubled = TextLayout::Build("a\nb\nc", s, 0, 0, fonts_);
    int skip = single.lines[1].top - single.lines[0].top;
    EXPECT_NEAR(doubled.lines[1].top - doubled.lines[0].top, 2 * skip, 1);
    // Three lines have two advances between them, so the height grows by two skips and not three:
    // spacing is added between lines, not after the last. The tolerance is 2 because each advance
    // may round on its own.
    EXPECT_NEAR(doubled.height - single.height, 2 * skip, 2);
}

TEST_F(TextFixture, BestFitPicksTheLargestSizeThatFits) {
    TextSettings s = Settings(40);
    s.bestFit = true;
    s.minSize = 8;
    s.maxSize = 60;
    const char* text = "Félicitations ! Vous avez trouvé toutes les différences.";
    TextLayout fit = TextLayout::Build(text, s, 240, 80, fonts_);
    EXPECT_TRUE(fit.FitsBox());
    EXPECT_LT(fit.fontSize, 40);
    EXPECT_GE(fit.fontSize, 8);
    // With fitting off, the size is used as given. One size above the result must overflow, which
    // proves that the fit did not stop too early.
    TextSettings bigger = s;
    bigger.bestFit = false;
    bigger.size = fit.fontSize + 1;
    EXPECT_FALSE(TextLayout::Build(text, bigger, 240, 80, fonts_).FitsBox());

    // Short text grows up to the maximum; impossible text stays at the minimum.
    EXPECT_EQ(TextLayout::Build("Go", s, 400, 200, fonts_).fontSize, 60);
    EXPECT_EQ(TextLayout::Build(text, s, 30, 10, fonts_).fontSize, 8);
}

// A fitted label shrinks before it cuts a word ("Datenschu / tz" on a button); a word that no size
// fits whole is still cut so that it fits the box.
TEST_F(TextFixture, BestFitShrinksBeforeCuttingAWord) {
    TextSettings s = Settings(40);
    s.bestFit = true;
    s.minSize = 8;
    s.maxSize = 40;
    s.bold = true;
    TextLayout whole = TextLayout::Build("Datenschutz", s, 150, 60, fonts_);
    EXPECT_TRUE(whole.FitsBox());
    EXPECT_FALSE(whole.cutWord);
    // A single line that is not cut means the word was made smaller rather than split.
    EXPECT_EQ(whole.lines.size(), 1u);
    // One size up cuts it (or overflows): the fit is the largest whole one.
    TextSettings bigger = s;
    bigger.bestFit = false;
    bigger.size = whole.fontSize + 1;
    TextLayout up = TextLayout::Build("Datenschutz", bigger, 150, 60, fonts_);
    // Either sign will do. At a fixed size a word that is too wide is cut onto a second line, and
    // those two lines may still fit the box's height.
    EXPECT_TRUE(up.cutWord || !up.FitsBox());

    // The box is too narrow for the whole word even at size 8 but tall enough for many lines, so
    // cutting is the only way to fit.
    TextLayout tight = TextLayout::Build("Donaudampfschifffahrt", s, 40, 200, fonts_);
    EXPECT_TRUE(tight.FitsBox());
    EXPECT_TRUE(tight.cutWord);
}

TEST_F(TextFixture, BestFitScalesSizesInsideTheMarkup) {
    TextSettings s = Settings(40);
    s.bestFit = true;
    s.minSize = 5;
    s.maxSize = 20;
    TextLayout fit = TextLayout::Build("a <size=80>B</size>", s, 400, 400, fonts_);
    ASSERT_EQ(fit.fontSize, 20);
    ASSERT_EQ(fit.lines[0].segments.size(), 2u);
    // The fit turned the base size 40 into 20, a factor of one half, and the size inside the tag
    // shrinks with it: 80 becomes 40.
    EXPECT_EQ(fit.lines[0].segments[1].font->pixelSize(), 40);
}

TEST_F(TextFixture, MeasureAgreesWithLayout) {
    TextSettings s = Settings();
    TextExtent e = MeasureText("Grüße aus Köln, señor", s, 0, fonts_);
    auto font = fonts_.Get({"NotoSans", false, false, 20});
    EXPECT_EQ(e.width, font->MeasureWidth("Grüße aus Köln, señor"));
    EXPECT_EQ(e.height, font->LineSkip());
    // Half the measured width forces at least one break, so the text must get narrower and taller.
    TextExtent wrapped = MeasureText("Grüße aus Köln, señor", s, e.width / 2, fonts_);
    EXPECT_LE(wrapped.width, e.width / 2);
    EXPECT_GT(wrapped.height, e.height);
}

TEST_F(TextFixture, RendersColouredRunsInsideTheBox) {
    TextSettings s = Settings(24);
    s.color = Color::Rgb8(0, 0, 255);
    // The space after the closing tag belongs to the second run, so there are two segments and not
    // three.
    TextLayout layout = TextLayout::Build("<color=#FF0000>RRRR</color> BBBB", s, 200, 40, fonts_);
    Image image = RenderText(layout);
    ASSERT_EQ(image.width(), 200);
    ASSERT_EQ(image.height(), 40);
    const auto& segs = layout.lines.at(0).segments;
    ASSERT_EQ(segs.size(), 2u);
    // Count fully covered pixels of each colour on each side of the run boundary.
    int redLeft = 0, blueRight = 0, wrongSide = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            Rgba8 p = image.GetPixel(x, y);
            // Faint edge pixels are left out, since only well covered ones show the run's colour
            // clearly.
            if (p.a < 200) continue;
            bool red = p.r > 200 && p.b<50, blue = p.b> 200 && p.r < 50;
            // The final branch also takes pixels that are neither clearly red nor clearly blue, so
            // a mixed colour fails the test just as a misplaced one does.
            if (red && x < segs[1].x)
                ++redLeft;
            else if (blue && x >= segs[1].x)
                ++blueRight;
            else
                ++wrongSide;
        }
    EXPECT_GT(redLeft, 50);
    EXPECT_GT(blueRight, 50);
    EXPECT_EQ(wrongSide, 0);
    EXPECT_EQ(image.GetPixel(199, 0).a, 0);  // background stays transparent
}

TEST_F(TextFixture, BoldRunIsWiderThanRegular) {
    TextSettings s = Settings(24);
    TextLayout plain = TextLayout::Build("Level complete", s, 0, 0, fonts_);
    TextLayout bold = TextLayout::Build("<b>Level complete</b>", s, 0, 0, fonts_);
    TextLayout italic = TextLayout::Build("<i>Level complete</i>", s, 0, 0, fonts_);
    EXPECT_GT(bold.width, plain.width);
    // Slanting keeps the advances, so the layout's width cannot tell italic from regular and the
    // rendered pictures are compared instead.
    EXPECT_NE(RenderText(italic), RenderText(plain));
}

}  // namespace
}  // namespace eng
