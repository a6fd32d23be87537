#include "game/scenes/GameLevelTemplates.h"

#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "game/play/CanvasExpand.h"
#include "game/play/Difference.h"
#include "game/play/FoundDifferencesIndicatorElement.h"
#include "game/play/MissXObject.h"
#include "game/play/WinGamePopup.h"
#include "game/ui/PopupTween.h"
#include "game/ui/SetSortingLayer.h"
#include "game/ui/Shapes.h"
#include "game/ui/Sprites.h"
#include "game/ui/Widgets.h"

namespace game_level {
namespace {

using eng::Color;
using eng::GameObject;
using eng::RectTransform;
using eng::Vec2;

// Drawn above the picture (0): markings, then the glow, then crosses.
constexpr int kRingOrder = 10, kGlowOrder = 11, kCrossOrder = 20;
// The colour of "found": the ring over a found difference and a lit light.
constexpr Color kFoundColor = Color::Rgb8(255, 214, 10);

using namespace ui_kit;

}  // namespace

GameObject& BuildMarkerTemplate(eng::Scene& scene) {
    GameObject& marker = GameObject::CreateTemplate("Difference", &scene);
    auto& diff = marker.AddComponent<Difference>();
    marker.AddComponent<eng::CircleCollider2D>().radius = 0.5f;

    // A bright ring with a dark edge reads on light and dark photos alike.
    GameObject& ring = GameObject::Create("FoundRing", &marker);
    auto& ringSprite = ring.AddComponent<eng::SpriteRenderer>();
    ringSprite.sprite = WorldSprite(Ring(256, 18, kFoundColor, Color::Rgb8(30, 20, 0, 210)), 1.2f);
    ringSprite.sortingOrder = kRingOrder;

    GameObject& hint = GameObject::Create("HintGlow", &marker);
    auto& glow = hint.AddComponent<eng::SpriteRenderer>();
    glow.sprite = WorldSprite(HintGlow(256, Color::Rgb8(255, 250, 225)), 1.5f);
    glow.sortingOrder = kGlowOrder;

    diff.MarkerObjects = {&ring};
    diff.hintGameObject = &hint;
    return marker;
}

GameObject& BuildMissCrossTemplate(eng::Scene& scene) {
    GameObject& cross = GameObject::CreateTemplate("MissCross", &scene);
    auto& sprite = cross.AddComponent<eng::SpriteRenderer>();
    sprite.sprite = WorldSprite(Cross(128, Color::Rgb8(235, 60, 60), Color::Rgb8(255, 255, 255, 230)), 0.45f);
    // Each cross takes its place above the rings when it first shows.
    auto& order = cross.AddComponent<SetSortingLayer>();
    order.layerName = eng::SortingLayers::kDefault;
    order.order = kCrossOrder;
    cross.AddComponent<MissXObject>();
    return cross;
}

GameObject& BuildLightTemplate(eng::Scene& scene) {
    GameObject& light = GameObject::CreateTemplate("FoundLight", &scene);
    light.AddComponent<RectTransform>().SetSizeDelta({44, 44});
    auto& image = light.AddComponent<eng::UiImage>();
    image.raycastTarget = false;
    auto& element = light.AddComponent<FoundDifferencesIndicatorElement>();
    element.spriteOff = WorldSprite(Disk(64, Color{1, 1, 1, 0.15f}, 5, Color::White()));
    element.spriteOffColor = Color{1, 1, 1, 0.75f};
    element.spriteOn = WorldSprite(Disk(64, kFoundColor, 5, Color::White()));
    element.spriteOnColor = Color::White();
    image.sprite = element.spriteOff;
    image.color = element.spriteOffColor;
    return light;
}

GameObject& BuildWinPopupTemplate(eng::Scene& scene) {
    GameObject& popup = GameObject::CreateTemplate("WinPopup", &scene);
    popup.AddComponent<eng::Canvas>().sortingOrder = 50;
    popup.AddComponent<eng::CanvasScaler>();
    popup.AddComponent<CanvasExpand>();

    // The dimmed backdrop takes every click on the screen; WinGamePopup on the root hears them.
    GameObject& dim = GameObject::Create("Dim", &popup);
    Place(dim, {0, 0}, {1, 1});
    dim.AddComponent<eng::UiImage>().color = Color{0.02f, 0.03f, 0.06f, 0.72f};

    GameObject& card = GameObject::Create("Card", &popup);
    Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {860, 1000});
    auto& cardImage = card.AddComponent<eng::UiImage>();
    cardImage.sprite = WorldSprite(RoundedRect(96, 96, 28, Color::White(), 0));
    cardImage.type = eng::ImageType::Sliced;
    cardImage.border = {32, 32, 32, 32};
    cardImage.color = Color::Rgb8(250, 248, 242);

    GameObject& trophy = GameObject::Create("Trophy", &card);
    Place(trophy, {0.5f, 0.5f}, {0.5f, 0.5f}, {96, 96}, {0, 428});
    auto& trophyImage = trophy.AddComponent<eng::UiImage>();
    trophyImage.sprite = Icon("trophy-fill");
    trophyImage.color = Color::Rgb8(240, 176, 40);
    trophyImage.raycastTarget = false;

    eng::TextLabel& title = Label(card, "Title", "Well done!", {.size = 60}, {800, 84}, {0, 336});
    title.fontStyle = eng::FontStyle::Bold;
    title.color = Color::Rgb8(40, 48, 64);

    GameObject& frame = GameObject::Create("PictureFrame", &card);
    Place(frame, {0.5f, 0.5f}, {0.5f, 0.5f}, {580, 580}, {0, -28});
    frame.AddComponent<eng::UiImage>().color = Color::Rgb8(40, 48, 64);
    GameObject& picture = GameObject::Create("Picture", &frame);
    Place(picture, {0, 0}, {1, 1}, {-20, -20});
    auto& pictureImage = picture.AddComponent<eng::UiImage>();
    pictureImage.raycastTarget = false;

    eng::TextLabel& hint =
        Label(card, "TapToContinue", "Tap to continue", {.size = 38}, {800, 60}, {0, -392});
    hint.color = Color::Rgb8(110, 118, 130);

    popup.AddComponent<WinGamePopup>().levelImage = &pictureImage;

    auto& tween = popup.AddComponent<PopupTween>();
    tween.TweenElements = {
        {.PopupElement = &dim, .TweenTime = 0.25f, .TweenAlpha = true},
        {.PopupElement = &card, .TweenTime = 0.35f, .Delay = 0.1f, .TweenScaleX = true, .TweenScaleY = true},
        {.PopupElement = &trophy,
         .TweenTime = 0.3f,
         .Delay = 0.4f,
         .TweenScaleX = true,
         .TweenScaleY = true}};
    return popup;
}

}  // namespace game_level
