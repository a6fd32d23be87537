/*
 * Turns the player's progress into "%"-joined text and back, and moves that text to and from the
 * preference store. Loading reads a key and parses it into a table; saving formats the whole
 * table, replaces the stored text and flushes. In both tables the vector gives the order and the
 * index maps an id to its position there, so the two must change together.
 */
#include "game/content/ProgressStore.h"

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

bool PackUnlockList::Add(const std::string& id) {
    // The position is the size before the push. A duplicate makes emplace fail, and the list stays
    // as it was.
    if (!index_.emplace(id, ids_.size()).second) return false;
    ids_.push_back(id);
    return true;
}

LevelState LevelStateTable::Get(const std::string& id) const {
    auto it = index_.find(id);
    return it == index_.end() ? LevelState::unseen : entries_[it->second].second;
}

void LevelStateTable::Set(const std::string& id, LevelState state) {
    // This also means that a level with a stored state cannot be put back to unseen.
    if (state == LevelState::unseen) return;
    auto [it, fresh] = index_.emplace(id, entries_.size());
    if (fresh)
        entries_.emplace_back(id, state);
    else
        entries_[it->second].second = state;
}

namespace ProgressStore {
namespace {
// Calls `piece` for every "%"-separated piece of text, empty ones included.
template <typename F>
void ForEachPiece(std::string_view text, F piece) {
    // "a%%b" gives "a", "" and "b". At the last piece sep is npos, so substr takes all that is
    // left.
    for (;;) {
        size_t sep = text.find('%');
        piece(text.substr(0, sep));
        if (sep == std::string_view::npos) return;
        text.remove_prefix(sep + 1);
    }
}

std::string Read(const char* key) {
    if (eng::Prefs::HasKey(key) && !eng::Prefs::HasString(key))
        eng::Log::Error(std::string("Preference \"") + key + "\" in " + eng::Prefs::Path() +
                        " is not a string; read as empty (it is written anew with the next change)");
    return eng::Prefs::GetString(key, "");
}
}  // namespace

std::string FormatPacks(const PackUnlockList& packs) {
    std::string text;
    for (const std::string& id : packs) text += "%" + id;
    // Every entry was written with a "%" before it, so only the first one is surplus: "%ua%sb"
    // becomes "ua%sb".
    if (!text.empty()) text.erase(0, 1);
    return text;
}

std::string FormatLevels(const LevelStateTable& levels) {
    std::string text;
    for (const auto& [id, state] : levels) {
        if (state == LevelState::unsolved) text += "%u" + id;
        if (state == LevelState::solved) text += "%s" + id;
    }
    if (!text.empty()) text.erase(0, 1);
    return text;
}

void ParsePacks(std::string_view text, PackUnlockList& into) {
    if (text.empty()) return;
    ForEachPiece(text, [&](std::string_view id) { into.Add(std::string(id)); });
}

// Entries are added to what the table already holds; it is not cleared first. "sb" marks level "b"
// as solved.
void ParseLevels(std::string_view text, LevelStateTable& into) {
    if (text.empty()) return;
    ForEachPiece(text, [&](std::string_view piece) {
        if (piece.empty()) return;
        if (piece[0] == 's') into.Set(std::string(piece.substr(1)), LevelState::solved);
        if (piece[0] == 'u') into.Set(std::string(piece.substr(1)), LevelState::unsolved);
    });
}

void LoadPacks(PackUnlockList& into) {
    ParsePacks(Read(kPacksKey), into);
}

void LoadLevels(LevelStateTable& into) {
    ParseLevels(Read(kLevelsKey), into);
}

void SavePacks(const PackUnlockList& packs) {
    eng::Prefs::SetString(kPacksKey, FormatPacks(packs));
    eng::Prefs::Save();
}

void SaveLevels(const LevelStateTable& levels) {
    eng::Prefs::SetString(kLevelsKey, FormatLevels(levels));
    eng::Prefs::Save();
}
}  // namespace ProgressStore
