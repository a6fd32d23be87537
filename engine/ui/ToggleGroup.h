#pragma once
// Keeps at most one of its toggles on: turning one on turns the others off. Without allowSwitchOff a
// click on the toggle that is on leaves it on.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {

class Toggle;

class ToggleGroup : public Component {
  public:
    ENG_COMPONENT(ToggleGroup)

    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    // The toggles that belong to the group and are enabled now.
    std::vector<Toggle*> toggles() const;

  private:
    friend class Toggle;
    void Register(Toggle& t);
    void Unregister(Toggle& t);
    // A member turned on: every other member turns off (with notification).
    void NotifyToggleOn(Toggle& t);

    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace eng
