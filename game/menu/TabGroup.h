#pragma once
// A tab bar: each tab button shows an idle, hover or selected look (a sprite and a colour), and
// selecting a tab shows its page and hides the others. A tab's identity here is its position among its
// siblings: page i of objectsToSwap belongs to the button with sibling index i, and the index operations
// find buttons by it. Until the button with sibling index 0 subscribes, no tab is selected.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

class TabSwitchButton;

class TabGroup : public eng::Component {
  public:
    ENG_COMPONENT(TabGroup)

    // Created on the first subscription.
    std::optional<std::vector<eng::Ref<TabSwitchButton>>> tabButtons;
    std::shared_ptr<eng::Sprite> tabIdleSprite;
    eng::Color tabIdleColor = eng::Color::White();
    std::shared_ptr<eng::Sprite> tabHoverSprite;
    eng::Color tabHoverColor = eng::Color::White();
    std::shared_ptr<eng::Sprite> tabSelectedSprite;
    eng::Color tabSelectedColor = eng::Color::White();
    // Looks change at once; kept for the authored setup.
    float tweenDuration = 0;
    std::vector<eng::Ref<eng::GameObject>> objectsToSwap;
    eng::Ref<TabSwitchButton> selectedTab;

    void Subscribe(TabSwitchButton& button);
    void OnTabEnter(TabSwitchButton& button);
    void OnTabExit(TabSwitchButton& button);
    void OnTabSelected(TabSwitchButton& button);
    void ResetTabs();
    void EnableTabButton(int index);
    void DisableTabButton(int index);
    void SwitchToTab(int index);

  private:
    void Look(TabSwitchButton& button, const std::shared_ptr<eng::Sprite>& sprite, eng::Color color);
    // The first subscribed button with that sibling index, or null.
    TabSwitchButton* ButtonAt(int index) const;
};
