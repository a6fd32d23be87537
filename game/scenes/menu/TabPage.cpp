/*
 * Builds the tab page and the ways into and out of it. The tab group switches between two sibling
 * pages, the pack strip and the level pane, and MainMenuManager addresses both by their index in
 * that group. PackBrowser opens and closes the whole page; the buttons on the intro, on the
 * selection and on the page itself call it. The order of construction matters: the pages come
 * before the group that lists them, and the tabs before the manager that locks one of them.
 */
#include "game/scenes/menu/TabPage.h"

#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/menu/LevelPackPane.h"
#include "game/menu/LevelPreview.h"
#include "game/menu/LevelPreviewPane.h"
#include "game/menu/MainMenuManager.h"
#include "game/menu/PackBrowser.h"
#include "game/menu/TabGroup.h"
#include "game/menu/TabSwitchButton.h"
#include "game/scenes/menu/PackButtonTemplate.h"
#include "game/ui/ScaleImageToCanvasScaleFactor.h"
#include "game/ui/Shapes.h"
#include "game/ui/Sprites.h"
#include "game/ui/SquareButton.h"
#include "game/ui/UITrapezoid.h"
#include "game/ui/Widgets.h"
#include "game/ui/WiggleTransform.h"

namespace menu_ui {

using namespace ui_kit;

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec2;

// Side of a level card in the level pane; the card's frame, rim, shadow and thumbnail are all
// derived from it.
constexpr float kPreviewCard = 230;
constexpr Vec2 kTab{340, 92};
const Color kTabIdle{1, 1, 1, 0.55f}, kTabHover{1, 1, 1, 0.8f};

// A soft light that drifts slowly behind the content.
void Glow(GameObject& page, const char* name, Vec2 at, float size, Color color) {
    GameObject& o = GameObject::Create(name, &page);
    Place(o, {0.5f, 0.5f}, {0.5f, 0.5f}, {size, size}, at);
    auto& disk = o.AddComponent<eng::UiImage>();
    // The sprite is much smaller than the glow, 128 pixels for up to 900 units, which a soft shape
    // without detail can bear.
    disk.sprite = CanvasSprite(SoftShadow(128, 128, 64, 60));
    disk.color = color;
    disk.raycastTarget = false;
    auto& drift = o.AddComponent<WiggleTransform>();
    // The drift needs the placed position as its base. If the two differed, the glow would wander
    // around another point than the one given to Place.
    drift.baseX = at.x;
    drift.baseY = at.y;
    drift.postitionVariationX = 120;
    drift.postitionVariationY = 80;
    drift.wigsPerSecond = 0.15f;
    drift.positionAdjustSpeed = 18;
    drift.scaleVariation = 0.12f;
    drift.scaleAdjustSpeed = 0.04f;
}

// The x passed in is the tab's centre, but the pivot is at the left, so half a width comes off.
// The pack tab's centre of -176 puts its left edge at -346 and its right edge at -6; the level tab
// starts at +6, which leaves a gap of 12 between them.
TabSwitchButton& Tab(GameObject& bar, TabGroup& group, const char* name, const char* text, float x) {
    GameObject& o = GameObject::Create(name, &bar);
    // The trapezoid spans its rectangle from the bottom-left pivot.
    Place(o, {0.5f, 0}, {0.5f, 0}, kTab, {x - kTab.x / 2, 0}, {0, 0});
    auto& shape = o.AddComponent<UITrapezoid>();
    shape.SetSize(84, 100, UITrapezoid::Orientation::Center);
    shape.color = kTabIdle;
    Label(o, "Label", text, Fitted(kTitleFont, 44, kInk), kTab);
    auto& tab = o.AddComponent<TabSwitchButton>();
    tab.tabGroup = &group;
    return tab;
}

// One card of the level pane, built as a template that the pane receives as levelPreviewObject.
// The thumbnail starts without a sprite and, at 230 - 24 = 206, leaves 12 of the white frame
// visible on each side.
GameObject& LevelPreviewTemplate(eng::Scene& scene) {
    const float card = kPreviewCard;
    const int px = static_cast<int>(card);
    GameObject& root = GameObject::CreateTemplate("LevelPreview", &scene);
    Place(root, {0, 1}, {0, 1}, {card, card});
    Shadow(root, {card, card}, 24, {0, -8}, 0.35f);
    eng::UiImage& frame =
        Image(root, "Frame", CanvasSprite(RoundedRect(px, px, 24)), Color::White(), {card, card}, {}, true);
    eng::UiImage& thumb = Image(root, "Thumbnail", nullptr, Color::White(), {card - 24, card - 24});
    eng::UiImage& rim =
        Image(root, "Highlight", CanvasSprite(RoundedOutline(px, px, 24, 5)), Color::White(), {card, card});
    auto& preview = root.AddComponent<LevelPreview>();
    preview.colorizedGameObjects = {&frame.gameObject()};
    preview.previewImageHolder = &thumb;
    preview.activationObject = &rim.gameObject();
    preview.tweenTime = 0.3f;
    return root;
}

// A pill with an icon and a label, at the top-left corner of a page.
GameObject& PacksButton(GameObject& page, std::function<void()> onClick) {
    GameObject& o = GameObject::Create("PacksButton", &page);
    // Anchored to the page's top-left corner by its centre: the pill covers 45 to 295 from the
    // left and 28 to 124 from the top.
    Place(o, {0, 1}, {0, 1}, {250, 96}, {170, -76});
    auto& face = o.AddComponent<eng::UiImage>();
    face.sprite = CanvasSprite(RoundedRect(250, 96, 48));
    face.color = Color{1, 1, 1, 0.2f};
    Image(o, "Icon", Icon("image"), Color::White(), {50, 50}, {-78, 0});
    // Shown from the first frame of every start: kept between runs (both pages' buttons draw the same).
    Label(o, "Label", "Packs", Fitted(kTitleFont, 40, Color::White()), {150, 70}, {28, 0}).keptAs =
        "packs-button";
    auto& button = o.AddComponent<eng::Button>();
    button.targetGraphic = &face;
    button.onClick.AddListener(std::move(onClick));
    return o;
}

}  // namespace

