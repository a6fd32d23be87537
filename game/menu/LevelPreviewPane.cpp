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
    const float gap = (pane->size().y - 2 * margins - kRows * h) * 0.5f;

    LevelBank* bank = LevelBank::Instance();
    LevelPreview* templatePreview = preview->GetComponent<LevelPreview>();
    if (templatePreview)
        templatePreview->SetColor(bank ? bank->GetPackColor(packID) : eng::Color::White());
    else
        eng::Log::Info("Error. The level preview template has no LevelPreview component!");

    std::vector<std::shared_ptr<QVRLevel>> levels;
    if (bank)
        for (const auto& pack : bank->GetAllPacks())
            if (pack && pack->packID == packID) {
                levels = pack->levels;
                break;
            }
    const int count = static_cast<int>(levels.size());
    const int columns = (count + kRows - 1) / kRows;
    // No columns leaves the margins alone; the formula would give them minus a gap.
    const float width =
        columns > 0 ? 2 * margins + static_cast<float>(columns) * (w + gap) - gap : 2 * margins;
    pane->SetSizeWithCurrentAnchors(eng::RectAxis::Horizontal, width);

    float wait = appearDelay;
    for (int k = 0; k < count; ++k) {
        const int c = k / kRows, r = k % kRows;
        eng::GameObject& copy = eng::GameObject::Instantiate(*preview, &gameObject());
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
