/*
 * Builds the consent popup and the objects it depends on. The bus, texts, ads and input objects
 * come first, then the canvas with background and card, then the covering blackout. ConsentPopup
 * and PopupTween are added last, because they are handed the addresses of parts built before them.
 * The switch is put together in SwitchRow, which returns the Toggle that the popup later reads the
 * answer from.
 */
#include "game/scenes/ConsentScene.h"

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Toggle.h"
#include "game/ads/ConsentPopup.h"
#include "game/ads/ZqAdManager.h"
#include "game/core/LangManager.h"
#include "game/core/ZqEventManager.h"
#include "game/scenes/PopupParts.h"
#include "game/ui/PopupTween.h"
#include "game/ui/Shapes.h"
#include "game/ui/Sprites.h"
#include "game/ui/ToggleSwitch.h"
#include "game/ui/Widgets.h"

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec2;

// Placed 20 units below the middle, the card has its top edge at 370. The badge reaches 68 higher,
// to 438, still inside the 540 units above the middle of a 1080 layout.
constexpr Vec2 kCardSize{1120, 780};
constexpr Vec2 kTrack{132, 68};

// The row with the question's switch: its label on the left, the switch on the right.
eng::Toggle& SwitchRow(GameObject& card) {
    GameObject& row = GameObject::Create("PersonalizedAdsRow", &card);
    ui_kit::Place(row, {0.5f, 0.5f}, {0.5f, 0.5f}, {960, 120}, {0, -40});
    ui_kit::Image(row, "Back", ui_kit::CanvasSprite(ui_kit::RoundedRect(960, 120, 28)),
                  popup_parts::kQuietFace, {960, 120});
    // The text box spans -440 to 260 in a row reaching from -480 to 480, which leaves the switch,
    // 324 to 456, clear of it.
    auto& label = ui_kit::Label(row, "Label", "Personalised ads",
                                ui_kit::Fitted(ui_kit::kTitleFont, 40, ui_kit::kInk), {700, 80}, {-90, 0});
    label.alignment = eng::TextAnchor::MiddleLeft;

    GameObject& track = GameObject::Create("PersonalizedAdsToggle", &row);
    ui_kit::Place(track, {0.5f, 0.5f}, {0.5f, 0.5f}, kTrack, {390, 0});
    auto& off = track.AddComponent<eng::UiImage>();
    // A radius of half the height, 34, turns the ends into half circles; the gold fill uses the
    // same shape to cover this one exactly.
    off.sprite = ui_kit::CanvasSprite(ui_kit::RoundedRect(int(kTrack.x), int(kTrack.y), kTrack.y / 2));
    off.color = Color::Rgb8(168, 172, 186);
    eng::UiImage& on = ui_kit::Image(
        track, "On", ui_kit::CanvasSprite(ui_kit::RoundedRect(int(kTrack.x), int(kTrack.y), kTrack.y / 2)),
        ui_kit::kGold, kTrack);
    // 68 - 12 gives a knob of 56, with a rim of 6 units above and below.
    const float knobSize = kTrack.y - 12;
    eng::UiImage& knob = ui_kit::Image(track, "Knob", ui_kit::CanvasSprite(ui_kit::Disk(96)), Color::White(),
                                       {knobSize, knobSize});
    auto& toggle = track.AddComponent<eng::Toggle>();
    toggle.targetGraphic = &off;
    toggle.graphic = &on;
    auto& look = track.AddComponent<ToggleSwitch>();
    look.toggle = &toggle;
    look.knob = knob.gameObject().GetComponent<eng::RectTransform>();
    // The knob's centre moves between -32 and 32. At 32 its edge lies at 60, which keeps the same
    // 6 units from the track's end at 66.
    look.offX = -(kTrack.x - kTrack.y) / 2;
    look.onX = (kTrack.x - kTrack.y) / 2;
    return toggle;
}

}  // namespace

