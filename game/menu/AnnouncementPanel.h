#pragma once
// A column of announcements: on its first frame the panel makes one popup per announcement, 340 units
// apart and centred on +40, lets them appear `delay` apart after `globalDelay`, closes each
// `displayTime` after it appeared, and closes itself together with the last one.
//
// The list defaults to a fixed test set; the game replaces it with what really happened (a pack solved,
// a pack unlocked) before the panel's first frame. An announcement of a pack the level bank does not hold
// is left out with a warning: it would show the player a pack that does not exist.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/menu/AnnouncementTypes.h"
#include "game/ui/PopupTween.h"

class AnnouncementPanel : public eng::Component {
  public:
    ENG_COMPONENT(AnnouncementPanel)

    static constexpr float kSpacing = 340;
    static constexpr float kCentre = 40;

    eng::Ref<eng::GameObject> AnnouncementPopupPrefab;
    eng::Ref<PopupTween> popupTweenComponent;
    float displayTime = 3;
    float globalDelay = 0.3f;
    float delay = 0.5f;
    std::vector<AnnouncementPack> announcements{{AnnouncementType::PackAvailable, "TESTPACK-1"},
                                                {AnnouncementType::PackAvailable, "TESTPACK-2"},
                                                {AnnouncementType::PackComplete, "TESTPACK-1"}};

  protected:
    void Start() override;

  private:
    void CreatePopup(const AnnouncementPack& pack, float offset, float appearDelay);
};
