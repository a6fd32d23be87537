#pragma once
// The count beside the found-count lights, "1 / 3": the lights say it at a glance, the text says it to a
// player who has not learnt them yet. It stands just right of the row, whose width follows the count.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class TextLabel;
}
class RowLayout;

class FoundCounterText : public eng::Component {
  public:
    ENG_COMPONENT(FoundCounterText)

    eng::Ref<eng::TextLabel> label;
    eng::Ref<RowLayout> row;
    float gap = 22;

  protected:
    void LateUpdate() override;

  private:
    int shownFound_ = -1, shownCount_ = -1;
};
