/*
 * Builds the objects that the level scene copies at run time. Each builder creates a template in
 * the given scene, adds components and children, then points components at those children, so a
 * child must exist before the line that refers to it. Sprites come through KeptArt or KeptIcon,
 * which make a picture once and hand the same one to later builds. Building the marker also builds
 * its found burst. The pixel helpers at the top draw just the hint beacon's two pictures.
 */
#include "game/scenes/GameLevelTemplates.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "game/ads/BannerSafeArea.h"
#include "game/core/ParticleEmitter.h"
#include "game/core/ParticleSprites.h"
#include "game/core/ParticleSystemAutoDestroy.h"
#include "game/play/CanvasExpand.h"
#include "game/play/Difference.h"
#include "game/play/FoundDifferencesIndicatorElement.h"
#include "game/play/HintBeacon.h"
#include "game/play/LightFill.h"
#include "game/play/MissXObject.h"
#include "game/play/NextLevelButton.h"
#include "game/play/WinGamePopup.h"
#include "game/play/WinStatsPanel.h"
#include "game/scenes/KeptArt.h"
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
constexpr int kRingOrder = 10, kGlowOrder = 11, kBurstOrder = 12, kBeaconOrder = 13, kCrossOrder = 20;
// The colour of "found": the ring over a found difference and a lit light.
constexpr Color kFoundColor = Color::Rgb8(255, 214, 10);
// Children of the card are placed from its centre, so they must stay within 430 sideways and 460
// up or down; the lowest, the tap hint, ends at -414 - 22 = -436.
constexpr Vec2 kWinCardSize{860, 920};

using namespace ui_kit;

// Coverage at distance d of a ring with radius r, with edges one pixel wide. For r = 100 and half
// = 8, d = 107 gives 1.5, clamped to 1, d = 108 gives 0.5 and d = 109 gives 0.
float Band(float d, float r, float half) {
    return std::clamp(half - std::fabs(d - r) + 0.5f, 0.f, 1.f);
}

// Lays c over the pixel already there. Stored colours are not multiplied by alpha, so the weighted
// sum is divided by the combined alpha: half-transparent white over opaque black gives 0.5 grey at
// alpha 1, and over an empty pixel it stays pure white at alpha 0.5.
void Over(eng::Image& img, int x, int y, eng::Color c) {
    if (c.a <= 0) return;
    eng::Color u = img.GetPixel(x, y).ToColor();
    float a = c.a + u.a * (1 - c.a);
    auto mix = [&](float top, float bottom) {
        return a > 0 ? (top * c.a + bottom * u.a * (1 - c.a)) / a : 0.f;
    };
    img.SetPixel(x, y, eng::Rgba8::From({mix(c.r, u.r), mix(c.g, u.g), mix(c.b, u.b), a}));
}

// The hint beacon's ring: a dark outline round a bright core, in white where the renderer tints.
eng::Image BeaconRingImage(int px) {
    eng::Image img(px, px);
    // At 256 pixels the radius is 102.4 and the dark band ends at 102.4 + 15.36 + 0.5, about
    // 118.3, inside the half-size of 128, so the outline is not cut off.
    float c = px / 2.f, r = px * 0.40f;
    for (int y = 0; y < px; ++y)
        for (int x = 0; x < px; ++x) {
            float d = std::hypot(x + 0.5f - c, y + 0.5f - c);
            // The dark band goes first because the narrower white one must cover its middle; at
            // 256 pixels about 6.7 pixels of outline stay visible on each side.
            Over(img, x, y, {0.02f, 0.02f, 0.05f, 0.85f * Band(d, r, px * 0.060f)});
            Over(img, x, y, {1, 1, 1, Band(d, r, px * 0.034f)});
        }
    return img;
}

// A soft halo round the beacon's ring.
eng::Image BeaconGlowImage(int px) {
    eng::Image img(px, px);
    // The radius uses the same 0.40 as BeaconRingImage, which keeps the halo centred on the ring
    // although the two pictures are drawn at different pixel sizes.
    float c = px / 2.f, r = px * 0.40f, w = px * 0.11f;
    for (int y = 0; y < px; ++y)
        for (int x = 0; x < px; ++x) {
            float d = std::hypot(x + 0.5f - c, y + 0.5f - c);
            // Strength falls in a straight line from 1 on the ring to 0 at distance w; the power
            // then thins the outer part, so 0.5 halfway out becomes about 0.35.
            float k = std::max(0.f, 1 - std::fabs(d - r) / w);
            img.SetPixel(x, y, eng::Rgba8::From({1, 1, 1, std::pow(k, 1.5f)}));
        }
    return img;
}

}  // namespace

