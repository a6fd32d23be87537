/*
 * Builds the announcement popups as templates in the scene's store and hands them to the
 * PackAnnouncer on the selection page. AddAnnouncements is the entry: it builds the panel
 * template, which holds a separate card template as its prefab, and the template that reveals a
 * single pack. The code here only lays out objects, sets timings and connects references; the
 * popup components use them at run time. Both popups show their pack through the same pack button,
 * scaled down and made unclickable.
 */
#include "game/scenes/menu/AnnouncementTemplates.h"

#include <cmath>
#include <memory>

#include "engine/gfx/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RichTextLabel.h"
#include "game/menu/AnnouncementPanel.h"
#include "game/menu/AnnouncementPopup.h"
#include "game/menu/LevelPackAvailablePopup.h"
#include "game/menu/PackAnnouncer.h"
#include "game/scenes/menu/PackButtonTemplate.h"
#include "game/ui/CutoutMaskUI.h"
#include "game/ui/FascinatorUI.h"
#include "game/ui/PopupTween.h"
#include "game/ui/RotateTransform.h"
#include "game/ui/Shapes.h"
#include "game/ui/Sprites.h"
#include "game/ui/Widgets.h"

namespace menu_ui {

using namespace ui_kit;

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec2;

constexpr Vec2 kCard{1000, 300};

// Soft light rays round a centre: twelve wedges fading outwards. Drawn when the popup first shows, not
// when the menu is built.
std::shared_ptr<eng::Sprite> Rays(int px) {
    // The drawing runs later, after this function has returned, so px is captured by value.
    return CanvasSprite(Drawing(px, px, [px] {
        eng::Image img(px, px);
        const float c = static_cast<float>(px) / 2;
        for (int y = 0; y < px; ++y)
            for (int x = 0; x < px; ++x) {
                // Offsets are taken from pixel centres. With px = 256 the two middle columns lie
                // at -0.5 and 0.5, so the picture is symmetric and no pixel falls exactly on the
                // centre.
                const float dx = static_cast<float>(x) + 0.5f - c, dy = static_cast<float>(y) + 0.5f - c;
                const float r = std::hypot(dx, dy) / c;
                // r is 1 at the circle's edge. The corners must be skipped, because (1 - r)
                // squared would grow again beyond it and light them up.
                if (r >= 1) continue;
                // The cosine peaks twelve times in a full turn, once every 30 degrees, and is
                // shifted into the range 0 to 1.
                const float wedge = 0.5f + 0.5f * std::cos(12 * std::atan2(dy, dx));
                // The sixth power narrows each ray: on its axis the factor is 1, but 7.5 degrees
                // aside the wedge is 0.5 and the factor only 1/64. The distance fade leaves a
                // quarter of the strength at half the radius.
                const float a = std::pow(wedge, 6.f) * (1 - r) * (1 - r);
                img.SetPixel(x, y, eng::Rgba8::From({1, 1, 1, a}));
            }
        return img;
    }));
}

// The values fill TweenElement by position, so a change to the order of its fields must be carried
// over here and to Fade.
TweenElement Grow(GameObject& o, float time, float delay) {
    return {&o, time, delay, true, true, false};
}
TweenElement Fade(GameObject& o, float time, float delay) {
    return {&o, time, delay, false, false, true};
}

GameObject& AnnouncementCard(eng::Scene& scene) {
    GameObject& root = GameObject::CreateTemplate("Announcement", &scene);
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, kCard);
    Shadow(root, kCard, 40, {0, -10}, 0.35f);
    Image(root, "Panel", CanvasSprite(RoundedRect(static_cast<int>(kCard.x), static_cast<int>(kCard.y), 40)),
          Color::White(), kCard);
    // The icon is cut out of a gold disk, so the card's white shows through it.
    GameObject& badge = GameObject::Create("Badge", &root);
    Place(badge, {0.5f, 0.5f}, {0.5f, 0.5f}, {92, 92}, {-380, 0});
    // No sprite is set here: the popup receives this image together with one icon for each
    // announcement type. The image serves as the mask's shape and is not drawn itself.
    auto& icon = badge.AddComponent<eng::UiImage>();
    icon.raycastTarget = false;
    badge.AddComponent<eng::Mask>().showMaskGraphic = false;
    GameObject& disk = GameObject::Create("Disk", &badge);
    // The disk is a child of the masking icon and larger than it, 150 against 92 units, which
    // leaves a gold margin of 29 on each side.
    Place(disk, {0.5f, 0.5f}, {0.5f, 0.5f}, {150, 150});
    auto& gold = disk.AddComponent<CutoutMaskUI>();
    gold.sprite = CanvasSprite(Disk(160));
    gold.color = kGold;
    gold.raycastTarget = false;

    GameObject& textObject = GameObject::Create("Text", &root);
    // The text spans x = -290 to 230, between the disk, which ends at -305, and the pack centred
    // at 350.
    Place(textObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {520, 220}, {-30, 0});
    auto& text = textObject.AddComponent<eng::RichTextLabel>();
    text.fontFamily = kTitleFont;
    text.fontSize = 42;
    text.fontStyle = eng::FontStyle::Bold;
    text.color = kInk;
    text.alignment = eng::TextAnchor::MiddleLeft;
    text.raycastTarget = false;
    // Longer texts, such as translations, may shrink from size 42 down to 26 to fit the box.
    text.bestFit = true;
    text.maxSize = 42;
    text.minSize = 26;

