/*
 * Turns label markup into styled runs in one left-to-right pass. Parser::Run offers each bracketed
 * piece to Tag, and what Tag refuses goes out as plain characters through Append. The parser's
 * state is the style in force, the list of open tags with the style each one found, and the runs
 * made so far. Opening a tag saves the style and then changes it; closing one puts back a single
 * attribute from the saved copy. ParseColor needs no parser state and can be called on its own.
 */
#include "engine/gfx/RichText.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <utility>

namespace eng {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed: std::tolower is undefined for most negative values,
    // which bytes of UTF-8 text become where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Strips one pair of matching quotes; the length check keeps a lone quote from counting as both
// ends.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Gives 0 to 15, or -1 for a character that is no hex digit; 'F' is lowered to 'f' and gives 15.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A plain decimal number, the whole of s. Not std::from_chars: the browser build's C++ library has it for
// integers only. strtof is held to what from_chars takes: no blanks, no '+', no hexadecimal.
std::optional<float> ParseNumber(std::string_view s) {
    if (s.empty() || s.size() > 64 || std::isspace(static_cast<unsigned char>(s[0])) || s[0] == '+' ||
        s.find_first_of("xX") != std::string_view::npos)
        return std::nullopt;
    // A string_view need not end in a zero byte, which strtof relies on to stop, hence the copy.
    std::string text(s);
    char* end = nullptr;
    // strtof leaves errno alone on success, so an old ERANGE would make a good number look out of
    // range.
    errno = 0;
    float value = std::strtof(text.c_str(), &end);
    // Stopping early means trailing characters: "12px" ends after the 2 and is refused.
    if (errno == ERANGE || end != text.c_str() + text.size()) return std::nullopt;
    return value;
}

enum class TagKind { Bold, Italic, Color, Size };

struct OpenTag {
    TagKind kind;
    TextRun style;  // style in force before this tag opened
};

class Parser {
  public:
    Parser(const TextRun& base) : style_(base) { style_.text.clear(); }

