/*
 * Polls the LevelButton on the same object late in the frame and rewrites two labels when its
 * level differs from the last one shown. The number comes from the level bank, the count from the
 * level itself through a translated pattern. Either label may be missing without affecting the
 * other.
 */
#include "game/menu/LevelCardCaption.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/TextLabel.h"
#include "game/content/LevelBank.h"
#include "game/core/LangManager.h"
#include "game/menu/LevelButton.h"

namespace {
// 1-based place of the level in the pack that holds it (or in the tutorial list); 0 when unknown.
int NumberInPack(const QVRLevel& level) {
    LevelBank* bank = LevelBank::Instance();
    if (!bank) return 0;
    auto entry = bank->indexedLevels.find(level.levelID);
    if (entry == bank->indexedLevels.end()) return 0;
    const auto* list = &bank->tutorialList;
    // The tutorial list stands in when the entry's pack ID is not indexed.
    if (auto pack = bank->indexedPacks.find(entry->second.packID); pack != bank->indexedPacks.end())
        list = &pack->second->levels;
    // Empty slots are skipped but still take a number: a level behind one empty slot gets 2.
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i] && (*list)[i]->levelID == level.levelID) return static_cast<int>(i) + 1;
    return 0;
}
}  // namespace

void LevelCardCaption::LateUpdate() {
    auto* button = gameObject().GetComponent<LevelButton>();
    const QVRLevel* level = button ? button->targetLevel.get() : nullptr;
    // Compares pointers only, so shownFor_ is never dereferenced and may outlive its level.
    if (!level || level == shownFor_) return;
    shownFor_ = level;
    int number = NumberInPack(*level);
    if (eng::TextLabel* t = numberText.get()) t->text = number > 0 ? std::to_string(number) : "";
    if (eng::TextLabel* t = countText.get()) {
        LangManager* lang = LangManager::instance.get();
        // The pattern is translated with its placeholder intact, so one translation serves every
        // plural count.
        std::string key = level->Count() == 1 ? "{0} difference" : "{0} differences";
        std::string text = lang ? lang->GetString(key) : key;
        if (size_t at = text.find("{0}"); at != std::string::npos)
            text.replace(at, 3, std::to_string(level->Count()));
        t->text = text;
    }
}