    LevelPackButton& pack = BuildPackButton(root, "Pack");
    pack.transform().localScale = {0.5f, 0.5f, 1};
    // Keep this equal to the localScale set above; the button holds its resting scale separately.
    pack.neutralScale = 0.5f;
    pack.gameObject().GetComponent<eng::RectTransform>()->SetAnchoredPosition({350, 0});
    pack.MakeUnclickable();

    auto& popup = root.AddComponent<AnnouncementPopup>();
    popup.PackDisplay = &pack;
    popup.AnnouncementTextComponent = &text;
    popup.AnnouncementIcon = &icon;
    popup.AnnouncementElements = {
        {AnnouncementType::PackComplete, Icon("trophy-fill"), "Pack complete!\\nEvery picture solved."},
        {AnnouncementType::PackAvailable, Icon("unlock-fill"),
         "New pack unlocked!\\nNew pictures to explore."},
    };
    root.AddComponent<PopupTween>().TweenElements = {Grow(root, 0.35f, 0)};
    // Stored inactive: each card's opening runs when the panel shows it.
    root.SetActive(false);
    return root;
}

}  // namespace

GameObject& BuildAnnouncementPanelTemplate(eng::Scene& scene) {
    GameObject& root = GameObject::CreateTemplate("AnnouncementPanel", &scene);
    Place(root, {0, 0}, {1, 1});
    auto& dim = root.AddComponent<eng::UiImage>();
    dim.color = Color{0.02f, 0.03f, 0.08f, 0.45f};
    dim.raycastTarget = false;
    auto& tween = root.AddComponent<PopupTween>();
    tween.TweenElements = {Fade(root, 0.3f, 0)};
    auto& panel = root.AddComponent<AnnouncementPanel>();
    // The card is a template of its own, not a child of the panel, so changes to the panel's root
    // do not touch it.
    panel.AnnouncementPopupPrefab = &AnnouncementCard(scene);
    panel.popupTweenComponent = &tween;
    panel.globalDelay = 0.2f;
    panel.delay = 0.45f;
    panel.displayTime = 3.2f;
    return root;
}

GameObject& BuildPackAvailablePopupTemplate(eng::Scene& scene) {
    GameObject& root = GameObject::CreateTemplate("PackAvailablePopup", &scene);
    Place(root, {0, 0}, {1, 1});
    // Shared by the rays and the pack, so that the rays spread from behind the pack; move both
    // together.
    const Vec2 centre{0, -60};

    GameObject& dimObject = GameObject::Create("Dim", &root);
    Place(dimObject, {0, 0}, {1, 1});
    auto& dim = dimObject.AddComponent<eng::UiImage>();
    dim.color = Color{0.02f, 0.03f, 0.08f, 0.62f};
    dim.raycastTarget = false;

    eng::UiImage& rays = Image(root, "Rays", Rays(256), Color{1, 0.92f, 0.6f, 0.55f}, {900, 900}, centre);
    rays.gameObject().AddComponent<RotateTransform>().RotationSpeed = 14;

    GameObject& title = GameObject::Create("Title", &root);
    // Anchored to the middle of the top edge, so its distance from the top stays the same on
    // canvases of other heights.
    Place(title, {0.5f, 1}, {0.5f, 1}, {1400, 120}, {0, -214});
    Label(title, "Text", "New pack unlocked!", Fitted(kTitleFont, 76, Color::White()), {1400, 120});

    LevelPackButton& pack = BuildPackButton(root, "Pack");
    pack.gameObject().GetComponent<eng::RectTransform>()->SetAnchoredPosition(centre);
    pack.transform().localScale = {0.9f, 0.9f, 1};
    pack.neutralScale = 0.9f;
    pack.MakeUnclickable();
    // A gentle breathing once the pack is revealed.
    auto& breathe = pack.gameObject().AddComponent<FascinatorUI>();
    breathe.scale = true;
    // The range lies around the resting scale of 0.9; if that changes, move these limits with it.
    breathe.scaleMin = 0.88f;
    breathe.scaleMax = 0.93f;
    breathe.scaleSpeed = 1.6f;

    auto& tween = root.AddComponent<PopupTween>();
    // The dim fades in from 0 to 0.3, the title grows from 0.2 to 0.6, and the rays follow from
    // 0.6 to 1.1. The pack is not in this list; the popup gets it through packPreviewObject.
    tween.TweenElements = {Fade(dimObject, 0.3f, 0), Fade(rays.gameObject(), 0.5f, 0.6f),
                           Grow(title, 0.4f, 0.2f)};
    auto& popup = root.AddComponent<LevelPackAvailablePopup>();
    popup.packPreviewObject = &pack;
    popup.masterPopupTween = &tween;
    popup.closeDelay = 4.5f;
    return root;
}

// Each call builds both templates anew. The page is also set as the popups' parent.
void AddAnnouncements(GameObject& selectionPage, eng::Scene& scene) {
    auto& announcer = selectionPage.AddComponent<PackAnnouncer>();
    announcer.panelTemplate = &BuildAnnouncementPanelTemplate(scene);
    announcer.availableTemplate = &BuildPackAvailablePopupTemplate(scene);
    announcer.popupParent = &selectionPage;
}

}  // namespace menu_ui
