/*
 * Replaces a label's text with the manager's text for the key. Start and both UpdateText overloads
 * find the label first, then settle the key, then translate.
 */
#include "game/core/LangUIText.h"

#include "engine/core/GameObject.h"
#include "game/core/LangManager.h"

void LangUIText::Start() {
    FindLabel();
    UpdateText();
}

void LangUIText::UpdateText() {
    FindLabel();
    if (key.empty() && textUI) key = textUI->text;
    Translate();
}

void LangUIText::UpdateText(const std::string& externalKey) {
    FindLabel();
    // Overwrites the authored key, so a later UpdateText without an argument translates this one.
    key = externalKey;
    Translate();
}

void LangUIText::FindLabel() {
    if (!textUI) textUI = gameObject().GetComponent<eng::TextLabel>();
}

// Without a manager the label keeps its authored text.
void LangUIText::Translate() {
    if (!textUI) return;
    if (const LangManager* lang = LangManager::instance.get()) textUI->text = lang->GetString(key);
}
