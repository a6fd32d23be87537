/*
 * Rebuilds the level pane for one pack: it clears the old previews, tints the template, reads the
 * pack's levels, sizes the pane, then copies the template once per level. The cell size and the
 * pane's height fix the gap, and the gap in turn fixes the width and the positions. An unknown or
 * empty pack still clears and resizes the pane, and only logs a warning.
 */
#include "game/menu/LevelPreviewPane.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/content/LevelBank.h"
#include "game/menu/LevelPreview.h"

void LevelPreviewPane::Setup(const std::string& packID) {
    eng::GameObject* preview = levelPreviewObject.get();
    if (!preview) return;
    for (const auto& child : gameObject().children()) eng::Destroy(*child);

    auto* cell = preview->GetComponent<eng::RectTransform>();
    auto* pane = gameObject().GetComponent<eng::RectTransform>();
    if (!cell || !pane) {
        eng::Log::Info("Error. The level preview pane and its template need UI rectangles!");
        return;
    }
    const eng::Vec2 size = cell->size();
    const float w = size.x, h = size.y;
    // Three rows leave two gaps to share the spare height: a pane 700 high with margins of 20 and
    // cells of 200 gives (700 - 40 - 600) / 2 = 30.
    const float gap = (pane->size().y - 2 * margins - kRows * h) * 0.5f;

    LevelBank* bank = LevelBank::Instance();
    LevelPreview* templatePreview = preview->GetComponent<LevelPreview>();
    // The template is tinted before it is copied, so the copies below already carry the pack's
    // colour.
    if (templatePreview)
        templatePreview->SetColor(bank ? bank->GetPackColor(packID) : eng::Color::White());
    else
        eng::Log::Info("Error. The level preview template has no LevelPreview component!");

    std::vector<std::shared_ptr<QVRLevel>> levels;
    bool known = false;
    if (bank)
        for (const auto& pack : bank->GetAllPacks())
            if (pack && pack->packID == packID) {
                // Must come before the list is copied, or a pack not read yet would look empty.
                pack->ReadLevels();
                levels = pack->levels;
                known = true;
                break;
            }
    if (!known)
        eng::Log::Warning("Warning! No pack " + packID + " in the level bank; the level pane stays empty.");
    else if (levels.empty())
        eng::Log::Warning("Warning! Pack " + packID + " has no levels; the level pane stays empty.");
    const int count = static_cast<int>(levels.size());
    // Rounds up, so 7 levels take 3 columns; with cells 200 wide and a gap of 30 the width is 40 +
    // 3 × 230 - 30 = 700.
    const int columns = (count + kRows - 1) / kRows;
    // With no columns the width is the margins less one gap; it never goes below nothing.
    const float width = std::max(0.f, 2 * margins + static_cast<float>(columns) * (w + gap) - gap);
    pane->SetSizeWithCurrentAnchors(eng::RectAxis::Horizontal, width);

    float wait = appearDelay;
    for (int k = 0; k < count; ++k) {
        // Fills downwards first: k = 4 lands in column 1, row 1. With the numbers above its offset
        // is (350, -350), which suits a template anchored at the pane's top left with a centred
        // pivot.
        const int c = k / kRows, r = k % kRows;
        eng::GameObject& copy = eng::GameObject::Instantiate(*preview, &gameObject());
        // An empty slot still gets a copy and keeps its cell, just without the level's name.
        if (const auto& level = levels[static_cast<size_t>(k)])
            copy.SetName(preview->name() + "_" + level->levelID);
        if (auto* rect = copy.GetComponent<eng::RectTransform>())
            rect->SetAnchoredPosition({margins + w * 0.5f + static_cast<float>(c) * (w + gap),
                                       -margins - h * 0.5f - static_cast<float>(r) * (h + gap)});
        if (auto* p = copy.GetComponent<LevelPreview>()) {
            p->SetLevelData(levels[static_cast<size_t>(k)]);
            p->Initialize(wait);
        }
        wait += appearDelay;
    }
}
