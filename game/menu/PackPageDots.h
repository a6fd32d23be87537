#pragma once
// A row of dots under the level selection screen, one per pack: the current pack's dot bright and
// larger, the other unlocked packs' dots soft, the locked packs' dots faint. It follows the level bank
// every frame, so it needs no calls from the screen.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiImage.h"

class PackPageDots : public eng::Component {
  public:
    ENG_COMPONENT(PackPageDots)

    float dotSize = 22;
    float spacing = 22;
    eng::Color currentColor = eng::Color::White();
    eng::Color unlockedColor{1, 1, 1, 0.5f};
    eng::Color lockedColor{0, 0, 0, 0.25f};

    const std::vector<eng::Ref<eng::UiImage>>& dots() const { return dots_; }

  protected:
    void Update() override;

  private:
    void Rebuild(size_t count);

    std::vector<eng::Ref<eng::UiImage>> dots_;
};
