#include "game/scenes/menu/LevelButtonTemplate.h"

#include "engine/core/Screen.h"
#include "game/core/LangUIText.h"
#include "game/menu/LevelButton.h"
#include "game/menu/LevelCardCaption.h"
#include "game/ui/Shapes.h"
#include "game/ui/Sprites.h"
#include "game/ui/UITween.h"
#include "game/ui/Widgets.h"

namespace menu_ui {

using namespace ui_kit;

namespace {
// The button's appearance: it grows from nothing once its delay has passed. It runs only when the screen
// restarts it, so that its end value is the authored scale.
UITween& GrowIn(eng::GameObject& o, float time) {
    auto& tween = o.AddComponent<UITween>();
    tween.autoStart = false;
    tween.tweenType = UITweenType::Scale;
    tween.tweenTime = time;
    tween.easeType = eng::Ease::OutBack;
    tween.startingValue = {0, 0, 0};
    return tween;
}
}  // namespace

eng::GameObject& BuildLevelButtonTemplate(eng::Scene& scene) {
    const float card = kLevelCard, pad = 14;
    eng::GameObject& root = eng::GameObject::CreateTemplate("LevelButton", &scene);
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {card, card});

    Shadow(root, {card, card}, 26, {0, -8}, 0.3f);
    // Whole pictures at the shown size rather than slices: slices of one shape can show hairline seams
    // at fractional canvas scales. A tall screen enlarges the grid (LevelGridLayout): twice the pixels
    // keep the cards sharp there.
    const int k = eng::Screen::height() > eng::Screen::width() ? 2 : 1;
    const int px = static_cast<int>(card) * k;
    Image(root, "Card", CanvasSprite(RoundedRect(px, px, 26.f * k)), eng::Color::White(), {card, card}, {},
          true);
    eng::UiImage& thumb =
        Image(root, "Thumbnail", nullptr, eng::Color::White(), {card - 2 * pad, card - 2 * pad});
    eng::UiImage& rim = Image(root, "Highlight", CanvasSprite(RoundedOutline(px, px, 26.f * k, 5.f * k)),
                              eng::Color::White(), {card, card});

    // An unseen level shows a cover instead of its picture: a soft panel with a picture sign.
    eng::GameObject& cover = eng::GameObject::Create("Cover", &root);
    Place(cover, {0.5f, 0.5f}, {0.5f, 0.5f}, {card - 2 * pad, card - 2 * pad});
    Image(cover, "Panel", CanvasSprite(RoundedRect(px - 28, px - 28, 14)), eng::Color::Rgb8(226, 230, 240),
          {card - 2 * pad, card - 2 * pad});
    Image(cover, "Icon", Icon("question-circle"), eng::Color::Rgb8(150, 158, 182), {96, 96});

    eng::GameObject& badge = eng::GameObject::Create("NewBadge", &cover);
    Place(badge, {0.5f, 0.5f}, {0.5f, 0.5f}, {128, 52}, {card / 2 - 48, card / 2 - 8});
    auto& pill = badge.AddComponent<eng::UiImage>();
    pill.sprite = CanvasSprite(RoundedRect(128, 52, 26));
    pill.color = kGold;
    pill.raycastTarget = false;
    Label(badge, "Text", "NEW", Fitted(kTitleFont, 26, kInk), {112, 52});

    // The card's number and its count of differences, over the thumbnail.
    eng::GameObject& number = eng::GameObject::Create("Number", &root);
    Place(number, {0.5f, 0.5f}, {0.5f, 0.5f}, {60, 60}, {-card / 2 + 40, card / 2 - 40});
    auto& numberDisk = number.AddComponent<eng::UiImage>();
    numberDisk.sprite = CanvasSprite(Disk(96));
    numberDisk.color = eng::Color{0.08f, 0.09f, 0.14f, 0.82f};
    numberDisk.raycastTarget = false;
    auto& numberText =
        Label(number, "Text", "",
              {.font = kTitleFont, .size = 32, .weight = eng::FontStyle::Bold, .localised = false}, {60, 60});
    eng::GameObject& count = eng::GameObject::Create("DifferenceCount", &root);
    Place(count, {0.5f, 0.5f}, {0.5f, 0.5f}, {card - 2 * pad, 46}, {0, -card / 2 + pad + 23});
    auto& strip = count.AddComponent<eng::UiImage>();
    strip.sprite = CanvasSprite(RoundedRect(static_cast<int>(card - 2 * pad), 46, 12));
    strip.color = eng::Color{0.08f, 0.09f, 0.14f, 0.7f};
    strip.raycastTarget = false;
    auto& countText = Label(count, "Text", "", {.font = kBodyFont, .size = 26, .localised = false},
                            {card - 2 * pad - 28, 46});
    countText.alignment = eng::TextAnchor::MiddleLeft;
    countText.fontStyle = eng::FontStyle::Normal;

    eng::GameObject& check = eng::GameObject::Create("Checkmark", &root);
    Place(check, {0.5f, 0.5f}, {0.5f, 0.5f}, {88, 88}, {card / 2 - 22, -card / 2 + 22});
    Shadow(check, {88, 88}, 40, {0, -4}, 0.3f);
    Image(check, "Disk", CanvasSprite(Disk(128)), eng::Color::Rgb8(64, 176, 96), {88, 88});
    Image(check, "Ring", CanvasSprite(RoundedOutline(128, 128, 64, 7)), eng::Color::White(), {88, 88});
    Image(check, "Icon", Icon("check-lg"), eng::Color::White(), {56, 56});

    auto& button = root.AddComponent<LevelButton>();
    auto& caption = root.AddComponent<LevelCardCaption>();
    caption.numberText = &numberText;
    caption.countText = &countText;
    button.previewImageHolder = &thumb;
    button.MainTween = &GrowIn(root, 0.35f);
    button.CheckmarkTween = &GrowIn(check, 0.4f);
    button.activationObject = &rim.gameObject();
    button.imageObject = &thumb.gameObject();
    button.hiddenObject = &cover;
    button.checkmarkObject = &check;
    return root;
}

}  // namespace menu_ui
