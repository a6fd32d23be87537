#pragma once
// Asks whether advertising may be personalised. It sits in scene 0, where every run starts. On the very
// first start it shows itself with its toggle on; once answered, later starts apply the stored answer and
// go on to "MainMenu" at once, without the player seeing it. Reopened from the intro screen (the level
// bank exists then) it shows again with the toggle at the stored answer. The answer lives in the
// preference store under "ADS": 1 allowed, 0 not allowed, missing (read as 2) not asked yet.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

class ConsentPopup : public eng::Component {
  public:
    ENG_COMPONENT(ConsentPopup)

    static constexpr const char* kAdsKey = "ADS";
    static constexpr int kNotAsked = 2;
    // Between the accept and loading the menu, so the cover can settle.
    static constexpr float kMenuDelay = 0.3f;

    eng::Ref<eng::GameObject> blackoutObject;
    eng::Ref<eng::Toggle> personalizedAdsToggle;
    // The controls bound to Accept and Exit.
    eng::Ref<eng::Button> acceptButton;
    eng::Ref<eng::Button> exitButton;

    // The stored answer: 0, 1, or 2 when none is stored; any other value (or one that is no number)
    // counts as 2, with one warning line.
    static int StoredConsent();

    void Accept();
    void Exit();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    bool accepted_ = false;
};
