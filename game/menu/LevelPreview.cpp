/*
 * Runs one level preview: SetLevelData stores the level and loads its thumbnail, Initialize starts
 * the pop-in, and a click asks the level bank for the level after a delay. The static gate closes
 * in ProcessClick and reopens in its callback, so in between a press or click on any preview is
 * ignored, though a release is still handled.
 */
#include "game/menu/LevelPreview.h"

#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/content/LevelBank.h"
#include "game/core/InvokeUtility.h"
#include "game/core/ResourceLoader.h"
#include "game/menu/ButtonEffects.h"

// Call it while the object has its authored scale: the scale found here is the one the pop-in ends
// at, and the object is set to zero right after.
void LevelPreview::Initialize(float delay) {
    eng::Vec3 authored = transform().localScale;
    transform().localScale = {0, 0, 0};
    eng::Sequence::Create()
        .PrependInterval(delay)
        .Append(eng::Tween::LocalScale(transform(), authored, tweenTime).SetEase(easeType))
        .SetLink(gameObject());
}

void LevelPreview::SetPackValues(eng::Color c, const std::string&) {
    mainColor = c;
    for (const auto& ref : colorizedGameObjects) {
        eng::GameObject* o = ref.get();
        if (!o) continue;
        button_effects::Tint(*o, c);
    }
}

void LevelPreview::SetImage(std::shared_ptr<eng::Sprite> sprite) {
    if (previewImageHolder) previewImageHolder->sprite = std::move(sprite);
}

void LevelPreview::SetLevelData(std::shared_ptr<QVRLevel> level) {
    targetLevel = std::move(level);
    std::shared_ptr<eng::Sprite> thumbnail;
    // No level clears the picture silently; only a level without a thumbnail is warned about.
    if (targetLevel) {
        thumbnail = ResourceLoader::LoadThumbnail(targetLevel->levelID);
        if (!thumbnail)
            eng::Log::Warning(
                "Warning! No thumbnail " +
                ResourceLoader::LevelPictureName(targetLevel->levelID, ResourceLoader::kThumbnail) +
                "; its preview shows no picture.");
    }
    // Set even when null, so a reused preview does not keep the picture of its former level.
    SetImage(std::move(thumbnail));
}

void LevelPreview::AnimatePressDown() {
    button_effects::ScaleTo(gameObject(), pressedScale, scaleTime, scaleEaseType);
}

void LevelPreview::AnimateReturnToNeutral() {
    button_effects::ScaleTo(gameObject(), neutralScale, scaleTime, scaleEaseType);
}

void LevelPreview::AnimateActivation() {
    if (eng::GameObject* highlight = activationObject.get()) button_effects::ThrowOffCopy(*highlight, true);
}

void LevelPreview::ProcessClick() {
    recentlyClicked = true;
    // The shared pointer keeps the clicked level alive through the delay, even if the preview is
    // given another one meanwhile.
    std::shared_ptr<QVRLevel> level = targetLevel;
    InvokeUtility::Invoke(
        *this,
        [level] {
            // Reopened before the level is checked, so a click on a preview without a level does
            // not block the others.
            recentlyClicked = false;
            if (!level) {
                eng::Log::Info("Warning! Level preview clicked without a level; nothing to load.");
                return;
            }
            eng::Log::Info("Request to load level " + level->levelID);
            if (LevelBank* bank = LevelBank::Instance()) bank->LoadLevel(level->levelID);
        },
        kLoadDelay);
}

void LevelPreview::OnPointerDown(eng::PointerEventData&) {
    if (!recentlyClicked) AnimatePressDown();
}

void LevelPreview::OnPointerUp(eng::PointerEventData&) {
    // Not gated, unlike the press: a preview held down while another one's click closes the gate
    // still returns to its neutral scale.
    AnimateReturnToNeutral();
}

void LevelPreview::OnPointerClick(eng::PointerEventData&) {
    if (recentlyClicked) return;
    AnimateActivation();
    AnimateReturnToNeutral();
    ProcessClick();
}
