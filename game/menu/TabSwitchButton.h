#pragma once
// One tab of a tab bar: on its first frame it takes its own image and graphic and subscribes to its bar;
// pointer click, enter and exit go to the bar, which changes the look and raises the two UI events.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiImage.h"
#include "game/menu/TabGroup.h"

class TabSwitchButton : public eng::Component,
                        public eng::PointerClickHandler,
                        public eng::PointerEnterHandler,
                        public eng::PointerExitHandler {
  public:
    ENG_COMPONENT(TabSwitchButton)

    eng::Ref<TabGroup> tabGroup;
    eng::Ref<eng::UiImage> background;
    eng::Ref<eng::Graphic> graphic;
    eng::UiEvent<> onTabSelected;
    eng::UiEvent<> onTabDeselected;
    bool tabDisabled = false;

    void SetImage(std::shared_ptr<eng::Sprite> sprite);
    // Sets the colour at once; tweenTime is not used.
    void SetColor(eng::Color color, float tweenTime = 0);
    void Select() { onTabSelected.Invoke(); }
    void Deselect() { onTabDeselected.Invoke(); }
    void EnableTab() { tabDisabled = false; }
    void DisableTab() { tabDisabled = true; }
    bool IsDisabled() const { return tabDisabled; }

    void OnPointerClick(eng::PointerEventData& e) override;
    void OnPointerEnter(eng::PointerEventData& e) override;
    void OnPointerExit(eng::PointerEventData& e) override;

  protected:
    void Start() override;
};