void BuildConsentScene(eng::Scene& scene) {
    // The single instances of the run start here; the menu's copies give way to them.
    GameObject::CreateIn(scene, "EventManager").AddComponent<ZqEventManager>();
    GameObject::CreateIn(scene, "LangManager").AddComponent<LangManager>();
    GameObject::CreateIn(scene, "AdManager").AddComponent<ZqAdManager>();
    GameObject::CreateIn(scene, "EventSystem").AddComponent<eng::EventSystem>();

    GameObject& root = GameObject::CreateIn(scene, "ConsentPopup");
    root.AddComponent<eng::Canvas>();
    auto& scaler = root.AddComponent<eng::CanvasScaler>();
    // Compares the screen with 16:9 by cross-multiplying, without a division. A 2400 x 1080 screen
    // gives 2592000 against 2073600, is wide and matches the height; 1024 x 768 gives 1105920
    // against 1474560 and matches the width. Either way the reference layout fits whole. The
    // choice is made once, while the scene is built.
    const bool wide = eng::Screen::width() * 1080 >= eng::Screen::height() * 1920;
    scaler.matchWidthOrHeight = wide ? 1.f : 0.f;

    GameObject& back = GameObject::Create("Background", &root);
    ui_kit::Place(back, {0, 0}, {1, 1});
    auto& gradient = back.AddComponent<eng::UiImage>();
    gradient.sprite = ui_kit::CanvasSprite(
        ui_kit::VerticalGradient(4, 256, Color::Rgb8(72, 104, 168), Color::Rgb8(34, 44, 86)));
    gradient.raycastTarget = true;

    GameObject& card = popup_parts::Card(root, "Card", kCardSize, {0, -20});
    // Half the card's height puts the badge's centre on the top edge, so it stands half outside
    // the card.
    GameObject& badge = popup_parts::Badge(card, "Badge", "info-circle", 136, {0, kCardSize.y / 2});
    ui_kit::Label(card, "Title", "Your privacy", ui_kit::Fitted(ui_kit::kTitleFont, 64, ui_kit::kInk),
                  {1000, 90}, {0, 270});
    auto& body =
        ui_kit::Label(card, "Body",
                      "Double Take is free because it shows ads. May our advertising partner use "
                      "what it knows about you to show ads that suit your interests?",
                      ui_kit::Fitted(ui_kit::kBodyFont, 34, popup_parts::kSoftInk), {980, 150}, {0, 140});
    body.fontStyle = eng::FontStyle::Normal;
    // The card is stacked by fixed offsets: the body ends at 65, this row spans 20 to -100, the
    // buttons begin at -150 and the note at -285. A taller part needs its neighbours moved.
    eng::Toggle& toggle = SwitchRow(card);
    // Exit spans -430 to -30 and Accept 30 to 430, a gap of 60 between the two.
    eng::Button& exit = popup_parts::Pill(card, "ExitButton", "Exit", {400, 110}, {-230, -205},
                                          popup_parts::kQuietFace, ui_kit::kInk, "x-lg");
    eng::Button& accept = popup_parts::Pill(card, "AcceptButton", "Accept", {400, 110}, {230, -205},
                                            ui_kit::kGold, ui_kit::kInk, "check-lg");
    auto& note =
        ui_kit::Label(card, "Note",
                      "You can change your answer at any time with the privacy button on the start "
                      "screen.",
                      ui_kit::Fitted(ui_kit::kBodyFont, 26, popup_parts::kSoftInk), {1060, 70}, {0, -320});
    note.fontStyle = eng::FontStyle::Normal;

    // Stays over everything once the answer is given, until the menu replaces the scene.
    eng::UiImage& blackout = popup_parts::Cover(root, "Blackout", Color::Rgb8(20, 24, 38));
    // Starts inactive, as it would otherwise hide the question.
    blackout.gameObject().SetActive(false);

    auto& popup = root.AddComponent<ConsentPopup>();
    popup.blackoutObject = &blackout.gameObject();
    popup.personalizedAdsToggle = &toggle;
    popup.acceptButton = &accept;
    popup.exitButton = &exit;

    auto& tween = root.AddComponent<PopupTween>();
    // The card grows from 0.05 s to 0.40 s and the badge starts at 0.35 s, so the two overlap by
    // 0.05 s and the badge ends at 0.65 s.
    tween.TweenElements = {
        {.PopupElement = &card, .TweenTime = 0.35f, .Delay = 0.05f, .TweenScaleX = true, .TweenScaleY = true},
        {.PopupElement = &badge,
         .TweenTime = 0.3f,
         .Delay = 0.35f,
         .TweenScaleX = true,
         .TweenScaleY = true}};
}
