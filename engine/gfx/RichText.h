#pragma once
// The rich-text markup of labels, turned into runs of uniformly styled text. Understood tags (names in
// any case): <b>, <i>, <color=#RRGGBB>, <color=#RRGGBBAA>, <color=#RGB>, <color=name>, <size=N>, <size=N%>,
// each closed by its </tag>, and <br> for a line break. Anything else that looks like a tag — unknown names,
// bad values, a closing tag with nothing open, a '<' without '>' — is kept as literal text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct TextRun {
    std::string text;  // UTF-8; may contain '\n'
    bool bold = false;
    bool italic = false;
    Color color = Color::White();
    float size = 32;  // pixels
    bool SameStyle(const TextRun& o) const {
        return bold == o.bold && italic == o.italic && color == o.color && size == o.size;
    }
};

// `base` gives the style outside every tag (its text is ignored). Adjacent runs of one style are merged.
std::vector<TextRun> ParseRichText(std::string_view markup, const TextRun& base);

// Colour names and hex forms as the <color> tag takes them.
std::optional<Color> ParseColor(std::string_view value);

}  // namespace eng