GameObject& BuildMarkerTemplate(eng::Scene& scene) {
    GameObject& marker = GameObject::CreateTemplate("Difference", &scene);
    auto& diff = marker.AddComponent<Difference>();
    marker.AddComponent<eng::CircleCollider2D>().radius = 0.5f;

    // A bright ring with a dark edge reads on light and dark photos alike.
    GameObject& ring = GameObject::Create("FoundRing", &marker);
    auto& ringSprite = ring.AddComponent<eng::SpriteRenderer>();
    ringSprite.sprite = KeptArt("found ring", [] {
        return WorldSprite(Ring(256, 18, kFoundColor, Color::Rgb8(30, 20, 0, 210)), 1.2f);
    });
    ringSprite.sortingOrder = kRingOrder;

    GameObject& hint = GameObject::Create("HintGlow", &marker);
    auto& glow = hint.AddComponent<eng::SpriteRenderer>();
    glow.sprite =
        KeptArt("hint glow", [] { return WorldSprite(HintGlow(256, Color::Rgb8(255, 250, 225)), 1.5f); });
    glow.sortingOrder = kGlowOrder;

    // Inactive until a hint plays; drawn over the marker's own glow.
    GameObject& beaconObject = GameObject::Create("HintBeacon", &marker);
    beaconObject.SetActive(false);
    auto& beacon = beaconObject.AddComponent<HintBeacon>();
    GameObject& halo = GameObject::Create("Glow", &beaconObject);
    auto& haloSprite = halo.AddComponent<eng::SpriteRenderer>();
    haloSprite.sprite = KeptArt("beacon glow", [] { return WorldSprite(BeaconGlowImage(128), 1.f); });
    haloSprite.color = Color::Rgb8(255, 176, 0);
    haloSprite.sortingOrder = kBeaconOrder;
    GameObject& beaconRing = GameObject::Create("Ring", &beaconObject);
    auto& beaconSprite = beaconRing.AddComponent<eng::SpriteRenderer>();
    beaconSprite.sprite = KeptArt("beacon ring", [] { return WorldSprite(BeaconRingImage(256), 1.f); });
    beaconSprite.color = Color::Rgb8(255, 228, 80);
    // One step above the halo, so the ring covers its own glow. This takes order 14, which has to
    // stay below the crosses at 20.
    beaconSprite.sortingOrder = kBeaconOrder + 1;
    beacon.ring = &beaconSprite;
    beacon.glow = &haloSprite;

    // The ring, the glow and the beacon are separate children, each handed to Difference through
    // its own field; only the ring counts as a marker object.
    diff.MarkerObjects = {&ring};
    diff.hintGameObject = &hint;
    diff.hintBeacon = &beaconObject;
    diff.foundBurst = &BuildFoundBurstTemplate(scene);
    return marker;
}

GameObject& BuildFoundBurstTemplate(eng::Scene& scene) {
    GameObject& burst = GameObject::CreateTemplate("FoundBurst", &scene);
    auto& emitter = burst.AddComponent<ParticleEmitter>();
    emitter.duration = 0.05f;
    emitter.lifetime = 0.6f;
    emitter.playOnAwake = true;
    burst.AddComponent<ParticleSystemAutoDestroy>();
    auto& sprites = burst.AddComponent<ParticleSprites>();
    sprites.sprite = KeptArt("burst dot", [] {
        return WorldSprite(Disk(32, Color::White(), 3, Color::Rgb8(60, 40, 0, 200)), 1.f);
    });
    sprites.colors = {kFoundColor, Color::White(), Color::Rgb8(255, 150, 40)};
    sprites.count = 18;
    sprites.reach = 1.25f;
    sprites.size = 0.2f;
    sprites.start = 0.45f;
    sprites.sortingOrder = kBurstOrder;
    return burst;
}

