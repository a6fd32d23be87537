#pragma once
// The stored form of unfinished levels, key "FOUND": one entry per level that has differences found but
// is not solved, joined by "%". An entry is the level id, "=", the found difference numbers (1-based,
// in the order found) joined by ",", and optionally "/" seconds played "/" misses "/" hints used, e.g.
// "p1l5=2,4/37/1/0". A level leaves the key when it is solved. Older builds never read the key.
// These functions only turn text into values and back; the game's use of the key is ResumeStore.
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct FoundRecord {
    std::vector<int> found;
    int seconds = 0;
    int misses = 0;
    int hints = 0;

    bool operator==(const FoundRecord&) const = default;
};

namespace found_progress {

inline constexpr const char* kKey = "FOUND";

// Level id and the rest of its entry, in stored order. Pieces that are not "id=..." go to `malformed`.
std::vector<std::pair<std::string, std::string>> SplitEntries(const std::string& value,
                                                              std::vector<std::string>* malformed = nullptr);
std::string JoinEntries(const std::vector<std::pair<std::string, std::string>>& entries);

// The record of a level with `differenceCount` differences, or empty with the reason in `why`: not
// numbers, a number the level does not have, a difference twice, or as many found as the level has.
std::optional<FoundRecord> ParseRecord(const std::string& text, int differenceCount, std::string& why);
std::string FormatRecord(const FoundRecord& record);

}  // namespace found_progress
