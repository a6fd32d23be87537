#pragma once
// The number and the difference count on a level card: "3" in a badge at the top left, "5 differences"
// along the bottom. It reads them from the card's level (its place in its pack, its areas) whenever the
// card is given another level.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class TextLabel;
}
class QVRLevel;

class LevelCardCaption : public eng::Component {
  public:
    ENG_COMPONENT(LevelCardCaption)

    eng::Ref<eng::TextLabel> numberText;
    eng::Ref<eng::TextLabel> countText;

  protected:
    void LateUpdate() override;

  private:
    const QVRLevel* shownFor_ = nullptr;
};
