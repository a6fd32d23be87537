#pragma once
// A popup that reveals one pack: the pack button appears a second after the popup's first frame, and the
// popup closes itself `closeDelay` after that frame. It sets no pack values; whoever creates it gives
// the button its pack first.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/menu/LevelPackButton.h"
#include "game/ui/PopupTween.h"

class LevelPackAvailablePopup : public eng::Component {
  public:
    ENG_COMPONENT(LevelPackAvailablePopup)

    static constexpr float kRevealDelay = 1;

    eng::Ref<LevelPackButton> packPreviewObject;
    eng::Ref<PopupTween> masterPopupTween;
    float closeDelay = 4;

  protected:
    void Start() override;
};
