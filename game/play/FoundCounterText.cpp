/*
 * Polls the level manager after the frame's updates and rewrites the label's text and position
 * only when a number has changed.
 */
#include "game/play/FoundCounterText.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/play/LevelManager.h"
#include "game/play/RowLayout.h"

void FoundCounterText::LateUpdate() {
    LevelManager* manager = LevelManager::CurrentLevelManager();
    eng::TextLabel* text = label.get();
    if (!text) return;
    int count = manager && manager->currentLevel ? manager->currentLevel->Count() : 0;
    int found = manager ? manager->differencesFound : 0;
    if (found == shownFound_ && count == shownCount_) return;
    shownFound_ = found;
    shownCount_ = count;
    text->text = count > 0 ? std::to_string(found) + " / " + std::to_string(count) : "";
    RowLayout* lights = row.get();
    auto* rt = gameObject().GetComponent<eng::RectTransform>();
    if (!lights || !rt) return;
    // Three cells of 40 with spacing 10 make 140, so the label's left edge, where its pivot lies,
    // goes to 70 + 22 = 92.
    float width = count * lights->cellSize.x + (count > 0 ? (count - 1) * lights->spacing : 0);
    rt->SetPivot({0, 0.5f});
    rt->SetAnchoredPosition({width / 2 + gap, 0});
}
