/*
 * Writes the current level's author into the credit line, places the info button after it, and
 * opens and closes the note card. LateUpdate waits until the level manager has a level, then does
 * its work only when the author differs from shownFor_.
 */
#include "game/play/CreditLine.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/core/LangManager.h"
#include "game/core/ZqEventManager.h"
#include "game/core/ZqEvents.h"
#include "game/play/LevelManager.h"

void CreditLine::Start() {
    CloseNote();
}

bool CreditLine::NoteOpen() const {
    eng::GameObject* panel = notePanel.get();
    return panel && panel->activeSelf();
}

void CreditLine::ToggleNote() {
    ZqEventManager::TriggerEvent(ZqEvents::PlaySound, "SoundClick");
    if (eng::GameObject* panel = notePanel.get()) panel->SetActive(!panel->activeSelf());
}

void CreditLine::CloseNote() {
    if (eng::GameObject* panel = notePanel.get()) panel->SetActive(false);
}

void CreditLine::Hide() {
    // The note panel is a reference of its own, so switching this object off need not hide it.
    CloseNote();
    gameObject().SetActive(false);
}

void CreditLine::LateUpdate() {
    LevelManager* manager = LevelManager::CurrentLevelManager();
    eng::TextLabel* label = line.get();
    if (!manager || !manager->currentLevel || !label) return;
    const std::string& author = manager->currentLevel->authorsName;
    if (author == shownFor_) return;
    shownFor_ = author;
    LangManager* lang = LangManager::instance.get();
    label->text = (lang ? lang->GetString("Photo by") : std::string("Photo by")) + " " + author;
    // The button follows the text's end (the label is centred); the width is an estimate from the
    // font's average letter width, near enough for a button beside the line.
    if (eng::RectTransform* button = infoButton.get()) {
        size_t letters = 0;
        // Counts characters, not bytes: an e with an acute accent is C3 A9, and A9 is skipped.
        for (unsigned char c : label->text) letters += (c & 0xC0) != 0x80;  // UTF-8 lead bytes
        float half = 0.27f * static_cast<float>(label->fontSize) * static_cast<float>(letters);
        // Font size 40 and 20 letters give half = 216, so the button stands at x = 250.
        button->SetAnchoredPosition({half + 34, 0});
    }
}
