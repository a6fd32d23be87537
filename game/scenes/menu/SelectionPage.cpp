/*
 * Assembles the level selection page under the menu canvas and returns the component that runs it.
 * The children are created from back to front, from the background to the coming-soon card, and
 * LevelSelection then receives pointers to the ones it works with. The dots, the progress text,
 * the house icon and the narrow-screen scaling are components of their own and get no pointer to
 * the selection here. The lock badge and the coming-soon card start inactive.
 */
#include "game/scenes/menu/SelectionPage.h"

#include "engine/ui/RichTextLabel.h"
#include "game/menu/HomeArrowIcon.h"
#include "game/ads/BannerSafeArea.h"
#include "game/menu/LevelGridLayout.h"
#include "game/menu/NarrowScale.h"
#include "game/menu/PackPageDots.h"
#include "game/menu/PackProgressText.h"
#include "game/scenes/menu/LevelButtonTemplate.h"
#include "game/scenes/menu/UnlockPopupTemplate.h"
#include "game/ui/Shapes.h"
#include "game/ui/Sprites.h"
#include "game/ui/Widgets.h"

namespace menu_ui {

using namespace ui_kit;

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec2;

// Arrows rest this far in from the screen's side and hide this far beyond it.
constexpr float kArrowIn = 130, kArrowOut = -150, kArrowSize = 132;

// Both arrows come from one mirrored layout. The forward arrow hangs on the right edge, where
// inward is negative: it rests at x -130 and hides at +150. The back arrow rests at +130 and hides
// at -150. With half a width of 66, a hidden arrow is wholly off the screen, 84 past the edge.
PackSwitchButton& Arrow(GameObject& page, const char* name, bool forward) {
    const Vec2 anchor{forward ? 1.f : 0.f, 0.5f};
    const float side = forward ? -1.f : 1.f;
    GameObject& o = RoundIcon(page, name, anchor, {side * kArrowIn, -30}, kArrowSize, Color{1, 1, 1, 0.24f},
                              Icon(forward ? "chevron-right" : "chevron-left"), Color::White());
    auto& arrow = o.AddComponent<PackSwitchButton>();
    arrow.isForwardButton = forward;
    arrow.visiblePosition = {side * kArrowIn, -30, 0};
    arrow.hiddenPosition = {side * kArrowOut, -30, 0};
    return arrow;
}

// The badge is a child of the arrow, so it slides in and out with it, up and to the left of the
// arrow's centre.
GameObject& LockBadge(GameObject& arrow) {
    GameObject& badge = GameObject::Create("LockBadge", &arrow);
    Place(badge, {0.5f, 0.5f}, {0.5f, 0.5f}, {58, 58}, {-44, 44});
    auto& disk = badge.AddComponent<eng::UiImage>();
    disk.sprite = CanvasSprite(Disk(96));
    disk.color = kGold;
    // The disk lies over the arrow and must not take the clicks meant for it.
    disk.raycastTarget = false;
    Image(badge, "Icon", Icon("lock-fill"), kInk, {32, 32});
    badge.SetActive(false);
    return badge;
}

GameObject& ComingSoon(GameObject& page) {
    GameObject& popup = Card(page, "ComingSoonPopup", {0.5f, 0.5f}, {980, 460}, {0, -30}, 40);
    Image(popup, "Icon", Icon("hourglass-split"), Color::Rgb8(120, 120, 132), {120, 120}, {0, 110});
    Label(popup, "Title", "More packs are on their way", Fitted(kTitleFont, 54, kInk), {900, 80}, {0, -20});
    auto& body = Label(popup, "Body", "Come back soon for new pictures.",
                       Fitted(kBodyFont, 34, Color::Rgb8(90, 94, 110)), {900, 60}, {0, -110});
    body.fontStyle = eng::FontStyle::Normal;
    popup.SetActive(false);
    return popup;
}

}  // namespace

