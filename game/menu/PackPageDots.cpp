/*
 * Keeps a centred row of dot images in step with the level bank's packs. Update compares the
 * number of dots with the number of packs, has Rebuild remake the row when they differ, then sets
 * each dot's colour and scale from the bank's current pack and unlock list. Dot i stands for pack
 * i, so the row must keep the bank's order.
 */
#include "game/menu/PackPageDots.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/content/LevelBank.h"
#include "game/ui/Shapes.h"
#include "game/ui/Sprites.h"

void PackPageDots::Rebuild(size_t count) {
    for (auto& dot : dots_)
        if (dot) eng::Destroy(dot->gameObject());
    dots_.clear();
    auto sprite = ui_kit::CanvasSprite(ui_kit::Disk(64));
    const float step = dotSize + spacing;
    for (size_t i = 0; i < count; ++i) {
        eng::GameObject& o = eng::GameObject::Create("Dot", &gameObject());
        auto& rt = o.AddComponent<eng::RectTransform>();
        rt.SetSizeDelta({dotSize, dotSize});
        // Centres the row on this object: three dots with a step of 44 stand at x = -44, 0 and 44.
        rt.SetAnchoredPosition({(static_cast<float>(i) - (static_cast<float>(count) - 1) / 2) * step, 0});
        auto& image = o.AddComponent<eng::UiImage>();
        image.sprite = sprite;
        image.raycastTarget = false;
        dots_.emplace_back(&image);
    }
}

void PackPageDots::Update() {
    const LevelBank* bank = LevelBank::Instance();
    if (!bank) return;
    const auto& packs = bank->GetAllPacks();
    if (dots_.size() != packs.size()) Rebuild(packs.size());
    const auto current = bank->GetCurrentPack();
    for (size_t i = 0; i < packs.size(); ++i) {
        eng::UiImage* dot = dots_[i].get();
        if (!dot || !packs[i]) continue;
        const bool unlocked = std::find(bank->PackUnlocks.begin(), bank->PackUnlocks.end(),
                                        packs[i]->packID) != bank->PackUnlocks.end();
        dot->color = packs[i] == current ? currentColor : unlocked ? unlockedColor : lockedColor;
        const float scale = packs[i] == current ? 1.3f : 1.f;
        dot->transform().localScale = {scale, scale, 1};
    }
}