// The canvas carries the page and the browser, the scene carries the templates, and the intro and
// the selection each receive a button. Both of those pages must therefore exist before this is
// called.
void BuildTabPage(GameObject& canvas, eng::Scene& scene, GameObject& intro, GameObject& selection) {
    GameObject& page = GameObject::Create("PackTabs", &canvas);
    Place(page, {0, 0}, {1, 1});
    auto& back = page.AddComponent<eng::UiImage>();
    back.sprite = CanvasSprite(VerticalGradient(4, 256, Color::Rgb8(52, 82, 140), Color::Rgb8(24, 32, 66)));
    // The backdrop takes the clicks that miss the page's controls, so that they do not reach the
    // page underneath.
    back.raycastTarget = true;
    Glow(page, "GlowA", {-520, 180}, 900, Color{0.55f, 0.75f, 1, 0.10f});
    Glow(page, "GlowB", {560, -260}, 800, Color{1, 0.8f, 0.45f, 0.07f});

    GameObject& packPage = GameObject::Create("PackPage", &page);
    Place(packPage, {0, 0}, {1, 1});
    GameObject& strip = GameObject::Create("PackStrip", &packPage);
    // A height of 620 leaves 50 above and below a pack card of 520. The width of 100 is less than
    // one card, so it is not the width of the strip's content.
    Place(strip, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 620}, {0, -50});
    auto& packPane = strip.AddComponent<LevelPackPane>();
    packPane.packObject = &BuildPackButtonTemplate(scene);
    packPane.margins = 40;
    packPane.globalDelay = 0.05f;
    packPane.appearDelay = 0.09f;

    GameObject& levelPage = GameObject::Create("LevelPage", &page);
    Place(levelPage, {0, 0}, {1, 1});
    GameObject& pane = GameObject::Create("LevelPane", &levelPage);
    // The height of 790 has room for three level cards of 230 one above the other (690), but not
    // for four (920).
    Place(pane, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 790}, {0, -60});
    auto& levelPane = pane.AddComponent<LevelPreviewPane>();
    levelPane.levelPreviewObject = &LevelPreviewTemplate(scene);
    levelPane.margins = 20;
    levelPane.appearDelay = 0.04f;

    // The bar's backing: a sliced rounded shape whose corners keep their pixels at every canvas scale.
    GameObject& bar = GameObject::Create("TabBar", &page);
    // Wide enough for both tabs and their gap: the tabs reach 346 to either side of the middle and
    // the bar 360, so 14 of the backing shows at each end.
    Place(bar, {0.5f, 1}, {0.5f, 1}, {2 * kTab.x + 40, kTab.y + 22}, {0, -82});
    auto& backing = bar.AddComponent<eng::UiImage>();
    backing.sprite = CanvasSprite(RoundedRect(96, 96, 30));
    backing.type = eng::ImageType::Sliced;
    // The border of 32 is larger than the corner radius of 30, so the whole curve lies in the
    // corner slices and only straight parts are stretched.
    backing.border = {32, 32, 32, 32};
    backing.color = Color{0, 0, 0, 0.22f};
    backing.raycastTarget = false;
    auto& pixels = bar.AddComponent<ScaleImageToCanvasScaleFactor>();
    pixels.can = canvas.GetComponent<eng::Canvas>();
    pixels.img = &backing;
    GameObject& tabs = GameObject::Create("Tabs", &bar);
    // Stretched over the bar and 22 less in height, which gives 114 - 22 = 92, exactly a tab's
    // height, with 11 of the backing above and below.
    Place(tabs, {0, 0}, {1, 1}, {0, -22});
    auto& group = tabs.AddComponent<TabGroup>();
    group.tabIdleColor = kTabIdle;
    group.tabHoverColor = kTabHover;
    group.tabSelectedColor = kGold;
    // The order must match that of the tabs created below and the two indices given to the main
    // menu: 0 is the pack page, 1 the level page.
    group.objectsToSwap = {&packPage, &levelPage};
    // Sibling 0 is the pack tab, which starts selected in the gold of a selected tab.
    Tab(tabs, group, "PackTab", "Packs", -kTab.x / 2 - 6).gameObject().GetComponent<UITrapezoid>()->color =
        kGold;
    Tab(tabs, group, "LevelTab", "Levels", kTab.x / 2 + 6);

    // The browser sits on the canvas and not on the page, because the page itself is switched off
    // while closed and the browser has to open it again.
    auto& browser = canvas.AddComponent<PackBrowser>();
    browser.tabPage = &page;
    // The click handlers outlive this function, so they hold references which they test before
    // use, instead of the local variables.
    eng::Ref<PackBrowser> open(&browser);
    eng::Ref<GameObject> introPage(&intro);

    GameObject& backButton = RoundIcon(page, "BackButton", {0, 1}, {100, -82}, 104, Color{1, 1, 1, 0.2f},
                                       Icon("arrow-left"), Color::White());
    backButton.AddComponent<SquareButton>();
    backButton.AddComponent<eng::Button>().onClick.AddListener([open] {
        if (open) open->Close();
    });

    // After the tab bar, so that the tabs have subscribed when it locks the level tab.
    auto& menu = GameObject::Create("MainMenu", &page).AddComponent<MainMenuManager>();
    menu.tabGroup = &group;
    menu.levelPackPackIndex = 0;
    menu.levelPreviewPane = &levelPane;
    menu.levelPreviewPaneIndex = 1;
    menu.levelPackPane = &strip;
    page.SetActive(false);

    // Only the intro has to be handed over when the page opens on top of it; the selection's
    // button passes no page.
    PacksButton(intro, [open, introPage] {
        if (open && introPage) open->OpenOverIntro(*introPage);
    });
    PacksButton(selection, [open] {
        if (open) open->OpenOverSelection();
    });
}

}  // namespace menu_ui
