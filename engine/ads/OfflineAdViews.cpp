/*
 * Builds the UI trees of the test banner and the full-screen rewarded ad from rectangles, images
 * and labels, and switches their parts on and off. Small helpers each make one element, and both
 * views compose them downwards from a root canvas. The banner's tree is kept while hidden and
 * rebuilt when the screen's measurements change; the rewarded screen is built anew at each opening
 * and destroyed on closing. Neither view keeps time: the caller passes in the seconds left and
 * hears of a tap on the close button through the callback given to Open.
 */
#include "engine/ads/OfflineAdViews.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/AdSize.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/gfx/Rgba8.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

namespace eng::ads {
namespace {

const Color kInk = Color::Rgb8(32, 36, 48);
const Color kStripBack = Color::Rgb8(246, 247, 250);
const Color kScreenBack = Color::Rgb8(18, 21, 32);

// A white rounded rectangle of exactly w x h pixels, its edge anti-aliased by the distance to it.
std::shared_ptr<Sprite> Rounded(int w, int h, float radius) {
    // Sizes derived from the banner's height can round down to 0, so each side gets at least two
    // pixels.
    w = std::max(w, 2);
    h = std::max(h, 2);
    // A radius beyond half the shorter side would put clamp's lower bound above its upper one,
    // which is undefined. At exactly half, as in Rounded(380, 110, 55), the ends become
    // semicircles.
    radius = std::min({radius, w / 2.f, h / 2.f});
    auto texture = std::make_shared<Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            // The nearest point of the rectangle inset by the radius; d is the distance to it less
            // the radius, so negative inside the shape and 0 on its outline. Alpha 0.5 - d falls
            // from 1 to 0 across one pixel. With radius 32 the corner pixel has d of about 12.5,
            // so ToByte also receives negative values.
            float cx = std::clamp(px, radius, w - radius), cy = std::clamp(py, radius, h - radius);
            float d = std::hypot(px - cx, py - cy) - radius;
            uint8_t a = Rgba8::ToByte(0.5f - d);
            texture->SetPixel(x, y, {255, 255, 255, a});
        }
    return Sprite::Create(texture);
}

// The size is added to the span between the anchors: with both at one point it is the size itself,
// while {0, h} between x anchors 0 and 1 means the parent's full width.
RectTransform& Place(GameObject& o, Vec2 anchorMin, Vec2 anchorMax, Vec2 size, Vec2 at, Vec2 pivot) {
    auto& rect = o.AddComponent<RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return rect;
}

GameObject& Box(GameObject& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 at,
                Vec2 pivot = {0.5f, 0.5f}) {
    GameObject& o = GameObject::Create(name, &parent);
    Place(o, anchor, anchor, size, at, pivot);
    return o;
}

// Raycasts are off unless asked for, so decorations leave taps to the object meant to take them.
UiImage& Paint(GameObject& o, std::shared_ptr<Sprite> sprite, Color color, bool raycast = false) {
    auto& image = o.AddComponent<UiImage>();
    image.sprite = std::move(sprite);
    image.color = color;
    image.raycastTarget = raycast;
    return image;
}

TextLabel& Text(GameObject& parent, const char* name, const std::string& text, const std::string& font,
                int size, Color color, Vec2 anchor, Vec2 box, Vec2 at, TextAnchor align, Vec2 pivot) {
    GameObject& o = Box(parent, name, anchor, box, at, pivot);
    auto& label = o.AddComponent<TextLabel>();
    label.text = text;
    label.fontFamily = font;
    label.fontSize = size;
    label.fontStyle = FontStyle::Bold;
    label.color = color;
    label.alignment = align;
    label.wrap = false;
    // Texts come from the game and may be too long for their box: instead of wrapping they may
    // shrink, the 110 title down to 55.
    label.bestFit = true;
    label.maxSize = size;
    label.minSize = std::max(8, size / 2);
    label.raycastTarget = false;
    return label;
}

// The rewarded ad's order 3000 puts it over the strip's 2000, so its backdrop covers the banner
// too.
GameObject& RootCanvas(const char* name, int sortingOrder) {
    GameObject& root = GameObject::CreateIn(SceneManager::PersistentScene(), name);
    auto& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    return root;
}

}  // namespace

// Runs every frame through RefreshBanner, so an unchanged strip must cost little. Texts and
// picture are read in Build alone; a changed HouseAd shows after the next rebuild.
void OfflineBannerStrip::Present(const HouseAd& house, bool onScreen) {
    const int height = SmartBannerHeightPixels();
    if (!onScreen) {
        if (root_) root_->SetActive(false);
        return;
    }
    // Comparing the height is not enough: the creative's width, and with it the text column, can
    // depend on the screen's width.
    if (!root_ || builtHeight_ != height || builtWidth_ != Screen::width()) Build(house, height);
    root_->SetActive(true);
}

bool OfflineBannerStrip::onScreen() const {
    return root_ && root_->activeSelf();
}

