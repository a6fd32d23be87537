// Texts kept between runs: read back exactly as they are drawn, and drawn afresh whenever anything they
// are drawn from changes.
#include "engine/gfx/KeptText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Log.h"
#include "engine/gfx/PictureCache.h"
#include "engine/gfx/TextRenderer.h"
#include "tests/support/EngineTest.h"

namespace eng {
namespace {

// Gives each test a kept-text folder of its own inside a scratch folder. The cache's folder is a
// static setting, so it is set before each test and reset after it, while dir still exists. The
// tests use one slot, "title", whose file is SlotFile().
class KeptTextTest : public ::testing::Test {
  protected:
    void SetUp() override { PictureCache::SetFolder((dir.path() / "kept").string()); }
    void TearDown() override { PictureCache::SetFolder(""); }
    std::filesystem::path SlotFile() const { return dir.path() / "kept" / "title.pic"; }
    // Changes one pixel of the kept file, so that a text read back from it shows.
    void Spoil() const {
        // Opening for both reading and writing keeps the contents, where writing alone would empty
        // the file; the file must exist already. The put replaces the last byte, and the stream's
        // destructor writes it out before the function returns.
        std::fstream f(SlotFile(), std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(-1, std::ios::end);
        f.put('\x7f');
    }
    static TextSettings Title() {
        TextSettings s;
        s.family = "Comfortaa";
        s.size = 40;
        s.bold = true;
        return s;
    }
    test::ScratchDir dir;
    FontLibrary fonts;
};

// Compares three pictures for each case: one drawn without the cache, one from the call that fills
// the slot, and one from a second call with another font library. Spoiling the file afterwards
// proves where the second one came from.
TEST_F(KeptTextTest, AKeptTextIsTheTextDrawnFresh) {
    struct Case {
        const char* what;
        std::string text;
        std::function<void(TextSettings&)> set;
        int w, h;
    };
    const Case cases[] = {
        {"bold title", "Double Take", [](TextSettings&) {}, 300, 60},
        {"fitted to a narrow box", "Spot the differences",
         [](TextSettings& s) { s.bestFit = true, s.minSize = 8, s.maxSize = 40; }, 120, 30},
        {"wrapped and centred", "Tap to play the first level",
         [](TextSettings& s) {
             s.family = "NotoSans", s.bold = false, s.horizontal = HorizontalAlign::Center;
             s.vertical = VerticalAlign::Middle;
         },
         140, 90},
        {"rich text in colours", "<b>Found</b> <color=#ff8000>3</color> of <i>7</i>",
         [](TextSettings& s) { s.family = "NotoSans", s.bold = false, s.richText = true; }, 220, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case left a spoilt file in the same slot. Without it, the existence check
        // below can only pass if this case writes its own.
        std::filesystem::remove(SlotFile());
        TextSettings s = Title();
        c.set(s);
        TextLayout fresh = TextLayout::Build(c.text, s, c.w, c.h, fonts);
        const Image expected = RenderText(fresh);
        // Two blank pictures would also compare as equal, so the text has to leave visible pixels.
        ASSERT_GT(CountDifferentPixels(expected, Image(c.w, c.h)), 0);
        RenderedText first = RenderTextKept("title", c.text, s, c.w, c.h, fonts);
        ASSERT_TRUE(std::filesystem::exists(SlotFile()));
        // Read back by another run, with a library of its own that has opened no face.
        FontLibrary later;
        RenderedText back = RenderTextKept("title", c.text, s, c.w, c.h, later);
        EXPECT_EQ(CountDifferentPixels(first.image, expected), 0);
        EXPECT_EQ(CountDifferentPixels(back.image, expected), 0);
        // The size must survive the file as well. In the fitted case it is chosen by the layout
        // between 8 and 40, so the settings alone do not tell it.
        EXPECT_EQ(back.fontSize, fresh.fontSize);
        // ... and it was the file that was read.
        Spoil();
        // Exactly one pixel: 0 would mean that the text was drawn afresh and the file ignored.
        EXPECT_EQ(CountDifferentPixels(RenderTextKept("title", c.text, s, c.w, c.h, later).image, expected),
                  1);
    }
}

// Each case fills the slot with one text, then asks for it with a single thing changed and
// compares the result with a picture drawn without the cache.
TEST_F(KeptTextTest, AnyChangeDrawsItAfresh) {
    // The faces' files come from the assets folder; "swapped" gives the regular face another family's bytes.
    auto assetsFonts = [](bool swapped) {
        return FontLibrary(
            [swapped](const std::string& file) -> std::optional<std::vector<uint8_t>> {
                // The library still asks for the regular face by its usual name and only the bytes
                // differ, so a check by file name would miss the change.
                std::string name = swapped && file == "NotoSans-Regular.ttf" ? "Comfortaa-Regular.ttf" : file;
                std::ifstream in(FontLibrary::DefaultFontFolder() + name, std::ios::binary);
                if (!in) return std::nullopt;
                return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
            },
            "the assets");
    };
    struct Case {
        const char* what;
        std::string text;
        std::function<void(TextSettings&)> set;
        int w;
        bool swapped;
    };
    const Case cases[] = {
        {"text", "Double Takes", [](TextSettings&) {}, 300, false},
        {"family", "Double Take", [](TextSettings& s) { s.family = "NotoSans"; }, 300, false},
        {"size", "Double Take", [](TextSettings& s) { s.size = 41; }, 300, false},
        {"weight", "Double Take", [](TextSettings& s) { s.bold = false; }, 300, false},
        {"colour", "Double Take", [](TextSettings& s) { s.color = Color::Rgb8(255, 200, 0); }, 300, false},
        {"box", "Double Take", [](TextSettings&) {}, 310, false},
        {"the face file's bytes", "Double Take",
         [](TextSettings& s) { s.family = "NotoSans", s.bold = false; }, 300, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FontLibrary before = assetsFonts(false), after = assetsFonts(c.swapped);
        TextSettings original = Title();
        // Here the settings must be equal in both calls, so the case's change goes into the
        // original too. Applying it again below does no harm, as it only assigns constants.
        if (c.swapped) c.set(original);  // the same settings, other bytes
        // The slot is not cleared between cases: from the second case on, this call must itself
        // replace the text left by the one before.
        RenderTextKept("title", "Double Take", original, 300, 60, before);
        // Marks the old picture, so that one wrongly read back differs from a fresh drawing.
        Spoil();
        TextSettings changed = original;
        c.set(changed);
        const Image expected = RenderText(c.text, changed, c.w, 60, after);
        ASSERT_GT(CountDifferentPixels(expected, Image(c.w, 60)), 0);
        EXPECT_EQ(
            CountDifferentPixels(RenderTextKept("title", c.text, changed, c.w, 60, after).image, expected),
            0);
        // The slot now holds the new text.
        FontLibrary later = assetsFonts(c.swapped);
        // A library not used before, over the same bytes, must give the new picture again and not
        // the original one.
        EXPECT_EQ(
            CountDifferentPixels(RenderTextKept("title", c.text, changed, c.w, 60, later).image, expected),
            0);
    }
}

TEST_F(KeptTextTest, WithoutItsFaceATextIsNotKeptAndTheMissingFileIsStillSaid) {
    // Every face is reported missing, whatever its name.
    FontLibrary none([](const std::string&) { return std::nullopt; }, "an empty folder");
    LogCapture log;
    RenderedText drawn = RenderTextKept("title", "Double Take", Title(), 300, 60, none);
    // A missing face is no failure for the caller: a picture of the full width still comes back.
    EXPECT_EQ(drawn.image.width(), 300);
    EXPECT_FALSE(std::filesystem::exists(SlotFile()));
    // One message for each file, not one for each glyph. NotoSans is looked for as well, though
    // the settings name only Comfortaa.
    EXPECT_EQ(log.Count("Comfortaa-Regular.ttf' not found"), 1);
    EXPECT_EQ(log.Count("NotoSans-Regular.ttf' not found"), 1);
}

}  // namespace
}  // namespace eng
