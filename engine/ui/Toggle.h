#pragma once
// An on/off switch: a click flips isOn (within its group's rule) and tells the onValueChanged listeners
// the new value. `graphic` (a check mark) shows only while on.
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class Toggle : public Selectable, public PointerClickHandler {
  public:
    ENG_COMPONENT(Toggle)

    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Sets the value and notifies the listeners when it changed.
    void SetIsOn(bool on);
    // Sets the value without calling the listeners (the group still keeps its rule).
    void SetIsOnWithoutNotify(bool on);

    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& e) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    // Keeps the check mark right when the graphic is assigned after the toggle woke.
    void Update() override;

  private:
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace eng
