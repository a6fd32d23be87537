#pragma once
// Which announcements the player has earned and not yet seen: a pack is announced once as completed
// when every one of its levels is solved, and once as available when it is unlocked (the first pack,
// open from the start, never is). What was shown is kept in the preference store under "ANNOUNCED",
// entries joined by "%" ("c:" or "a:" followed by the pack id), so that each shows once on a device.
#include <set>
#include <string>
#include <vector>

#include "game/menu/AnnouncementTypes.h"

class LevelBank;

namespace pack_announcements {

inline constexpr const char* kAnnouncedKey = "ANNOUNCED";

std::string Key(const AnnouncementPack& a);
std::set<std::string> Parse(const std::string& stored);
std::string Join(const std::set<std::string>& keys);
// In the bank's pack order, unlocks of a pack before its completion.
std::vector<AnnouncementPack> Pending(const LevelBank& bank, const std::set<std::string>& announced);
// Pending against the store, and the store's record of the given ones as shown (flushed at once).
std::vector<AnnouncementPack> PendingFromStore(const LevelBank& bank);
void MarkShown(const std::vector<AnnouncementPack>& shown);

}  // namespace pack_announcements
