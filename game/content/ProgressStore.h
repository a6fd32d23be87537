#pragma once
// The player's progress as the preference store keeps it, apart from the level bank so that it can be
// read and tested alone. "PACKS" holds the unlocked pack ids joined by "%"; "LEVELS" holds the level
// states, "s" (solved) or "u" (unsolved) followed by the id, joined by "%". Both tables keep insertion
// order, which is the order they are written in, and look ids up through a hash index so that reading
// a long stored list stays linear.
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/content/LevelState.h"

// Unlocked pack ids, each once, in the order they were unlocked.
class PackUnlockList {
  public:
    bool Contains(const std::string& id) const { return index_.count(id) > 0; }
    // False when the id was already there.
    bool Add(const std::string& id);
    const std::vector<std::string>& Ids() const { return ids_; }
    size_t size() const { return ids_.size(); }
    bool empty() const { return ids_.empty(); }
    auto begin() const { return ids_.begin(); }
    auto end() const { return ids_.end(); }
    friend bool operator==(const PackUnlockList& a, const std::vector<std::string>& b) { return a.ids_ == b; }

  private:
    std::vector<std::string> ids_;
    std::unordered_map<std::string, size_t> index_;
};

// Level states by id, in the order levels first received one. Never holds `unseen`.
class LevelStateTable {
  public:
    using Entry = std::pair<std::string, LevelState>;
    LevelState Get(const std::string& id) const;
    // Overwrites an existing entry in place; a new id goes to the end. `unseen` is not stored.
    void Set(const std::string& id, LevelState state);
    const std::vector<Entry>& Entries() const { return entries_; }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    friend bool operator==(const LevelStateTable& a, const std::vector<Entry>& b) { return a.entries_ == b; }

  private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t> index_;
};

namespace ProgressStore {
constexpr const char* kPacksKey = "PACKS";
constexpr const char* kLevelsKey = "LEVELS";

// The stored texts, as pure functions.
std::string FormatPacks(const PackUnlockList& packs);
std::string FormatLevels(const LevelStateTable& levels);
// Add what the text holds. An empty piece, or a "LEVELS" piece starting with anything but "s" or "u",
// is skipped; a later "LEVELS" piece for the same id overwrites the earlier one.
void ParsePacks(std::string_view text, PackUnlockList& into);
void ParseLevels(std::string_view text, LevelStateTable& into);

// Read from and write to the preference store (a write is flushed at once). A key that holds
// something other than a string is reported once and read as empty.
void LoadPacks(PackUnlockList& into);
void LoadLevels(LevelStateTable& into);
void SavePacks(const PackUnlockList& packs);
void SaveLevels(const LevelStateTable& levels);
}  // namespace ProgressStore
