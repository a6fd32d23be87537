#pragma once
// A level's button on the level selection screen: the level's thumbnail, its state shown through three
// parts (the thumbnail part once opened, a cover while unseen, a check mark once solved), an appearance
// through two UI tweens, a shrink when the screen changes pack, and a click that starts the level half a
// second later. One gate is shared by every level button: after a click all of them ignore input until
// the screen reopens the gate with AllowInteraction(true).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiImage.h"
#include "game/content/LevelState.h"
#include "game/content/QVRLevel.h"
#include "game/ui/UITween.h"

class LevelButton : public eng::Component,
                    public eng::PointerDownHandler,
                    public eng::PointerUpHandler,
                    public eng::PointerClickHandler {
  public:
    ENG_COMPONENT(LevelButton)

    // Wait between a click and the level request, and the check mark's lag behind its button.
    static constexpr float kLoadDelay = 0.5f;
    static constexpr float kCheckmarkLag = 0.3f;
    static constexpr float kShrinkTime = 0.1f;

    eng::Sequence seq;
    bool isDestroyed = false;
    eng::Ref<eng::UiImage> previewImageHolder;
    std::shared_ptr<QVRLevel> targetLevel;
    eng::Ref<UITween> MainTween;
    eng::Ref<UITween> CheckmarkTween;
    eng::Ref<eng::GameObject> activationObject;
    eng::Ref<eng::GameObject> imageObject;
    eng::Ref<eng::GameObject> hiddenObject;
    eng::Ref<eng::GameObject> checkmarkObject;
    static inline bool recentlyClicked = false;
    float neutralScale = 1;
    float pressedScale = 0.92f;
    float scaleTime = 0.1f;
    eng::Ease scaleEaseType = eng::Ease::OutQuad;

    void Initialize(float delay);
    void SetState(LevelState state);
    void SetImage(std::shared_ptr<eng::Sprite> sprite);
    void SetLevelData(std::shared_ptr<QVRLevel> level);

    void AnimatePressDown();
    void AnimateReturnToNeutral();
    void AnimateActivation();
    void ProcessClick();
    void Kill(float killDelay);
    static void AllowInteraction(bool interactionAllowed) { recentlyClicked = !interactionAllowed; }

    void OnPointerDown(eng::PointerEventData& e) override;
    void OnPointerUp(eng::PointerEventData& e) override;
    void OnPointerClick(eng::PointerEventData& e) override;

  protected:
    void OnDestroy() override { isDestroyed = true; }
};