void OfflineBannerStrip::Build(const HouseAd& house, int height) {
    if (root_) Destroy(*root_);
    builtHeight_ = height;
    builtWidth_ = Screen::width();
    // Pixels throughout: the canvas has no scaler, so one unit is one screen pixel.
    GameObject& root = RootCanvas("TestAdBanner", kSortingOrder);
    root_ = &root;
    const float h = static_cast<float>(height);

    GameObject& strip = GameObject::Create("Strip", &root);
    Place(strip, {0, 0}, {1, 0}, {0, h}, {0, 0}, {0.5f, 0});
    // A real banner takes the taps that land on it.
    Paint(strip, nullptr, kStripBack, true);
    GameObject& edge = GameObject::Create("Edge", &strip);
    Place(edge, {0, 1}, {1, 1}, {0, 1}, {0, 0}, {0.5f, 1});
    Paint(edge, nullptr, Color::Rgb8(200, 204, 214));

    // The creative: a phone banner's proportions, centred on the strip.
    const float w = std::min(static_cast<float>(builtWidth_), std::round(h * 14));
    GameObject& creative = Box(strip, "Creative", {0.5f, 0.5f}, {w, h}, {0, 0});
    // Everything in the creative scales with h. For h = 100 on a screen at least 1400 wide, the
    // pad is 14, the badge 150 x 42, the picture 80 and the call to action 240 x 64.
    const float pad = std::round(h * 0.14f);
    const Vec2 badge{std::round(h * 1.5f), std::round(h * 0.42f)};
    GameObject& mark = Box(creative, "TestMark", {0, 0.5f}, badge, {pad, 0}, {0, 0.5f});
    Paint(mark, Rounded(int(badge.x), int(badge.y), badge.y / 2), house.accent);
    Text(mark, "Label", house.testMark, house.bodyFont, int(h * 0.24f), kInk, {0.5f, 0.5f}, badge, {},
         TextAnchor::MiddleCenter, {0.5f, 0.5f});

    const float pic = h - 2 * std::round(h * 0.1f);
    // The left edge of the next element: 14 + 150 + 14 = 178 at h = 100, then 272 after a picture.
    // Without a picture the text moves into its place.
    float x = pad + badge.x + pad;
    if (house.picture) {
        GameObject& frame = Box(creative, "Picture", {0, 0.5f}, {pic, pic}, {x, 0}, {0, 0.5f});
        Paint(frame, house.picture, Color::White());
        x += pic + pad;
    }
    const Vec2 cta{std::round(h * 2.4f), std::round(h * 0.64f)};
    GameObject& action = Box(creative, "CallToAction", {1, 0.5f}, cta, {-pad, 0}, {1, 0.5f});
    Paint(action, Rounded(int(cta.x), int(cta.y), cta.y / 2), house.accent);
    Text(action, "Label", house.callToAction, house.titleFont, int(h * 0.3f), kInk, {0.5f, 0.5f}, cta, {},
         TextAnchor::MiddleCenter, {0.5f, 0.5f});

    // What remains before the call to action: 1400 - 272 - 240 - 28 = 860 in the same example. The
    // floor of 10 keeps the width positive on narrow screens.
    const float textWidth = std::max(10.f, w - x - cta.x - 2 * pad);
    // Title and tagline meet 2% of h above the middle: a pivot at the bottom makes the title
    // extend upwards, one at the top makes the tagline extend downwards.
    Text(creative, "Title", house.title, house.titleFont, int(h * 0.34f), kInk, {0, 0.5f},
         {textWidth, h * 0.46f}, {x, h * 0.02f}, TextAnchor::LowerLeft, {0, 0});
    Text(creative, "Tagline", house.tagline, house.bodyFont, int(h * 0.25f), Color::Rgb8(96, 100, 116),
         {0, 0.5f}, {textWidth, h * 0.4f}, {x, h * 0.02f}, TextAnchor::UpperLeft, {0, 1});
    root.SetActive(false);
}

