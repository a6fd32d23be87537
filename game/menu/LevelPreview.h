#pragma once
// A level's button in the level tab's preview pane: it takes the pack's colour, pops in from nothing
// after its wait, and starts its level half a second after a click. One gate is shared by every preview
// and reopens by itself when the level request goes out.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Ease.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiImage.h"
#include "game/content/QVRLevel.h"

class LevelPreview : public eng::Component,
                     public eng::PointerDownHandler,
                     public eng::PointerUpHandler,
                     public eng::PointerClickHandler {
  public:
    ENG_COMPONENT(LevelPreview)

    static constexpr float kLoadDelay = 0.5f;

    eng::Color mainColor = eng::Color::White();
    std::vector<eng::Ref<eng::GameObject>> colorizedGameObjects;
    eng::Ref<eng::GameObject> activationObject;
    eng::Ref<eng::UiImage> previewImageHolder;
    std::shared_ptr<QVRLevel> targetLevel;
    float tweenTime = 0.3f;
    eng::Ease easeType = eng::Ease::OutBack;
    float neutralScale = 1;
    float pressedScale = 0.92f;
    float scaleTime = 0.1f;
    eng::Ease scaleEaseType = eng::Ease::OutQuad;
    static inline bool recentlyClicked = false;

    void Initialize(float delay);
    void SetColor(eng::Color c) { SetPackValues(c, ""); }
    // The name is not shown.
    void SetPackValues(eng::Color c, const std::string& displayName);
    void SetImage(std::shared_ptr<eng::Sprite> sprite);
    void SetLevelData(std::shared_ptr<QVRLevel> level);
    void AnimatePressDown();
    void AnimateReturnToNeutral();
    void AnimateActivation();
    void ProcessClick();

    void OnPointerDown(eng::PointerEventData& e) override;
    void OnPointerUp(eng::PointerEventData& e) override;
    void OnPointerClick(eng::PointerEventData& e) override;
};
