/*
 * Passes a tab's pointer events on to its TabGroup and looks up the image and graphic that the
 * group paints; without a group the events do nothing.
 */
#include "game/menu/TabSwitchButton.h"

#include "engine/core/GameObject.h"

void TabSwitchButton::Start() {
    background = gameObject().GetComponent<eng::UiImage>();
    graphic = gameObject().GetComponent<eng::Graphic>();
    // Comes last because Subscribe may paint the idle look at once, through background and
    // graphic.
    if (TabGroup* group = tabGroup.get()) group->Subscribe(*this);
}

void TabSwitchButton::SetImage(std::shared_ptr<eng::Sprite> sprite) {
    if (background) background->sprite = std::move(sprite);
}

void TabSwitchButton::SetColor(eng::Color color, float) {
    if (graphic) graphic->color = color;
}

void TabSwitchButton::OnPointerClick(eng::PointerEventData&) {
    if (TabGroup* group = tabGroup.get()) group->OnTabSelected(*this);
}

void TabSwitchButton::OnPointerEnter(eng::PointerEventData&) {
    if (TabGroup* group = tabGroup.get()) group->OnTabEnter(*this);
}

void TabSwitchButton::OnPointerExit(eng::PointerEventData&) {
    if (TabGroup* group = tabGroup.get()) group->ResetTabs();
}
