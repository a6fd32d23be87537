#pragma once
// The numbers of the win popup: time taken, misses and hints used, read from the level's LevelStats
// when the popup opens. The popup covers the photo credit, so the credit is put away meanwhile.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class TextLabel;
}

class WinStatsPanel : public eng::Component {
  public:
    ENG_COMPONENT(WinStatsPanel)

    eng::Ref<eng::TextLabel> timeText;
    eng::Ref<eng::TextLabel> missesText;
    eng::Ref<eng::TextLabel> hintsText;

  protected:
    void Start() override;
};
