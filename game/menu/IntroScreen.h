#pragma once
// The page the menu opens with. A click anywhere on it starts the first unsolved tutorial level, or, when
// none is left, opens the level selection screen over it. A player who already passed the intro in this
// run and has no tutorial left skips it at once. The back key quits while the intro has not been passed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "game/menu/LevelSelection.h"

class IntroScreen : public eng::Component, public eng::PointerClickHandler {
  public:
    ENG_COMPONENT(IntroScreen)

    eng::Ref<LevelSelection> LevelSelectionComponent;

    // Reopens the consent scene (build index 0).
    void ReloadConsentScreen();
    void OnPointerClick(eng::PointerEventData& e) override;

  protected:
    void Start() override;
    void Update() override;

  private:
    void OpenLevelSelection();
};
