#pragma once
// Places text in a box: word wrap at the box width, explicit line breaks, horizontal and vertical
// alignment, line spacing, and an optional best fit that picks the largest size between min and max at
// which everything fits. Pure measuring: nothing is rasterised here (TextRenderer does that).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/gfx/FontLibrary.h"
#include "engine/gfx/RichText.h"

namespace eng {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextSettings {
    std::string family = FontLibrary::kDefaultFamily;
    int size = 32;  // pixels
    bool bold = false;
    bool italic = false;
    Color color = Color::White();
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    float lineSpacing = 1.0f;  // multiple of the font's line height
    bool richText = true;
    bool wrap = true;  // break lines at the box width
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
};

// A laid-out block: positions in pixels relative to the box's top-left corner.
struct TextLayout {
    struct Segment {
        std::shared_ptr<Font> font;
        std::string text;
        Color color;
        int x = 0;  // left edge of the segment within the box
        int width = 0;
    };
    struct Line {
        std::vector<Segment> segments;
        int x = 0, top = 0, baseline = 0;  // within the box
        int width = 0, height = 0;         // height: the advance to the next line
    };
    std::vector<Line> lines;
    int width = 0, height = 0;  // of the text block
    int boxWidth = 0, boxHeight = 0;
    int fontSize = 0;      // the base size used (differs from the settings' after a best fit)
    bool cutWord = false;  // a word wider than a line was cut between characters

    // Laid out for a box of w x h pixels; w <= 0 means no width limit, h <= 0 no height to align in.
    static TextLayout Build(std::string_view text, const TextSettings& settings, int boxWidth, int boxHeight,
                            FontLibrary& fonts = FontLibrary::Shared());
    bool FitsBox() const;
};

// The size the text needs when given at most `maxWidth` pixels per line (<= 0: unlimited).
struct TextExtent {
    int width = 0, height = 0;
};
TextExtent MeasureText(std::string_view text, const TextSettings& settings, int maxWidth = 0,
                       FontLibrary& fonts = FontLibrary::Shared());

}  // namespace eng
