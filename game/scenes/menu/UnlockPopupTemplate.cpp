/*
 * Builds the unlock popup as a template with a canvas and a scaler of its own, independent of the
 * canvas of the screen that shows it. A dim cover lies behind a card with a badge, the texts, a
 * waiting notice and two buttons. UnlockPopup receives the parts it has to change or listen to,
 * and PopupTween the three that are animated. The popup also holds the tween, so it can run the
 * animation itself.
 */
#include "game/scenes/menu/UnlockPopupTemplate.h"

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/ads/UnlockPopup.h"
#include "game/scenes/PopupParts.h"
#include "game/ui/PopupTween.h"
#include "game/ui/Shapes.h"
#include "game/ui/Sprites.h"
#include "game/ui/Widgets.h"

namespace {

// The style is taken by value, so the change stays with the returned copy. The pack name needs it
// because its text is filled in later and is no phrase to look up for translation.
ui_kit::TextStyle NotLocalised(ui_kit::TextStyle style) {
    style.localised = false;
    return style;
}
using eng::Color;
using eng::GameObject;
using eng::Vec2;

constexpr int kSortingOrder = 60;
constexpr Vec2 kCardSize{1040, 660};

// The notice shown while no advertisement is ready: an hourglass and a line.
GameObject& WaitingNotice(GameObject& card) {
    // The icon and the line share one parent, so errorMessage can show or hide the two together.
    GameObject& notice = GameObject::Create("WaitingNotice", &card);
    ui_kit::Place(notice, {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 64}, {0, -55});
    // The hourglass ends at -200 + 20 = -180 and the label's box starts at 130 - 300 = -170, a gap
    // of 10. Moving or resizing either one changes that gap.
    ui_kit::Image(notice, "Icon", ui_kit::Icon("hourglass-split"), popup_parts::kSoftInk, {40, 40},
                  {-200, 0});
    auto& line =
        ui_kit::Label(notice, "Label", "Getting a video ready…",
                      ui_kit::Fitted(ui_kit::kBodyFont, 32, popup_parts::kSoftInk), {600, 56}, {130, 0});
    line.fontStyle = eng::FontStyle::Italic;
    // The line starts next to the hourglass, whatever its length in the device language.
    line.alignment = eng::TextAnchor::MiddleLeft;
    return notice;
}
}  // namespace

GameObject& BuildUnlockPopupTemplate(eng::Scene& scene) {
    GameObject& root = GameObject::CreateTemplate("UnlockPopup", &scene);
    root.AddComponent<eng::Canvas>().sortingOrder = kSortingOrder;
    auto& scaler = root.AddComponent<eng::CanvasScaler>();
    // Compares the screen's shape with 16:9 by cross-multiplying, without a division. 2400 x 1080
    // gives 2592000 against 2073600, so the height decides the scale; 1600 x 1200 gives 1728000
    // against 2304000, so the width does.
    const bool wide = eng::Screen::width() * 1080 >= eng::Screen::height() * 1920;
    scaler.matchWidthOrHeight = wide ? 1.f : 0.f;

    eng::UiImage& dim = popup_parts::Cover(root, "Dim", Color{0.02f, 0.03f, 0.06f, 0.66f});
    GameObject& card = popup_parts::Card(root, "Card", kCardSize, {0, 30});
    // Half the card's height puts the badge's centre on the card's top edge, with 68 above it and
    // 68 below.
    GameObject& badge = popup_parts::Badge(card, "Badge", "unlock-fill", 136, {0, kCardSize.y / 2});

    ui_kit::Label(card, "Kicker", "Unlock a new pack",
                  ui_kit::Fitted(ui_kit::kTitleFont, 36, popup_parts::kSoftInk), {900, 56}, {0, 215});
    eng::TextLabel& packName = ui_kit::Label(
        card, "PackName", "", NotLocalised(ui_kit::Fitted(ui_kit::kTitleFont, 72, ui_kit::kInk)), {940, 100},
        {0, 145});
    auto& body =
        ui_kit::Label(card, "Body", "Watch a short video to open all of its levels.",
                      ui_kit::Fitted(ui_kit::kBodyFont, 36, popup_parts::kSoftInk), {900, 110}, {0, 40});
    body.fontStyle = eng::FontStyle::Normal;
    GameObject& waiting = WaitingNotice(card);
    // The two pills mirror each other around the middle: each is 440 wide and centred 245 away,
    // which leaves 50 between them and 55 to the card's sides.
    eng::Button& back = popup_parts::Pill(card, "BackButton", "Back", {440, 116}, {-245, -200},
                                          popup_parts::kQuietFace, ui_kit::kInk, "arrow-left");
    eng::Button& watch = popup_parts::Pill(card, "WatchButton", "Watch video", {440, 116}, {245, -200},
                                           ui_kit::kGold, ui_kit::kInk, "film");

    auto& popup = root.AddComponent<UnlockPopup>();
    popup.errorMessage = &waiting;
    popup.BackButton = &back;
    popup.WatchButton = &watch;
    popup.PackName = &packName;

    auto& tween = root.AddComponent<PopupTween>();
    // The steps overlap: the dim runs from 0 to 0.25 s, the card from 0.05 to 0.40 and the badge
    // from 0.35 to 0.65, so the badge grows just as the card settles.
    tween.TweenElements = {
        {.PopupElement = &dim.gameObject(), .TweenTime = 0.25f, .TweenAlpha = true},
        {.PopupElement = &card, .TweenTime = 0.35f, .Delay = 0.05f, .TweenScaleX = true, .TweenScaleY = true},
        {.PopupElement = &badge,
         .TweenTime = 0.3f,
         .Delay = 0.35f,
         .TweenScaleX = true,
         .TweenScaleY = true}};
    popup.popupTween = &tween;
    return root;
}