// Leaves the counter texts empty, so SetCountdown must follow at once. A tap on the close button
// runs onClose, which has to call Close itself; Close does not run onClose.
void OfflineRewardedScreen::Open(const HouseAd& house, std::function<void()> onClose) {
    Close();
    GameObject& root = RootCanvas("TestRewardedAd", kSortingOrder);
    root_ = &root;
    auto& scaler = root.AddComponent<CanvasScaler>();
    // Compares the aspect ratio with 16:9 in whole numbers. A 2400 x 1080 screen is wide and
    // scales by its height; 1024 x 768 is not and scales by its width.
    const bool wide = Screen::width() * 1080 >= Screen::height() * 1920;
    scaler.matchWidthOrHeight = wide ? 1.f : 0.f;

    GameObject& back = GameObject::Create("Backdrop", &root);
    Place(back, {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f});
    // Covers the game: no tap reaches what lies below while the ad is up.
    Paint(back, nullptr, kScreenBack, true);

    GameObject& mark = Box(root, "TestMark", {0, 1}, {420, 64}, {48, -44}, {0, 1});
    Paint(mark, Rounded(420, 64, 32), house.accent);
    Text(mark, "Label", house.fullScreenMark, house.bodyFont, 30, kInk, {0.5f, 0.5f}, {400, 60}, {},
         TextAnchor::MiddleCenter, {0.5f, 0.5f});

    // The house advertisement: the picture in a white frame, the name, the line and the call to action.
    GameObject& creative = Box(root, "Creative", {0.5f, 0.5f}, {1500, 640}, {0, -20});
    // Spans x from -670 to -110 around the creative's centre, which leaves 70 units before the
    // text column at -40.
    GameObject& frame = Box(creative, "Frame", {0.5f, 0.5f}, {560, 560}, {-390, 0});
    Paint(frame, Rounded(560, 560, 36), Color::White());
    if (house.picture) {
        GameObject& pic = Box(frame, "Picture", {0.5f, 0.5f}, {520, 520}, {});
        Paint(pic, house.picture, Color::White());
    }
    // The text column starts a margin right of the picture.
    const Vec2 left{0, 0.5f};
    Text(creative, "Title", house.title, house.titleFont, 110, Color::White(), {0.5f, 0.5f}, {800, 140},
         {-40, 130}, TextAnchor::MiddleLeft, left);
    Text(creative, "Tagline", house.tagline, house.bodyFont, 42, Color{1, 1, 1, 0.75f}, {0.5f, 0.5f},
         {800, 70}, {-40, 30}, TextAnchor::MiddleLeft, left);
    GameObject& action = Box(creative, "CallToAction", {0.5f, 0.5f}, {380, 110}, {-40, -110}, left);
    Paint(action, Rounded(380, 110, 55), house.accent);
    Text(action, "Label", house.callToAction, house.titleFont, 50, kInk, {0.5f, 0.5f}, {360, 100}, {},
         TextAnchor::MiddleCenter, {0.5f, 0.5f});

    // The count and, once it has run out, the close button in the same corner.
    caption_ = &Text(root, "Caption", "", house.bodyFont, 34, Color{1, 1, 1, 0.85f}, {1, 1}, {560, 60},
                     {-190, -74}, TextAnchor::MiddleRight, {1, 0.5f});
    // Reaches from 48 to 160 units off the right edge, and its centre lies 74 below the top, level
    // with the caption that ends 30 units to its left.
    GameObject& timer = Box(root, "Countdown", {1, 1}, {112, 112}, {-48, -18}, {1, 1});
    Paint(timer, Rounded(112, 112, 56), Color{1, 1, 1, 0.16f});
    timerNumber_ = &Text(timer, "Seconds", "", house.titleFont, 54, Color::White(), {0.5f, 0.5f}, {100, 100},
                         {}, TextAnchor::MiddleCenter, {0.5f, 0.5f});
    timer_ = &timer;

    // Same rectangle as the countdown, so SetCountdown must keep just one of the two active.
    GameObject& close = Box(root, "AdCloseButton", {1, 1}, {112, 112}, {-48, -18}, {1, 1});
    auto& disk = Paint(close, Rounded(112, 112, 56), Color::White(), true);
    if (house.closeIcon) {
        GameObject& icon = Box(close, "Icon", {0.5f, 0.5f}, {56, 56}, {});
        Paint(icon, house.closeIcon, kInk);
    } else {
        Text(close, "Icon", "X", house.titleFont, 56, kInk, {0.5f, 0.5f}, {100, 100}, {},
             TextAnchor::MiddleCenter, {0.5f, 0.5f});
    }
    auto& button = close.AddComponent<Button>();
    button.targetGraphic = &disk;
    button.onClick.AddListener([onClose] {
        if (onClose) onClose();
    });
    close.SetActive(false);
    closeButton_ = &close;
}

// Does nothing when no screen is open. The other references point into the destroyed tree, which
// is why SetCountdown tests root_ before using them.
void OfflineRewardedScreen::Close() {
    if (root_) Destroy(*root_);
    root_.Reset();
}

void OfflineRewardedScreen::SetCountdown(const HouseAd& house, float secondsLeft) {
    if (!root_) return;
    const bool counting = secondsLeft > 0;
    if (timer_) timer_->SetActive(counting);
    if (closeButton_) closeButton_->SetActive(!counting);
    // Rounds up, so 4.2 shows 5 and the number reaches 0 only at the end. The small subtraction
    // keeps a float error such as 3.00005 from showing 4.
    const int whole = static_cast<int>(std::ceil(secondsLeft - 1e-4f));
    if (timerNumber_) timerNumber_->text = std::to_string(whole);
    if (caption_) {
        if (counting) {
            std::string text = house.countdownText;
            // Replaces the first "%d" alone; a text without one is shown as it is.
            if (size_t at = text.find("%d"); at != std::string::npos)
                text.replace(at, 2, std::to_string(whole));
            caption_->text = text;
        } else {
            caption_->text = house.rewardedText;
        }
    }
}

}  // namespace eng::ads
