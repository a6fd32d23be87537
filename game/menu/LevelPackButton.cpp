/*
 * Runs one pack button, from its slide-in to the click that opens its pack. The owner sets the
 * position, pack ID, colours and lock state, then calls Initialize, which takes the current
 * position as the slide's end. Pointer events pass the shared gate first and the lock second; an
 * accepted click plays its effects, closes the gate and leaves a delayed callback to reopen it and
 * switch the menu to the pack.
 */
#include "game/menu/LevelPackButton.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "game/content/LevelBank.h"
#include "game/core/InvokeUtility.h"
#include "game/core/ResourceLoader.h"
#include "game/menu/ButtonEffects.h"
#include "game/menu/MainMenuManager.h"

// Place the button before calling this: the position found here is where the slide ends. A button
// at x = 100 jumps to 2100 at once, stays there for the delay, then slides back to 100.
void LevelPackButton::Initialize(float delay) {
    auto* rect = gameObject().GetComponent<eng::RectTransform>();
    if (!rect) return;
    const eng::Vec2 home = rect->anchoredPosition();
    // Moved through the rectangle rather than the transform: a copy made this frame has not been laid
    // out yet, so its transform does not hold its place.
    rect->SetAnchoredPosition({home.x + kSlideDistance, home.y});
    eng::Ref<eng::RectTransform> r(rect);
    eng::Sequence::Create()
        .PrependInterval(delay)
        .Append(eng::Tween::To<eng::Vec2>([r] { return r ? r->anchoredPosition() : eng::Vec2{}; },
                                          [r](eng::Vec2 v) {
                                              if (r) r->SetAnchoredPosition(v);
                                          },
                                          home, tweenTime)
                    .SetEase(easeType))
        .SetLink(gameObject());
}

void LevelPackButton::SetPackValues(eng::Color c, const std::string& displayName) {
    mainColor = c;
    for (const auto& ref : colorizedGameObjects) {
        eng::GameObject* o = ref.get();
        if (!o) continue;
        button_effects::Tint(*o, c);
    }
    // A rich-text label is a text label too: one look-up covers both kinds.
    for (const auto& ref : namedGameObjects)
        if (eng::GameObject* o = ref.get())
            if (auto* label = o->GetComponent<eng::TextLabel>()) label->text = displayName;
}

void LevelPackButton::SetLocked(bool isLocked) {
    locked = isLocked;
    if (eng::GameObject* lock = lockedObject.get()) lock->SetActive(isLocked);
}

// Expects the pack to be in the bank's index and reads its levels on demand, so it also works
// before anything else has loaded them.
void LevelPackButton::ShowPackPicture(const std::string& id) {
    eng::UiImage* picture = previewImageHolder.get();
    if (!picture) return;
    // Cleared first, so that each early return below leaves a blank picture instead of the
    // previous pack's.
    picture->sprite = nullptr;
    LevelBank* bank = LevelBank::Instance();
    if (!bank) return;
    auto it = bank->indexedPacks.find(id);
    if (it == bank->indexedPacks.end() || !it->second) return;
    it->second->ReadLevels();  // shown now
    if (it->second->levels.empty()) return;
    const QVRPack& pack = *it->second;
    // An index outside the list falls back to the first level: in a pack of 4, both -1 and 4 give
    // 0.
    const size_t at =
        pack.previewLevelIndex >= 0 && static_cast<size_t>(pack.previewLevelIndex) < pack.levels.size()
            ? static_cast<size_t>(pack.previewLevelIndex)
            : 0;
    if (const auto& level = pack.levels[at])
        picture->sprite = ResourceLoader::LoadSprite(
            ResourceLoader::LevelPictureName(level->levelID, ResourceLoader::kThumbnail));
    if (!picture->sprite)
        eng::Log::Warning("Warning! Pack " + id + " has no preview thumbnail; its button shows no picture.");
}

void LevelPackButton::AnimatePressDown() {
    button_effects::ScaleTo(gameObject(), pressedScale, scaleTime, scaleEaseType);
}

void LevelPackButton::AnimateReturnToNeutral() {
    button_effects::ScaleTo(gameObject(), neutralScale, scaleTime, scaleEaseType);
}

void LevelPackButton::AnimateActivation() {
    if (eng::GameObject* highlight = activationObject.get()) button_effects::ThrowOffCopy(*highlight, true);
}

void LevelPackButton::ProcessClick() {
    recentlyClicked = true;
    // The callback gets its own copy of the ID, so a later SetPackID does not change which pack
    // this click opens.
    std::string id = packID;
    InvokeUtility::Invoke(
        *this,
        [id] {
            // The gate reopens before the menu is looked up, so a missing menu does not leave the
            // pack buttons dead.
            recentlyClicked = false;
            if (MainMenuManager* menu = MainMenuManager::Instance.get()) menu->SwitchToPack(id);
        },
        kOpenDelay);
}

// A fading swing around the present angle: 18.85 is about 6π, so the sine makes three full swings
// in 0.3 s while the factor falls from 6 degrees to 0. At v = 1/12 the tilt is about 5.5 degrees,
// and at v = 1 it is back at z.
void LevelPackButton::Shake() {
    const float z = transform().localEulerAngles.z;
    eng::Sequence::Create()
        .Append(eng::Tween::Value(
            0, 1, 0.3f,
            [this, z](float v) { transform().localEulerAngles.z = z + 6 * (1 - v) * std::sin(v * 18.85f); }))
        .SetLink(gameObject());
}

void LevelPackButton::OnPointerDown(eng::PointerEventData&) {
    if (!Ignores() && !locked) AnimatePressDown();
}

void LevelPackButton::OnPointerUp(eng::PointerEventData&) {
    if (!Ignores() && !locked) AnimateReturnToNeutral();
}

void LevelPackButton::OnPointerClick(eng::PointerEventData&) {
    if (Ignores()) return;
    if (locked) {
        Shake();
        return;
    }
    AnimateActivation();
    // Restores the scale here because OnPointerUp does nothing once ProcessClick has closed the
    // gate.
    AnimateReturnToNeutral();
    ProcessClick();
}
