#include "game/menu/LevelPackPane.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/content/LevelBank.h"
#include "game/core/LangManager.h"
#include "game/menu/LevelPackButton.h"

void LevelPackPane::Start() {
    eng::GameObject* button = packObject.get();
    if (!button) return;
    LevelBank* bank = LevelBank::Instance();
    auto* cell = button->GetComponent<eng::RectTransform>();
    auto* pane = gameObject().GetComponent<eng::RectTransform>();
    if (!bank || !cell || !pane) {
        eng::Log::Warning(
            "Warning! The pack pane needs a level bank and UI rectangles on itself and its "
            "template; the strip stays empty.");
        return;
    }
    // A pack without levels would open an empty pane: it is left off the strip. The strip shows every
    // pack, so their level files are read now.
    std::vector<std::shared_ptr<QVRPack>> packs;
    for (const auto& pack : bank->GetAllPacks()) {
        if (!pack) continue;
        pack->ReadLevels();
        // A pack whose file failed was said by the reader and leaves the bank.
        if (!pack->Usable()) continue;
        if (pack->levels.empty())
            eng::Log::Warning("Warning! Pack " + pack->packID +
                              " has no levels; it is left off the pack strip.");
        else
            packs.push_back(pack);
    }
    const int n = static_cast<int>(packs.size());
    const float w = cell->size().x, h = cell->size().y, H = pane->size().y;
    const float gap = (H - h) * 0.5f;
    // An empty strip would come out a gap narrower than its margins; it never goes below nothing.
    const float row = std::max(0.f, 2 * margins + static_cast<float>(n) * (w + gap) - gap);
    pane->SetSizeWithCurrentAnchors(eng::RectAxis::Horizontal, row);
    // A row wider than the page would cut off the first and last packs: the strip shrinks to fit instead.
    if (eng::RectTransform* page = pane->parentRect(); page && row > page->size().x && row > 0) {
        const float fit = page->size().x / row;
        gameObject().transform().localScale = {fit, fit, 1};
    }
    LangManager* lang = LangManager::instance.get();
    for (int i = 0; i < n; ++i) {
        const auto& pack = packs[static_cast<size_t>(i)];
        eng::GameObject& copy = eng::GameObject::Instantiate(*button, &gameObject());
        copy.SetName("Pack_" + pack->packID);
        if (auto* rect = copy.GetComponent<eng::RectTransform>())
            rect->SetAnchoredPosition({margins + w * 0.5f + static_cast<float>(i) * (w + gap), -H * 0.5f});
        auto* packButton = copy.GetComponent<LevelPackButton>();
        if (!packButton) continue;
        packButton->SetPackID(pack->packID);
        const std::string name = bank->GetPackDisplayName(pack->packID).value_or("");
        packButton->SetPackValues(bank->GetPackColor(pack->packID), lang ? lang->GetString(name) : name);
        packButton->SetLocked(std::find(bank->PackUnlocks.begin(), bank->PackUnlocks.end(), pack->packID) ==
                              bank->PackUnlocks.end());
        packButton->ShowPackPicture(pack->packID);
        packButton->Initialize(globalDelay + static_cast<float>(i) * appearDelay);
    }
}
