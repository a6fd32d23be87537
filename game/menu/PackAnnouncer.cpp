/*
 * Looks for unseen announcements on a timer and puts up one popup at a time. Update does nothing
 * while showing_ holds one; otherwise it sets the next check time and calls Check. There a single
 * newly available pack gets its own popup, and other results go to the panel.
 */
#include "game/menu/PackAnnouncer.h"

#include <vector>

#include "engine/core/Time.h"
#include "game/content/LevelBank.h"
#include "game/core/LangManager.h"
#include "game/menu/AnnouncementPanel.h"
#include "game/menu/LevelPackAvailablePopup.h"
#include "game/menu/PackAnnouncements.h"

void PackAnnouncer::OnEnable() {
    nextCheck_ = eng::Time::time() + firstDelay;
}

void PackAnnouncer::Update() {
    if (showing_ || eng::Time::time() < nextCheck_) return;
    nextCheck_ = eng::Time::time() + checkInterval;
    Check();
}

void PackAnnouncer::Check() {
    LevelBank* bank = LevelBank::Instance();
    if (!bank) return;
    std::vector<AnnouncementPack> pending = pack_announcements::PendingFromStore(*bank);
    if (pending.empty()) return;
    eng::GameObject* parent = popupParent ? popupParent.get() : &gameObject();

    eng::GameObject* single = availableTemplate.get();
    // Without its popup template, a lone available pack goes to the panel as well.
    if (pending.size() == 1 && pending[0].type == AnnouncementType::PackAvailable && single) {
        eng::GameObject& copy = eng::GameObject::Instantiate(*single, parent);
        if (auto* popup = copy.GetComponent<LevelPackAvailablePopup>())
            if (LevelPackButton* button = popup->packPreviewObject.get()) {
                const std::string& id = pending[0].packID;
                LangManager* lang = LangManager::instance.get();
                const std::string name = bank->GetPackDisplayName(id).value_or("");
                button->SetPackValues(bank->GetPackColor(id), lang ? lang->GetString(name) : name);
                button->ShowPackPicture(id);
                button->MakeUnclickable();
            }
        showing_ = &copy;
        pack_announcements::MarkShown(pending);
        return;
    }
    eng::GameObject* panelPrefab = panelTemplate.get();
    // Nothing is marked as shown on this path, so the announcements stay pending.
    if (!panelPrefab) return;
    // Cut before MarkShown, so only the entries handed to the panel are recorded; the rest are
    // still pending at a later check.
    if (pending.size() > kMaxAtOnce) pending.resize(kMaxAtOnce);
    eng::GameObject& copy = eng::GameObject::Instantiate(*panelPrefab, parent);
    if (auto* panel = copy.GetComponent<AnnouncementPanel>()) panel->announcements = pending;
    showing_ = &copy;
    pack_announcements::MarkShown(pending);
}
