/*
 * Chooses the arrow's sprite every frame by asking the level bank, so page changes need not notify
 * it.
 */
#include "game/menu/HomeArrowIcon.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiImage.h"
#include "game/content/LevelBank.h"

void HomeArrowIcon::LateUpdate() {
    eng::UiImage* image = icon.get();
    LevelBank* bank = LevelBank::Instance();
    if (!image || !bank) return;
    const auto& wanted = bank->IsPreviousPackAvailable() ? pagingSprite : homeSprite;
    if (wanted && image->sprite != wanted) image->sprite = wanted;
}
