#pragma once
// Shows the player's new announcements on the level selection screen: once the screen has settled, and
// then every `checkInterval` while nothing is showing, it asks which packs were completed or unlocked and
// not yet announced. A single new pack gets the pack-available popup; anything else the announcement
// panel (three at most at a time; the rest come with the next check). Each is recorded as shown when it
// goes up, so it shows once.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class PackAnnouncer : public eng::Component {
  public:
    ENG_COMPONENT(PackAnnouncer)

    static constexpr int kMaxAtOnce = 3;

    eng::Ref<eng::GameObject> panelTemplate;
    eng::Ref<eng::GameObject> availableTemplate;
    // Where the popups go; this object when empty.
    eng::Ref<eng::GameObject> popupParent;
    // From the screen's activation to the first look, so the screen's own entrance has played.
    float firstDelay = 1.8f;
    float checkInterval = 1;

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    void Check();

    float nextCheck_ = 0;
    eng::Ref<eng::GameObject> showing_;
};
