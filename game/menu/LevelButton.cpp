/*
 * Shows one level as a button and opens that level a short while after a click. SetLevelData
 * should come before SetState, which consults the stored level to decide whether it can be played.
 * A click passes from OnPointerClick through the sound and the effects to ProcessClick, whose
 * timer asks the level bank to load. The recentlyClicked flag is shared by the buttons, so one
 * accepted click blocks the others as well.
 */
#include "game/menu/LevelButton.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "game/content/LevelBank.h"
#include "game/core/InvokeUtility.h"
#include "game/core/ResourceLoader.h"
#include "game/core/ZqEventManager.h"
#include "game/core/ZqEvents.h"
#include "game/menu/ButtonEffects.h"

void LevelButton::Initialize(float delay) {
    if (UITween* main = MainTween.get()) {
        main->SetDelay(delay);
        main->RestartTween();
    }
    if (UITween* check = CheckmarkTween.get()) {
        // The checkmark trails the button by the same kCheckmarkLag whatever the delay, so a
        // staggered row keeps its rhythm.
        check->SetDelay(delay + kCheckmarkLag);
        check->RestartTween();
    }
}

void LevelButton::SetState(LevelState state) {
    // A level that cannot be played looks like one not yet seen, whatever its stored state.
    if (targetLevel && !targetLevel->playable) state = LevelState::unseen;
    struct Parts {
        bool image, hidden, checkmark;
    };
    // Each state shows either the image or the hidden part, never both; only a solved level adds
    // the checkmark.
    Parts shown{};
    switch (state) {
        case LevelState::unseen:
            shown = {false, true, false};
            break;
        case LevelState::unsolved:
            shown = {true, false, false};
            break;
        case LevelState::solved:
            shown = {true, false, true};
            break;
        default:
            return;  // not a state: the parts stay as they are
    }
    if (imageObject) imageObject->SetActive(shown.image);
    if (hiddenObject) hiddenObject->SetActive(shown.hidden);
    if (checkmarkObject) checkmarkObject->SetActive(shown.checkmark);
}

void LevelButton::SetImage(std::shared_ptr<eng::Sprite> sprite) {
    if (previewImageHolder) previewImageHolder->sprite = std::move(sprite);
}

void LevelButton::SetLevelData(std::shared_ptr<QVRLevel> level) {
    targetLevel = std::move(level);
    // A null level clears the preview, so a reused button does not keep the former level's
    // picture.
    SetImage(targetLevel ? ResourceLoader::LoadThumbnail(targetLevel->levelID) : nullptr);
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
    // Set before the timer starts, so that a second click during kLoadDelay is ignored.
    recentlyClicked = true;
    // The callback owns this level: calling SetLevelData during the delay does not change which
    // level opens.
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
            if (!level->playable) {
                eng::Log::Info("Warning! Level " + level->levelID + " cannot be played; nothing to load.");
                recentlyClicked = false;
                return;
            }
            eng::Log::Info("Request to load level " + level->levelID);
            if (LevelBank* bank = LevelBank::Instance()) bank->LoadLevel(level->levelID);
        },
        kLoadDelay);
}

void LevelButton::Kill(float killDelay) {
    // Exactly zero removes the button at once, with no shrinking; otherwise it waits killDelay,
    // shrinks for kShrinkTime and is destroyed at the end.
    if (killDelay == 0) {
        eng::Destroy(gameObject());
        return;
    }
    eng::Ref<LevelButton> self(this);
    eng::Sequence::Create()
        .PrependInterval(killDelay)
        .Append(eng::Tween::LocalScale(transform(), 0.f, kShrinkTime).SetEase(eng::Ease::OutCubic))
        .AppendCallback([self] {
            // Something else may have destroyed the button during the wait or the shrinking, so
            // both the reference and its flag are checked.
            if (LevelButton* b = self.get(); b && !b->isDestroyed) eng::Destroy(b->gameObject());
        })
        .SetLink(gameObject());
}

void LevelButton::OnPointerDown(eng::PointerEventData&) {
    // While a click is pending a press gives no feedback.
    if (!recentlyClicked) AnimatePressDown();
}

void LevelButton::OnPointerUp(eng::PointerEventData&) {
    // Not guarded by the flag, so a button already pressed down still gets back to its neutral
    // size.
    AnimateReturnToNeutral();
}

void LevelButton::OnPointerClick(eng::PointerEventData&) {
    if (recentlyClicked) return;
    ZqEventManager::TriggerEvent(ZqEvents::PlaySound, "SoundClick");
    AnimateActivation();
    AnimateReturnToNeutral();
    ProcessClick();
}
