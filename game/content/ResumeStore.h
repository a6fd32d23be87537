#pragma once
// Remembers which differences of an unfinished level were found, so that leaving a level and opening it
// again carries on where the player stopped. Kept under the preference key "FOUND" (FoundProgress.h),
// written and flushed at once like the level states. A bad stored entry costs only that level's
// partial progress: one warning, the level opens fresh, nothing else is touched.
#include <functional>
#include <optional>
#include <string>

#include "game/content/FoundProgress.h"

class ResumeStore {
  public:
    // What to resume the level with, or nothing: no entry, or a bad one (one warning; the entry goes).
    static std::optional<FoundRecord> Load(const std::string& levelID, int differenceCount);
    // Replaces the level's entry and flushes the store.
    static void Store(const std::string& levelID, const FoundRecord& record);
    // Drops the level's entry (a solved level opens fresh); writes only when there was one.
    static void Forget(const std::string& levelID);
    // Once at start: one warning for pieces that are not entries.
    static void CheckStoredPieces();
    // Once the game knows every level: one warning per entry of a level the content does not have. Such
    // entries stay stored, as level states of unknown levels do.
    static void CheckStoredLevels(const std::function<bool(const std::string&)>& levelExists);
};
