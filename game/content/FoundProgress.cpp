/*
 * Turns the stored text of unfinished levels into records and back, with functions that keep no
 * state between calls. Reading takes two steps: SplitEntries cuts the value into ids and raw
 * rests, then ParseRecord checks one rest against the difference count the caller gives for that
 * level. Writing runs the other way, with FormatRecord making the rests that JoinEntries puts
 * together.
 */
#include "game/content/FoundProgress.h"

#include <algorithm>
#include <charconv>

namespace found_progress {
namespace {

// Keeps empty pieces and returns at least one: "2,,4" gives "2", "", "4", and an empty text gives
// one empty piece. That is how the parsers notice a doubled or trailing separator.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(sep, start);
        pieces.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return pieces;
        start = at + 1;
    }
}

// A whole decimal number without sign, at most six digits (no stored count or time comes near that).
std::optional<int> Number(const std::string& text) {
    // The length limit also keeps the value well inside int.
    if (text.empty() || text.size() > 6) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12x" yields 12; comparing `end`
    // with the end of the text rejects it.
    if (ec != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> SplitEntries(const std::string& value,
                                                              std::vector<std::string>* malformed) {
    std::vector<std::pair<std::string, std::string>> entries;
    // Without this, an empty value would split into one empty piece and count as malformed.
    if (value.empty()) return entries;
    for (const std::string& piece : Split(value, '%')) {
        // The last "=": level ids never hold one, but an odd id must not shift the list.
        size_t at = piece.rfind('=');
        // The id must not be empty, but an empty rest passes here and is refused by ParseRecord.
        if (at == std::string::npos || at == 0) {
            if (malformed) malformed->push_back(piece);
            continue;
        }
        entries.emplace_back(piece.substr(0, at), piece.substr(at + 1));
    }
    return entries;
}

std::string JoinEntries(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string text;
    for (const auto& [id, rest] : entries) text += (text.empty() ? "" : "%") + id + "=" + rest;
    return text;
}

std::optional<FoundRecord> ParseRecord(const std::string& text, int differenceCount, std::string& why) {
    std::vector<std::string> fields = Split(text, '/');
    if (fields.size() != 1 && fields.size() != 4) {
        why = "it has " + std::to_string(fields.size()) + " fields";
        return std::nullopt;
    }
    FoundRecord record;
    for (const std::string& piece : Split(fields[0], ',')) {
        std::optional<int> n = Number(piece);
        if (!n) {
            why = "'" + piece + "' is not a difference number";
            return std::nullopt;
        }
        if (*n < 1 || *n > differenceCount) {
            why = "the level has no difference " + std::to_string(*n);
            return std::nullopt;
        }
        // Distinct numbers within range are what let the size test below mean "all found": with 3
        // differences "1,3" passes and "1,3,2" is refused.
        if (std::find(record.found.begin(), record.found.end(), *n) != record.found.end()) {
            why = "difference " + std::to_string(*n) + " is listed twice";
            return std::nullopt;
        }
        record.found.push_back(*n);
    }
    // Every difference found means the level was solved; an unsolved level with all of them found
    // could never complete again.
    if (static_cast<int>(record.found.size()) >= differenceCount) {
        why = "it lists " + std::to_string(record.found.size()) + " of the level's " +
              std::to_string(differenceCount) + " differences";
        return std::nullopt;
    }
    // With one field only, the time, misses and hints stay 0.
    if (fields.size() == 4) {
        std::optional<int> s = Number(fields[1]), m = Number(fields[2]), h = Number(fields[3]);
        if (!s || !m || !h) {
            why = "its time, misses or hints are not whole numbers";
            return std::nullopt;
        }
        record.seconds = *s;
        record.misses = *m;
        record.hints = *h;
    }
    return record;
}

// Writes all four fields even when they are zero. A record with nothing found starts with "/",
// which ParseRecord refuses.
std::string FormatRecord(const FoundRecord& record) {
    // Appended piece by piece: GCC 12's optimiser warns falsely (-Wrestrict) about chained temporaries here.
    std::string text;
    for (int n : record.found) {
        if (!text.empty()) text += ',';
        text += std::to_string(n);
    }
    for (int v : {record.seconds, record.misses, record.hints}) {
        text += '/';
        text += std::to_string(v);
    }
    return text;
}

}  // namespace found_progress
