#pragma once
// One announcement: an icon, a text and the announced pack drawn with a view-only pack button. Setup
// fills it from the authored element of the announcement's kind (a later element of one kind replaces
// an earlier one); without an element of that kind the popup stays as authored.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/UiImage.h"
#include "game/menu/AnnouncementTypes.h"
#include "game/menu/LevelPackButton.h"

class AnnouncementPopup : public eng::Component {
  public:
    ENG_COMPONENT(AnnouncementPopup)

    eng::Ref<LevelPackButton> PackDisplay;
    eng::Ref<eng::RichTextLabel> AnnouncementTextComponent;
    eng::Ref<eng::UiImage> AnnouncementIcon;
    std::vector<AnnouncementAssetElement> AnnouncementElements;
    std::map<AnnouncementType, AnnouncementAsset> AnnouncementAssets;

    void Setup(AnnouncementType type, const std::string& packID);
};