GameObject& BuildMissCrossTemplate(eng::Scene& scene) {
    GameObject& cross = GameObject::CreateTemplate("MissCross", &scene);
    auto& sprite = cross.AddComponent<eng::SpriteRenderer>();
    // The long name is just a key. It must differ from the other names given to KeptArt, or the
    // cross would show whatever was first drawn under that name.
    sprite.sprite = KeptArt(
        "WorldSprite(Cross(128, Color::Rgb8(235, 60, 60), Color::Rgb8(255, 255, 255, 230)), 0.45f)", [] {
            return WorldSprite(Cross(128, Color::Rgb8(235, 60, 60), Color::Rgb8(255, 255, 255, 230)), 0.45f);
        });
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
    element.spriteOff = KeptArt("light off", [] {
        return WorldSprite(Disk(64, Color{1, 1, 1, 0.15f}, 5, Color::White()));
    });
    element.spriteOffColor = Color{1, 1, 1, 0.75f};
    element.spriteOn =
        KeptArt("light on", [] { return WorldSprite(Disk(64, kFoundColor, 5, Color::White())); });
    element.spriteOnColor = Color::White();
    image.sprite = element.spriteOff;
    image.color = element.spriteOffColor;
    // The fill that grows when a find lights this light.
    GameObject& fill = GameObject::Create("Fill", &light);
    Place(fill, {0.5f, 0.5f}, {0.5f, 0.5f}, {44, 44});
    auto& fillImage = fill.AddComponent<eng::UiImage>();
    // The fill has the lit state's sprite and the light's own 44 by 44 size, so at full size it
    // covers the light exactly as the lit picture does.
    fillImage.sprite = element.spriteOn;
    fillImage.raycastTarget = false;
    fill.SetActive(false);
    light.AddComponent<LightFill>().fill = &fill;
    return light;
}

