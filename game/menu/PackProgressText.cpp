/*
 * Recounts the current pack's solved levels late in every frame and builds the translated progress
 * line from the count. The last line written is kept in shown_ for comparison.
 */
#include "game/menu/PackProgressText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/TextLabel.h"
#include "game/content/LevelBank.h"
#include "game/core/LangManager.h"

void PackProgressText::LateUpdate() {
    eng::TextLabel* text = label.get();
    LevelBank* bank = LevelBank::Instance();
    if (!text || !bank) return;
    auto pack = bank->GetCurrentPack();
    std::string line;
    // Without a pack, or with an empty one, the line stays empty, which clears a label written
    // earlier.
    if (pack && pack->Count() > 0) {
        int solved = 0;
        for (const auto& level : pack->levels)
            solved += level && bank->GetLevelState(level->levelID) == LevelState::solved;
        LangManager* lang = LangManager::instance.get();
        line = lang ? lang->GetString("{0} / {1} solved") : "{0} / {1} solved";
        if (size_t at = line.find("{0}"); at != std::string::npos)
            line.replace(at, 3, std::to_string(solved));
        // Searched only after the first replacement, which may have shifted this position.
        if (size_t at = line.find("{1}"); at != std::string::npos)
            line.replace(at, 3, std::to_string(pack->Count()));
    }
    // Written only on a change: an unchanged label must not redraw.
    if (line == shown_) return;
    shown_ = line;
    text->text = line;
}
