/*
 * Keeps one text record per unfinished level, all of them under a single preference key. Each
 * operation reads and splits the whole stored text, finds the level's entry, and writes everything
 * back if something changed. Nothing is cached between calls, so the preference store is the only
 * state. The two check methods only log and leave the stored text alone.
 */
#include "game/content/ResumeStore.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

Entries Read() {
    return found_progress::SplitEntries(eng::Prefs::GetString(found_progress::kKey, ""));
}

// An empty list removes the key instead of storing an empty text. The flush follows in both cases.
void Write(const Entries& entries) {
    if (entries.empty())
        eng::Prefs::DeleteKey(found_progress::kKey);
    else
        eng::Prefs::SetString(found_progress::kKey, found_progress::JoinEntries(entries));
    eng::Prefs::Save();
}

// The iterator points into the caller's list, so it must be used before that list changes in
// another way.
Entries::iterator Find(Entries& entries, const std::string& levelID) {
    return std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == levelID; });
}

}  // namespace

std::optional<FoundRecord> ResumeStore::Load(const std::string& levelID, int differenceCount) {
    Entries entries = Read();
    auto it = Find(entries, levelID);
    if (it == entries.end()) return std::nullopt;
    std::string why;
    // The record is checked against the level's present number of differences; on failure the
    // reason goes into the warning below.
    std::optional<FoundRecord> record = found_progress::ParseRecord(it->second, differenceCount, why);
    if (record) return record;
    eng::Log::Warning("Warning! Stored progress of level " + levelID + " (" + found_progress::kKey + " \"" +
                      it->second + "\") is ignored: " + why + "; the level opens fresh");
    // Dropping the bad entry keeps the warning from coming back: the next Load finds no entry and
    // returns nothing silently. The message above uses the entry's text, so it has to come before
    // the erase.
    entries.erase(it);
    Write(entries);
    return std::nullopt;
}

void ResumeStore::Store(const std::string& levelID, const FoundRecord& record) {
    Entries entries = Read();
    std::string text = found_progress::FormatRecord(record);
    // A known level keeps its place in the list; a new one goes to the end.
    if (auto it = Find(entries, levelID); it != entries.end())
        it->second = std::move(text);
    else
        entries.emplace_back(levelID, std::move(text));
    Write(entries);
}

void ResumeStore::Forget(const std::string& levelID) {
    Entries entries = Read();
    auto it = Find(entries, levelID);
    if (it == entries.end()) return;
    entries.erase(it);
    Write(entries);
}

void ResumeStore::CheckStoredPieces() {
    std::vector<std::string> malformed;
    found_progress::SplitEntries(eng::Prefs::GetString(found_progress::kKey, ""), &malformed);
    if (!malformed.empty())
        eng::Log::Warning(std::string("Warning! ") + std::to_string(malformed.size()) + " piece(s) of " +
                          found_progress::kKey + " are not level entries and are ignored, first \"" +
                          malformed.front() + "\"");
}

void ResumeStore::CheckStoredLevels(const std::function<bool(const std::string&)>& levelExists) {
    for (const auto& [id, rest] : Read())
        if (!levelExists(id))
            eng::Log::Warning(std::string("Warning! ") + found_progress::kKey +
                              " remembers found differences of level " + id +
                              ", which this game does not have; they are ignored");
}
