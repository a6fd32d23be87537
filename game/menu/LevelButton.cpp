#include "game/menu/LevelButton.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "game/content/LevelBank.h"
#include "game/content/ResourceLoader.h"
#include "game/core/InvokeUtility.h"
#include "game/core/ZqEventManager.h"
#include "game/core/ZqEvents.h"
#include "game/menu/ButtonEffects.h"

void LevelButton::Initialize(float delay) {
    if (UITween* main = MainTween.get()) {
        main->SetDelay(delay);
        main->RestartTween();
    }
    if (UITween* check = CheckmarkTween.get()) {
        check->SetDelay(delay + kCheckmarkLag);
        check->RestartTween();
    }
}

void LevelButton::SetState(LevelState state) {
    bool image, hidden, checkmark;
    switch (state) {
        case LevelState::unseen:
            image = false, hidden = true, checkmark = false;
            break;
        case LevelState::unsolved:
            image = true, hidden = false, checkmark = false;
            break;
        case LevelState::solved:
            image = true, hidden = false, checkmark = true;
            break;
        default:
            return;
    }
    if (imageObject) imageObject->SetActive(image);
    if (hiddenObject) hiddenObject->SetActive(hidden);
    if (checkmarkObject) checkmarkObject->SetActive(checkmark);
}

void LevelButton::SetImage(std::shared_ptr<eng::Sprite> sprite) {
    if (previewImageHolder) previewImageHolder->sprite = std::move(sprite);
}

void LevelButton::SetLevelData(std::shared_ptr<QVRLevel> level) {
    targetLevel = std::move(level);
    SetImage(targetLevel ? ResourceLoader::LoadSprite("LevelImages\\" + targetLevel->levelID + "_T")
                         : nullptr);
}

void LevelButton::AnimatePressDown() {
    button_effects::ScaleTo(gameObject(), pressedScale, scaleTime, scaleEaseType);
}

void LevelButton::AnimateReturnToNeutral() {
    button_effects::ScaleTo(gameObject(), neutralScale, scaleTime, scaleEaseType);
}

void LevelButton::AnimateActivation() {
    if (eng::GameObject* highlight = activationObject.get())
        seq = button_effects::ThrowOffCopy(*highlight, false);
}

void LevelButton::ProcessClick() {
    recentlyClicked = true;
    std::shared_ptr<QVRLevel> level = targetLevel;
    InvokeUtility::Invoke(
        *this,
        [level] {
            // A button without level data has nothing to open: say so, and let the buttons be used again.
            if (!level) {
                eng::Log::Info("Warning! Level button clicked without a level; nothing to load.");
                recentlyClicked = false;
                return;
            }
            eng::Log::Info("Request to load level " + level->levelID);
            if (LevelBank* bank = LevelBank::Instance()) bank->LoadLevel(level->levelID);
        },
        kLoadDelay);
}

void LevelButton::Kill(float killDelay) {
    if (killDelay == 0) {
        eng::Destroy(gameObject());
        return;
    }
    eng::Ref<LevelButton> self(this);
    eng::Sequence::Create()
        .PrependInterval(killDelay)
        .Append(eng::Tween::LocalScale(transform(), 0.f, kShrinkTime).SetEase(eng::Ease::OutCubic))
        .AppendCallback([self] {
            if (LevelButton* b = self.get(); b && !b->isDestroyed) eng::Destroy(b->gameObject());
        })
        .SetLink(gameObject());
}

void LevelButton::OnPointerDown(eng::PointerEventData&) {
    if (!recentlyClicked) AnimatePressDown();
}

void LevelButton::OnPointerUp(eng::PointerEventData&) {
    AnimateReturnToNeutral();
}

void LevelButton::OnPointerClick(eng::PointerEventData&) {
    if (recentlyClicked) return;
    ZqEventManager::TriggerEvent(ZqEvents::PlaySound, "SoundClick");
    AnimateActivation();
    AnimateReturnToNeutral();
    ProcessClick();
}