// The canvas becomes the page's parent, while the scene is needed for the two templates, which are
// created outside the page.
LevelSelection& BuildSelectionPage(GameObject& canvas, eng::Scene& scene) {
    GameObject& page = GameObject::Create("LevelSelection", &canvas);
    Place(page, {0, 0}, {1, 1});

    GameObject& background = GameObject::Create("Background", &page);
    Place(background, {0, 0}, {1, 1});
    auto& tint = background.AddComponent<eng::UiImage>();
    // Four pixels of width are enough, since the gradient changes only vertically and the image is
    // stretched over the page.
    tint.sprite = CanvasSprite(VerticalGradient(4, 256, Color::White(), Color::Rgb8(120, 120, 132)));
    // It takes the clicks that miss every control, so none falls through to the intro below.
    tint.raycastTarget = true;

    GameObject& header = GameObject::Create("Header", &page);
    // Anchored to both top corners, so the width follows the page and the 0 adds nothing to it.
    // The height of 170 is centred 95 below the top edge.
    Place(header, {0, 1}, {1, 1}, {0, 170}, {0, -95});
    header.AddComponent<NarrowScale>().offset = {0, -40};
    auto& nameLabel = header.AddComponent<eng::RichTextLabel>();
    nameLabel.fontFamily = kTitleFont;
    nameLabel.fontSize = 84;
    nameLabel.fontStyle = eng::FontStyle::Bold;
    nameLabel.alignment = eng::TextAnchor::MiddleCenter;
    nameLabel.raycastTarget = false;

    GameObject& panel = GameObject::Create("LevelPanel", &page);
    // The panel holds two rows of four cards: 4 x 280 + 3 x 64 = 1312 of the 1500 width and 2 x
    // 280 + 48 = 608 of the 660 height. A larger card or gap has to be checked against both.
    Place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {1500, 660}, {0, -40});
    auto& grid = panel.AddComponent<LevelGridLayout>();
    grid.columns = 4;
    grid.cellSize = {kLevelCard, kLevelCard};
    grid.spacing = {64, 48};
    grid.narrowColumns = 2;
    grid.narrowScale = 2.2f;

    GameObject& dots = GameObject::Create("PackDots", &page);
    Place(dots, {0.5f, 0}, {0.5f, 0}, {600, 40}, {0, 56});
    dots.AddComponent<PackPageDots>();
    dots.AddComponent<BannerSafeArea>().mode = BannerSafeArea::Mode::Raise;

    GameObject& progress = GameObject::Create("PackProgress", &page);
    Place(progress, {0, 1}, {1, 1}, {0, 50}, {0, -196});
    auto& progressLabel = progress.AddComponent<eng::TextLabel>();
    progressLabel.fontFamily = kBodyFont;
    progressLabel.fontSize = 36;
    progressLabel.color = Color{1, 1, 1, 0.92f};
    progressLabel.alignment = eng::TextAnchor::MiddleCenter;
    progressLabel.raycastTarget = false;
    progress.AddComponent<PackProgressText>().label = &progressLabel;
    auto& progressFit = progress.AddComponent<NarrowScale>();
    progressFit.offset = {0, -100};

    PackSwitchButton& previous = Arrow(page, "PreviousButton", false);
    // From the first pack the arrow leads home: it shows a house there.
    auto& home = previous.gameObject().AddComponent<HomeArrowIcon>();
    // The lookup depends on the child's name within the round button. Without such a child
    // home.icon stays unset.
    if (GameObject* icon = previous.gameObject().FindChild("Icon"))
        home.icon = icon->GetComponent<eng::UiImage>();
    // This has to be the same icon that Arrow gives a back button, or the arrow would change its
    // look after showing the house.
    home.pagingSprite = Icon("chevron-left");
    home.homeSprite = Icon("house-fill");
    PackSwitchButton& next = Arrow(page, "NextButton", true);
    GameObject& lock = LockBadge(next.gameObject());
    GameObject& soon = ComingSoon(page);

    // Added last, when every object it points to exists. A part that is renamed or moved within
    // the page needs no change here, as the links are pointers and not names.
    auto& selection = page.AddComponent<LevelSelection>();
    selection.LevelPreviewPrefab = &BuildLevelButtonTemplate(scene);
    selection.LevelPreviewPanel = &panel;
    selection.PreviousButton = &previous;
    selection.NextButton = &next;
    selection.BackgroundImage = &tint;
    selection.PackNameContainer = &nameLabel;
    selection.PackUnlockPopup = &BuildUnlockPopupTemplate(scene);
    selection.ComingSoonPopup = soon.GetComponent<eng::RectTransform>();
    selection.NextLockBadge = &lock;
    return selection;
}

}  // namespace menu_ui