GameObject& BuildWinPopupTemplate(eng::Scene& scene) {
    GameObject& popup = GameObject::CreateTemplate("WinPopup", &scene);
    // Lower than the loading popup's canvas at 1000, so the curtain still covers this popup.
    popup.AddComponent<eng::Canvas>().sortingOrder = 50;
    popup.AddComponent<eng::CanvasScaler>();
    popup.AddComponent<CanvasExpand>();

    // The dimmed backdrop takes every click on the screen; WinGamePopup on the root hears them.
    GameObject& dim = GameObject::Create("Dim", &popup);
    Place(dim, {0, 0}, {1, 1});
    dim.AddComponent<eng::UiImage>().color = Color{0.02f, 0.03f, 0.06f, 0.78f};

    // Kept clear of the bottom strip, where the banner shows.
    GameObject& card = GameObject::Create("Card", &popup);
    Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, kWinCardSize, {0, 50});
    auto& cardImage = card.AddComponent<eng::UiImage>();
    cardImage.sprite =
        KeptArt("card", [] { return WorldSprite(RoundedRect(96, 96, 28, Color::White(), 0)); });
    // Slicing keeps the corners whole and stretches the rest. The border of 32 must not drop below
    // the corner radius of 28, or the rounding would be stretched too.
    cardImage.type = eng::ImageType::Sliced;
    cardImage.border = {32, 32, 32, 32};
    cardImage.color = Color::Rgb8(250, 248, 242);

    const Color ink = Color::Rgb8(40, 48, 64), muted = Color::Rgb8(110, 118, 130);
    GameObject& trophy = GameObject::Create("Trophy", &card);
    Place(trophy, {0.5f, 0.5f}, {0.5f, 0.5f}, {88, 88}, {0, 392});
    auto& trophyImage = trophy.AddComponent<eng::UiImage>();
    trophyImage.sprite = KeptIcon("trophy-fill");
    trophyImage.color = Color::Rgb8(240, 176, 40);
    trophyImage.raycastTarget = false;

    eng::TextLabel& title = Label(card, "Title", "Well done!", {.size = 56}, {800, 76}, {0, 310});
    title.fontStyle = eng::FontStyle::Bold;
    title.color = ink;

    GameObject& frame = GameObject::Create("PictureFrame", &card);
    Place(frame, {0.5f, 0.5f}, {0.5f, 0.5f}, {420, 420}, {0, 56});
    frame.AddComponent<eng::UiImage>().color = ink;
    GameObject& picture = GameObject::Create("Picture", &frame);
    // Fills the frame less 16 in each direction: 420 - 16 = 404, which leaves 8 units of the ink
    // colour as a border on every side. The sprite is not set here; WinGamePopup is given this
    // image through levelImage.
    Place(picture, {0, 0}, {1, 1}, {-16, -16});
    auto& pictureImage = picture.AddComponent<eng::UiImage>();
    pictureImage.raycastTarget = false;

    // Three numbers side by side, each over its caption.
    GameObject& stats = GameObject::Create("Stats", &card);
    Place(stats, {0.5f, 0.5f}, {0.5f, 0.5f}, {720, 110}, {0, -218});
    auto& panel = stats.AddComponent<WinStatsPanel>();
    // The three arrays are read with one index, so captions, icons and target fields must keep the
    // same order and match the loop's bound of 3. The last holds the addresses of the panel's
    // references, which the loop fills as it makes each label.
    const char* captions[] = {"Time", "Misses", "Hints"};
    const char* icons[] = {"hourglass-split", "x-lg", "lightbulb-fill"};
    eng::Ref<eng::TextLabel>* values[] = {&panel.timeText, &panel.missesText, &panel.hintsText};
    for (int i = 0; i < 3; ++i) {
        // Gives -240, 0 and 240. Cells 220 wide leave gaps of 20, and the outer edges at 350 stay
        // inside the panel's half-width of 360.
        float x = (i - 1) * 240.f;
        GameObject& cell = GameObject::Create(std::string(captions[i]) + "Stat", &stats);
        Place(cell, {0.5f, 0.5f}, {0.5f, 0.5f}, {220, 110}, {x, 0});
        auto& icon = cell.AddComponent<eng::UiImage>();
        icon.raycastTarget = false;
        icon.color = Color{0, 0, 0, 0};
        GameObject& glyph = GameObject::Create("Icon", &cell);
        Place(glyph, {0.5f, 0.5f}, {0.5f, 0.5f}, {34, 34}, {-70, 24});
        auto& glyphImage = glyph.AddComponent<eng::UiImage>();
        glyphImage.sprite = KeptIcon(icons[i]);
        glyphImage.color = muted;
        glyphImage.raycastTarget = false;
        eng::TextLabel& value =
            Label(cell, "Value", "0", {.size = 46, .localised = false}, {150, 60}, {22, 24});
        value.fontStyle = eng::FontStyle::Bold;
        value.color = ink;
        *values[i] = &value;
        Label(cell, "Caption", captions[i], {.size = 28}, {220, 40}, {0, -32}).color = muted;
    }

    GameObject& next = GameObject::Create("NextLevelButton", &card);
    Place(next, {0.5f, 0.5f}, {0.5f, 0.5f}, {380, 96}, {0, -336});
    auto& nextImage = next.AddComponent<eng::UiImage>();
    nextImage.sprite =
        KeptArt("next button", [] { return WorldSprite(RoundedRect(96, 96, 44, Color::White(), 0)); });
    nextImage.type = eng::ImageType::Sliced;
    // Two borders of 46 leave 4 of the picture's 96 pixels to stretch, and they exceed the corner
    // radius of 44, so the round ends keep their shape.
    nextImage.border = {46, 46, 46, 46};
    nextImage.color = Color::Rgb8(46, 160, 90);
    auto& nextButton = next.AddComponent<eng::Button>();
    nextButton.targetGraphic = &nextImage;
    auto& nextAction = next.AddComponent<NextLevelButton>();
    // The listener holds a Ref and checks it at each click, so a click after the component is gone
    // does nothing instead of following a dead pointer.
    nextButton.onClick.AddListener([ref = eng::Ref<NextLevelButton>(&nextAction)] {
        if (NextLevelButton* n = ref.get()) n->OnClick();
    });
    eng::TextLabel& nextText = Label(next, "Label", "Next", {.size = 44}, {300, 80}, {-18, 0});
    nextText.fontStyle = eng::FontStyle::Bold;
    nextText.color = Color::White();
    GameObject& arrow = GameObject::Create("Arrow", &next);
    Place(arrow, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 40}, {130, 0});
    auto& arrowImage = arrow.AddComponent<eng::UiImage>();
    arrowImage.sprite = KeptIcon("arrow-right");
    arrowImage.raycastTarget = false;

    eng::TextLabel& hint =
        Label(card, "TapToContinue", "Tap elsewhere to go back", {.size = 28}, {800, 44}, {0, -414});
    hint.color = muted;

    popup.AddComponent<WinGamePopup>().levelImage = &pictureImage;
    // The win screen shows the banner: the card stands above its strip.
    card.AddComponent<BannerSafeArea>().margin = 24;

    auto& tween = popup.AddComponent<PopupTween>();
    // The steps overlap. Counted from a common start, the backdrop fades until 0.25 s, the card
    // grows from 0.1 to 0.45 s and the trophy from 0.4 to 0.7 s. The trophy is a child of the
    // card, so both scales act on it while they overlap.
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
