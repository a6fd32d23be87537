#pragma once
// The current pack's progress under its name on the level selection screen: "5 / 8 solved".
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class TextLabel;
}

class PackProgressText : public eng::Component {
  public:
    ENG_COMPONENT(PackProgressText)

    eng::Ref<eng::TextLabel> label;

  protected:
    void LateUpdate() override;

  private:
    std::string shown_;
};
