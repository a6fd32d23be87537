/*
 * Fills an announcement popup from its authored elements and the level bank. Setup first indexes
 * the elements by kind and then fills whichever parts are assigned, so a popup may lack some of
 * them. Texts go through the language manager; without one the key itself is shown.
 */
#include "game/menu/AnnouncementPopup.h"

#include "game/content/LevelBank.h"
#include "game/core/LangManager.h"

namespace {
std::string Translated(const std::string& key) {
    LangManager* lang = LangManager::instance.get();
    return lang ? lang->GetString(key) : key;
}

// The two characters backslash and n become a line break.
std::string WithLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The bound check lets a lone backslash at the end through unchanged.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}
}  // namespace

void AnnouncementPopup::Setup(AnnouncementType type, const std::string& packID) {
    for (const AnnouncementAssetElement& e : AnnouncementElements)
        AnnouncementAssets[e.type] = AnnouncementAsset{e.icon, e.text};
    auto entry = AnnouncementAssets.find(type);
    if (entry == AnnouncementAssets.end()) return;
    if (LevelPackButton* display = PackDisplay.get()) {
        LevelBank* bank = LevelBank::Instance();
        // Without a bank or a known pack the name is empty and skips the text table.
        const std::string name = bank ? bank->GetPackDisplayName(packID).value_or("") : "";
        display->SetPackValues(bank ? bank->GetPackColor(packID) : eng::Color::White(),
                               name.empty() ? name : Translated(name));
        display->ShowPackPicture(packID);
        display->MakeUnclickable();
    }
    // Line breaks are converted after the lookup, so the key is matched as authored and translated
    // texts may hold the escape too.
    if (eng::RichTextLabel* label = AnnouncementTextComponent.get())
        label->text = WithLineBreaks(Translated(entry->second.text));
    if (eng::UiImage* icon = AnnouncementIcon.get()) icon->sprite = entry->second.icon;
}
