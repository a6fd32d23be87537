#include "engine/gfx/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/gfx/Utf8.h"

namespace eng {
namespace {

struct StyledRun {
    std::shared_ptr<Font> font;
    Color color;
};

// A piece of one run's text.
struct Piece {
    size_t run;
    std::string text;
};

// A word with the spaces before it; a hard break ends the line after it.
struct Unit {
    std::vector<Piece> spaces, word;
    bool hardBreak = false;
};

struct LineBuild {
    std::vector<size_t> runs;  // run of each segment
    std::vector<TextLayout::Segment> segments;
    int width = 0;
    bool empty() const { return segments.empty(); }
};

class Breaker {
  public:
    Breaker(std::vector<StyledRun> runs, int maxWidth) : runs_(std::move(runs)), maxWidth_(maxWidth) {}

    // Whether a word had to be cut between characters.
    bool cutWord() const { return cutWord_; }

    std::vector<LineBuild> Break(const std::vector<Unit>& units) {
        bool paragraphStart = true;
        for (const Unit& unit : units) {
            if (!unit.word.empty()) Place(unit, paragraphStart);
            paragraphStart = false;
            if (unit.hardBreak) {
                Finish();
                paragraphStart = true;
            }
        }
        Finish();
        return std::move(lines_);
    }

  private:
    bool Fits(const LineBuild& line) const { return maxWidth_ <= 0 || line.width <= maxWidth_; }

    void Place(const Unit& unit, bool paragraphStart) {
        // Spaces that open a paragraph are kept; spaces at a wrap point vanish.
        LineBuild candidate = line_;
        if (!line_.empty() || paragraphStart) Append(candidate, unit.spaces);
        Append(candidate, unit.word);
        if (Fits(candidate)) {
            line_ = std::move(candidate);
            return;
        }
        if (!line_.empty()) {
            Finish();
            candidate = LineBuild{};
            Append(candidate, unit.word);
            if (Fits(candidate)) {
                line_ = std::move(candidate);
                return;
            }
        }
        PlaceByCodepoints(unit.word);
    }

    // A word wider than a whole line is cut between characters (at least one per line).
    void PlaceByCodepoints(const std::vector<Piece>& word) {
        for (const Piece& piece : word) {
            for (std::string_view cp : SplitCodepoints(piece.text)) {
                LineBuild candidate = line_;
                Append(candidate, {{piece.run, std::string(cp)}});
                if (!Fits(candidate) && !line_.empty()) {
                    cutWord_ = true;
                    Finish();
                    candidate = LineBuild{};
                    Append(candidate, {{piece.run, std::string(cp)}});
                }
                line_ = std::move(candidate);
            }
        }
    }

    // Pieces of the run of the last segment extend it, so kerning and shaping inside a run stay exact.
    void Append(LineBuild& line, const std::vector<Piece>& pieces) const {
        for (const Piece& piece : pieces) {
            const StyledRun& run = runs_[piece.run];
            if (!run.font) continue;
            if (line.empty() || line.runs.back() != piece.run) {
                line.runs.push_back(piece.run);
                line.segments.push_back({run.font, "", run.color, line.width, 0});
            }
            TextLayout::Segment& seg = line.segments.back();
            seg.text += piece.text;
            int newWidth = run.font->MeasureWidth(seg.text);
            line.width += newWidth - seg.width;
            seg.width = newWidth;
        }
    }

    void Finish() {
        lines_.push_back(std::move(line_));
        line_ = LineBuild{};
    }