    std::vector<TextRun> Run(std::string_view s) {
        size_t i = 0;
        while (i < s.size()) {
            if (s[i] == '<') {
                size_t close = s.find('>', i + 1);
                size_t nextOpen = s.find('<', i + 1);
                // Another '<' before the '>' makes this one plain text, so a stray "less than"
                // sign does not swallow the real tag after it.
                if (close != std::string_view::npos &&
                    (nextOpen == std::string_view::npos || close < nextOpen) &&
                    Tag(s.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            // Going byte by byte does not split UTF-8 characters: the style changes only at tags,
            // so their bytes land in the same run.
            Append(std::string_view(&s[i], 1));
            ++i;
        }
        // Moves the result out, so a Parser is good for one Run.
        return std::move(runs_);
    }

  private:
    void Append(std::string_view text) {
        // A run starts only when text arrives in a style unlike the last run's, so a tag pair
        // around nothing leaves no empty run.
        if (runs_.empty() || !runs_.back().SameStyle(style_)) {
            runs_.push_back(style_);
            runs_.back().text.clear();
        }
        runs_.back().text += text;
    }

    // True when the tag was understood and applied; otherwise the caller keeps it as text.
    bool Tag(std::string_view body) {
        // The body is not trimmed: a blank after the name makes the tag unknown, and it stays as
        // text.
        std::string name = Lower(body);
        if (name == "br" || name == "br/" || name == "br /") {
            Append("\n");
            return true;
        }
        if (!name.empty() && name[0] == '/') return Close(name.substr(1));
        if (name == "b") return Open(TagKind::Bold, [](TextRun& s) { s.bold = true; });
        if (name == "i") return Open(TagKind::Italic, [](TextRun& s) { s.italic = true; });
        size_t eq = body.find('=');
        if (eq == std::string_view::npos) return false;
        std::string key = Lower(body.substr(0, eq));
        std::string_view value = Unquote(body.substr(eq + 1));
        if (key == "color" || key == "colour") {
            auto color = ParseColor(value);
            // A bad colour returns false before Open is reached, leaving the style and the open
            // tags untouched.
            return color && Open(TagKind::Color, [&](TextRun& s) { s.color = *color; });
        }
        if (key == "size") {
            bool percent = !value.empty() && value.back() == '%';
            auto number = ParseNumber(percent ? value.substr(0, value.size() - 1) : value);
            if (!number || *number <= 0) return false;
            // A percentage applies to the size in force, so nesting multiplies: 50% inside 50% of
            // 32 gives 16, then 8.
            return Open(TagKind::Size,
                        [&](TextRun& s) { s.size = percent ? s.size * *number / 100.f : *number; });
        }
        return false;
    }

    template <typename Change>
    bool Open(TagKind kind, Change change) {
        // The style must be saved before the change, or closing would restore the tag's own value.
        open_.push_back({kind, style_});
        change(style_);
        return true;
    }

    // Closes the innermost open tag of that kind; tags opened inside it and still open stay in force.
    bool Close(const std::string& name) {
        std::optional<TagKind> kind;
        if (name == "b")
            kind = TagKind::Bold;
        else if (name == "i")
            kind = TagKind::Italic;
        else if (name == "color" || name == "colour")
            kind = TagKind::Color;
        else if (name == "size")
            kind = TagKind::Size;
        if (!kind) return false;
        auto it =
            std::find_if(open_.rbegin(), open_.rend(), [&](const OpenTag& t) { return t.kind == *kind; });
        if (it == open_.rend()) return false;
        // Turns the reverse iterator into a forward index: with three tags open and the last one
        // matching, the distance is 3 and the index 2.
        size_t index = static_cast<size_t>(std::distance(it, open_.rend())) - 1;
        // Refers into open_, so the erase has to stay after the last use of it.
        const TextRun& before = open_[index].style;
        switch (*kind) {
            case TagKind::Bold:
                style_.bold = before.bold;
                break;
            case TagKind::Italic:
                style_.italic = before.italic;
                break;
            case TagKind::Color:
                style_.color = before.color;
                break;
            case TagKind::Size:
                style_.size = before.size;
                break;
        }
        // Tags opened later of other kinds remember the closed tag's value; give them the restored one.
        for (size_t j = index + 1; j < open_.size(); ++j) {
            TextRun& s = open_[j].style;
            switch (*kind) {
                case TagKind::Bold:
                    s.bold = before.bold;
                    break;
                case TagKind::Italic:
                    s.italic = before.italic;
                    break;
                case TagKind::Color:
                    s.color = before.color;
                    break;
                case TagKind::Size:
                    s.size = before.size;
                    break;
            }
        }
        open_.erase(open_.begin() + static_cast<long>(index));
        return true;
    }

    TextRun style_;
    std::vector<OpenTag> open_;
    std::vector<TextRun> runs_;
};

}  // namespace

std::optional<Color> ParseColor(std::string_view value) {
    if (!value.empty() && value[0] == '#') {
        std::string_view hex = value.substr(1);
        // Only these lengths are forms of a colour; the check also keeps the loop below within the
        // eight digits.
        if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
        int digits[8];
        for (size_t i = 0; i < hex.size(); ++i)
            if ((digits[i] = HexDigit(hex[i])) < 0) return std::nullopt;
        auto channel = [&](size_t i) {
            // Short forms double each digit, and 17 times a digit does that: '8' gives 136, the
            // same as "88".
            return hex.size() <= 4 ? digits[i] * 17 : digits[2 * i] * 16 + digits[2 * i + 1];
        };
        bool hasAlpha = hex.size() == 4 || hex.size() == 8;
        return Color::Rgb8(channel(0), channel(1), channel(2), hasAlpha ? channel(3) : 255);
    }
    // Packed as red, green, blue, alpha from the highest byte down. Names must be in lower case
    // here, as the value is lowered before the search.
    static constexpr std::pair<const char*, uint32_t> kNames[] = {
        {"aqua", 0x00ffffff},    {"black", 0x000000ff},    {"blue", 0x0000ffff},      {"brown", 0xa52a2aff},
        {"cyan", 0x00ffffff},    {"darkblue", 0x0000a0ff}, {"fuchsia", 0xff00ffff},   {"green", 0x008000ff},
        {"grey", 0x808080ff},    {"gray", 0x808080ff},     {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
        {"magenta", 0xff00ffff}, {"maroon", 0x800000ff},   {"navy", 0x000080ff},      {"olive", 0x808000ff},
        {"orange", 0xffa500ff},  {"purple", 0x800080ff},   {"red", 0xff0000ff},       {"silver", 0xc0c0c0ff},
        {"teal", 0x008080ff},    {"white", 0xffffffff},    {"yellow", 0xffff00ff},
    };
    std::string name = Lower(value);
    for (const auto& [n, rgba] : kNames)
        if (name == n)
            return Color::Rgb8(int(rgba >> 24), int((rgba >> 16) & 255), int((rgba >> 8) & 255),
                               int(rgba & 255));
    return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view markup, const TextRun& base) {
    // A new Parser for each call, so a tag left unclosed lasts to the end of its own text and no
    // further.
    return Parser(base).Run(markup);
}

}  // namespace eng
