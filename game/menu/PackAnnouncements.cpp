#include "game/menu/PackAnnouncements.h"

#include <algorithm>

#include "engine/core/Prefs.h"
#include "game/content/LevelBank.h"

namespace pack_announcements {

std::string Key(const AnnouncementPack& a) {
    return (a.type == AnnouncementType::PackComplete ? "c:" : "a:") + a.packID;
}

std::set<std::string> Parse(const std::string& stored) {
    std::set<std::string> keys;
    size_t start = 0;
    while (start <= stored.size()) {
        size_t end = stored.find('%', start);
        if (end == std::string::npos) end = stored.size();
        if (end > start) keys.insert(stored.substr(start, end - start));
        start = end + 1;
    }
    return keys;
}

std::string Join(const std::set<std::string>& keys) {
    std::string text;
    for (const std::string& k : keys) text += (text.empty() ? "" : "%") + k;
    return text;
}

bool AllSolved(const LevelBank& bank, const QVRPack& pack) {
    return !pack.levels.empty() &&
           std::all_of(pack.levels.begin(), pack.levels.end(), [&](const auto& level) {
               return level && bank.GetLevelState(level->levelID) == LevelState::solved;
           });
}

std::vector<AnnouncementPack> Pending(const LevelBank& bank, const std::set<std::string>& announced) {
    std::vector<AnnouncementPack> out;
    const auto& packs = bank.GetAllPacks();
    for (size_t i = 0; i < packs.size(); ++i) {
        const auto& pack = packs[i];
        if (!pack) continue;
        const bool unlocked = std::find(bank.PackUnlocks.begin(), bank.PackUnlocks.end(), pack->packID) !=
                              bank.PackUnlocks.end();
        // Only an unlocked pack can have been played through; the others stay unread. One whose file
        // fails is leaving the bank.
        if (unlocked && !pack->ReadFile()) continue;
        const AnnouncementPack available{AnnouncementType::PackAvailable, pack->packID};
        if (i > 0 && unlocked && !announced.count(Key(available))) out.push_back(available);
        // A pack whose files wait counts as solved only once they are read, since a level whose file
        // fails leaves the pack; whether every listed level is solved tells first whether to read them.
        if (!pack->LevelsRead() && AllSolved(bank, *pack)) pack->ReadLevels();
        const bool solved = pack->LevelsRead() && AllSolved(bank, *pack);
        const AnnouncementPack complete{AnnouncementType::PackComplete, pack->packID};
        if (solved && !announced.count(Key(complete))) out.push_back(complete);
    }
    return out;
}

std::vector<AnnouncementPack> PendingFromStore(const LevelBank& bank) {
    return Pending(bank, Parse(eng::Prefs::GetString(kAnnouncedKey, "")));
}

void MarkShown(const std::vector<AnnouncementPack>& shown) {
    if (shown.empty()) return;
    std::set<std::string> keys = Parse(eng::Prefs::GetString(kAnnouncedKey, ""));
    for (const AnnouncementPack& a : shown) keys.insert(Key(a));
    eng::Prefs::SetString(kAnnouncedKey, Join(keys));
    eng::Prefs::Save();
}

}  // namespace pack_announcements
