/*
 * Tracks the selected tab and matches the looks and pages of the tabs to it. Buttons join through
 * Subscribe and then report pointer events; OnTabSelected moves the selection, while hovering
 * changes only the look. ResetTabs returns the living tabs other than the selected one to idle, so
 * hovering and selecting call it before they paint their own button.
 */
#include "game/menu/TabGroup.h"

#include "game/menu/TabSwitchButton.h"

void TabGroup::Subscribe(TabSwitchButton& button) {
    if (!tabButtons) tabButtons.emplace();
    tabButtons->emplace_back(&button);
    const int s = button.gameObject().GetSiblingIndex();
    if (s == 0 && !selectedTab) {
        // The first tab starts selected with its authored look, and no event.
        selectedTab = &button;
        if (!objectsToSwap.empty() && objectsToSwap[0]) objectsToSwap[0]->SetActive(true);
    } else if (s < static_cast<int>(objectsToSwap.size()) && objectsToSwap[static_cast<size_t>(s)]) {
        // A joining tab that does not become the selected one puts its page away, whatever state
        // the scene gave it.
        objectsToSwap[static_cast<size_t>(s)]->SetActive(false);
    }
    ResetTabs();
}

void TabGroup::Look(TabSwitchButton& button, const std::shared_ptr<eng::Sprite>& sprite, eng::Color color) {
    button.SetImage(sprite);
    if (button.graphic) button.graphic->color = color;
}

void TabGroup::ResetTabs() {
    if (!tabButtons) return;
    for (const auto& ref : *tabButtons)
        if (TabSwitchButton* b = ref.get(); b && !(selectedTab == b)) Look(*b, tabIdleSprite, tabIdleColor);
}

void TabGroup::OnTabEnter(TabSwitchButton& button) {
    ResetTabs();
    if (!button.tabDisabled && !(selectedTab == &button)) Look(button, tabHoverSprite, tabHoverColor);
}

void TabGroup::OnTabExit(TabSwitchButton&) {
    ResetTabs();
}

void TabGroup::OnTabSelected(TabSwitchButton& button) {
    if (button.tabDisabled || selectedTab == &button) return;
    // The old tab's event goes out while selectedTab still points to it, and both events come
    // before the looks and pages change.
    if (TabSwitchButton* old = selectedTab.get()) old->onTabDeselected.Invoke();
    selectedTab = &button;
    button.onTabSelected.Invoke();
    // Relies on the new selectedTab: the old button now falls back to idle, and the new one is
    // skipped and painted next.
    ResetTabs();
    Look(button, tabSelectedSprite, tabSelectedColor);
    const int s = button.gameObject().GetSiblingIndex();
    for (size_t i = 0; i < objectsToSwap.size(); ++i)
        if (eng::GameObject* page = objectsToSwap[i].get()) page->SetActive(static_cast<int>(i) == s);
}

TabSwitchButton* TabGroup::ButtonAt(int index) const {
    if (!tabButtons || static_cast<int>(tabButtons->size()) < index) return nullptr;
    for (const auto& ref : *tabButtons)
        if (TabSwitchButton* b = ref.get(); b && b->gameObject().GetSiblingIndex() == index) return b;
    return nullptr;
}

void TabGroup::EnableTabButton(int index) {
    if (TabSwitchButton* b = ButtonAt(index)) b->tabDisabled = false;
}

void TabGroup::DisableTabButton(int index) {
    if (TabSwitchButton* b = ButtonAt(index)) b->tabDisabled = true;
}

void TabGroup::SwitchToTab(int index) {
    if (TabSwitchButton* b = ButtonAt(index)) {
        // OnTabSelected refuses a disabled tab, so a switch from code enables it first, and it
        // stays enabled.
        b->tabDisabled = false;
        OnTabSelected(*b);
    }
}
