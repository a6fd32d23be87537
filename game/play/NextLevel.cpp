/*
 * Searches a level list in a circle for one that is not solved. The bank version builds the list
 * from the solved level's pack or the tutorial list and hands it to the general version.
 */
#include "game/play/NextLevel.h"

#include <algorithm>

#include "game/content/LevelBank.h"

std::optional<std::string> NextUnsolvedLevel(const std::vector<std::string>& packLevels,
                                             const std::string& solvedID,
                                             const std::function<LevelState(const std::string&)>& stateOf) {
    size_t n = packLevels.size();
    auto at = std::find(packLevels.begin(), packLevels.end(), solvedID);
    // A level outside the list starts the search at the list's first level.
    size_t start = at == packLevels.end() ? n - 1 : static_cast<size_t>(at - packLevels.begin());
    // With A, B, C, D and C solved, start is 2 and the steps visit D, A, B and lastly C, which is
    // skipped whatever its state. An empty list never enters the loop, so the wrapped n - 1 is not
    // used.
    for (size_t step = 1; step <= n; ++step) {
        const std::string& id = packLevels[(start + step) % n];
        if (id != solvedID && stateOf(id) != LevelState::solved) return id;
    }
    return std::nullopt;
}

std::optional<std::string> NextUnsolvedLevel(const LevelBank& bank, const std::string& solvedID) {
    std::vector<std::string> ids;
    auto entry = bank.indexedLevels.find(solvedID);
    if (entry == bank.indexedLevels.end()) return std::nullopt;
    if (entry->second.packID == LevelBank::kTutorialPackID) {
        for (const auto& level : bank.tutorialList)
            if (level) ids.push_back(level->levelID);
    } else if (auto pack = bank.indexedPacks.find(entry->second.packID); pack != bank.indexedPacks.end()) {
        for (const auto& level : pack->second->levels)
            if (level) ids.push_back(level->levelID);
    }
    return NextUnsolvedLevel(ids, solvedID, [&](const std::string& id) { return bank.GetLevelState(id); });
}
