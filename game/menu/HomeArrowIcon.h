#pragma once
// On the previous-pack arrow: shows a house while the first pack is shown, where the arrow leads home
// to the intro screen rather than to another pack, and the chevron otherwise.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Sprite;
class UiImage;
}  // namespace eng

class HomeArrowIcon : public eng::Component {
  public:
    ENG_COMPONENT(HomeArrowIcon)

    eng::Ref<eng::UiImage> icon;
    std::shared_ptr<eng::Sprite> pagingSprite;
    std::shared_ptr<eng::Sprite> homeSprite;

  protected:
    void LateUpdate() override;
};
