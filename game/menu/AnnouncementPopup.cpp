#include "game/menu/AnnouncementPopup.h"

#include "game/content/LevelBank.h"
#include "game/core/LangManager.h"

namespace {
std::string Translated(const std::string& key) {
    LangManager* lang = LangManager::instance.get();
    return lang ? lang->GetString(key) : key;
}

std::string WithLineBreaks(std::string text) {
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}
}  // namespace

void AnnouncementPopup::Setup(AnnouncementType type, const std::string& packID) {
    for (const AnnouncementAssetElement& e : AnnouncementElements)
        AnnouncementAssets[e.type] = AnnouncementAsset{e.icon, e.text};
    auto entry = AnnouncementAssets.find(type);
    if (entry == AnnouncementAssets.end()) return;
    if (LevelPackButton* display = PackDisplay.get()) {
        LevelBank* bank = LevelBank::Instance();
        const std::string name = bank ? bank->GetPackDisplayName(packID).value_or("") : "";
        display->SetPackValues(bank ? bank->GetPackColor(packID) : eng::Color::White(),
                               name.empty() ? name : Translated(name));
        display->ShowPackPicture(packID);
        display->MakeUnclickable();
    }
    if (eng::RichTextLabel* label = AnnouncementTextComponent.get())
        label->text = WithLineBreaks(Translated(entry->second.text));
    if (eng::UiImage* icon = AnnouncementIcon.get()) icon->sprite = entry->second.icon;
}