    std::vector<StyledRun> runs_;
    int maxWidth_;
    LineBuild line_;
    std::vector<LineBuild> lines_;
    bool cutWord_ = false;
};

std::vector<Unit> SplitUnits(const std::vector<TextRun>& runs) {
    std::vector<Unit> units(1);
    for (size_t r = 0; r < runs.size(); ++r) {
        const std::string& text = runs[r].text;
        size_t i = 0;
        while (i < text.size()) {
            char c = text[i];
            if (c == '\r') {  // texts written on Windows end lines with "\r\n"
                ++i;
                continue;
            }
            if (c == '\n') {
                units.back().hardBreak = true;
                units.emplace_back();
                ++i;
                continue;
            }
            bool isSpace = c == ' ' || c == '\t';
            size_t j = i;
            while (j < text.size() && text[j] != '\n' && text[j] != '\r' &&
                   ((text[j] == ' ' || text[j] == '\t') == isSpace))
                ++j;
            std::string chunk = text.substr(i, j - i);
            if (isSpace) {
                std::replace(chunk.begin(), chunk.end(), '\t', ' ');
                // Spaces after a word start the next unit.
                if (!units.back().word.empty()) units.emplace_back();
                units.back().spaces.push_back({r, std::move(chunk)});
            } else {
                units.back().word.push_back({r, std::move(chunk)});
            }
            i = j;
        }
    }
    return units;
}

TextLayout BuildAtSize(std::string_view text, const TextSettings& settings, int size, int boxWidth,
                       int boxHeight, FontLibrary& fonts) {
    TextRun base;
    base.bold = settings.bold;
    base.italic = settings.italic;
    base.color = settings.color;
    base.size = static_cast<float>(settings.size);
    std::vector<TextRun> runs;
    if (settings.richText) {
        runs = ParseRichText(text, base);
    } else {
        runs.push_back(base);
        runs.back().text = std::string(text);
    }
    // Sizes inside the markup scale with the base size when best fit changes it.
    float scale = settings.size > 0 ? static_cast<float>(size) / static_cast<float>(settings.size) : 1.f;
    auto fontFor = [&](const TextRun& r) {
        int px = std::max(1, static_cast<int>(std::lround(r.size * scale)));
        return fonts.Get({settings.family, r.bold, r.italic, px});
    };
    std::vector<StyledRun> styled;
    for (const TextRun& r : runs) styled.push_back({fontFor(r), r.color});
    std::shared_ptr<Font> baseFont = fontFor(base);

    int wrapWidth = settings.wrap ? boxWidth : 0;
    Breaker breaker(std::move(styled), wrapWidth);
    std::vector<LineBuild> built = breaker.Break(SplitUnits(runs));

    TextLayout layout;
    layout.cutWord = breaker.cutWord();
    layout.boxWidth = boxWidth;
    layout.boxHeight = boxHeight;
    layout.fontSize = size;
    int top = 0, lastSkip = 0;
    for (LineBuild& b : built) {
        TextLayout::Line line;
        int ascent = 0, skip = 0;
        for (const auto& seg : b.segments) {
            ascent = std::max(ascent, seg.font->Ascent());
            skip = std::max(skip, seg.font->LineSkip());
        }
        if (b.segments.empty() && baseFont) {
            ascent = baseFont->Ascent();
            skip = baseFont->LineSkip();
        }
        line.segments = std::move(b.segments);
        line.width = b.width;
        line.top = top;
        line.baseline = top + ascent;
        line.height = static_cast<int>(std::lround(skip * settings.lineSpacing));
        top += line.height;
        lastSkip = skip;
        layout.width = std::max(layout.width, line.width);
        layout.lines.push_back(std::move(line));
    }
    // The last line needs its own height, not the spacing to a next one.
    if (!layout.lines.empty()) layout.height = top - layout.lines.back().height + lastSkip;

    int alignWidth = boxWidth > 0 ? boxWidth : layout.width;
    int offsetY = 0;
    if (boxHeight > 0 && settings.vertical == VerticalAlign::Middle)
        offsetY = (boxHeight - layout.height) / 2;
    if (boxHeight > 0 && settings.vertical == VerticalAlign::Bottom) offsetY = boxHeight - layout.height;
    for (TextLayout::Line& line : layout.lines) {
        if (settings.horizontal == HorizontalAlign::Center) line.x = (alignWidth - line.width) / 2;
        if (settings.horizontal == HorizontalAlign::Right) line.x = alignWidth - line.width;
        line.top += offsetY;
        line.baseline += offsetY;
        for (auto& seg : line.segments) seg.x += line.x;
    }
    return layout;
}

}  // namespace

bool TextLayout::FitsBox() const {
    return (boxWidth <= 0 || width <= boxWidth) && (boxHeight <= 0 || height <= boxHeight);
}

TextLayout TextLayout::Build(std::string_view text, const TextSettings& settings, int boxWidth, int boxHeight,
                             FontLibrary& fonts) {
    if (!settings.bestFit || boxWidth <= 0 || boxHeight <= 0)
        return BuildAtSize(text, settings, settings.size, boxWidth, boxHeight, fonts);
    // The largest size that fits without cutting a word between characters ("Datenschu / tz" where a
    // smaller size keeps the word whole); sizes that fit form a prefix, so bisect. Most texts fit at
    // their largest size, which is tried first. Where even the smallest size must cut a word, fitting the
    // box is all that is asked.
    int lo = std::max(1, std::min(settings.minSize, settings.maxSize)), hi = std::max(lo, settings.maxSize);
    if (hi > lo) {
        TextLayout largest = BuildAtSize(text, settings, hi, boxWidth, boxHeight, fonts);
        if (largest.FitsBox() && !largest.cutWord) return largest;
        --hi;
    }
    TextLayout best = BuildAtSize(text, settings, lo, boxWidth, boxHeight, fonts);
    if (!best.FitsBox()) return best;
    const bool keepWords = !best.cutWord;
    auto fits = [keepWords](const TextLayout& l) { return l.FitsBox() && (!keepWords || !l.cutWord); };
    while (lo < hi) {
        int mid = (lo + hi + 1) / 2;
        TextLayout trial = BuildAtSize(text, settings, mid, boxWidth, boxHeight, fonts);
        if (fits(trial)) {
            lo = mid;
            best = std::move(trial);
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

TextExtent MeasureText(std::string_view text, const TextSettings& settings, int maxWidth,
                       FontLibrary& fonts) {
    TextSettings unaligned = settings;
    unaligned.bestFit = false;
    TextLayout layout = TextLayout::Build(text, unaligned, maxWidth, 0, fonts);
    return {layout.width, layout.height};
}

}  // namespace eng
