#include "game/scenes/menu/IntroPage.h"

#include "engine/core/FileStream.h"
#include "engine/core/Resources.h"
#include "engine/gfx/PictureCache.h"
#include "engine/gfx/ReducedDecode.h"
#include "engine/gfx/Texture.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/Button.h"
#include "engine/ui/MeshFilterGraphic.h"
#include "game/ads/BannerSafeArea.h"
#include "game/core/ResourceLoader.h"
#include "game/menu/NarrowScale.h"
#include "game/ui/BlobbyMesh.h"
#include "game/ui/FascinatorUI.h"
#include "game/ui/KeptDrawing.h"
#include "game/ui/Shapes.h"
#include "game/ui/Sprites.h"
#include "game/ui/TiltedCard.h"
#include "game/ui/Widgets.h"

namespace menu_ui {

using namespace ui_kit;

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec2;

// One of the two photo cards: a white frame holding a picture, turned a little. It is drawn turned
// once, into an upright picture, the first time it shows.
void PhotoCard(GameObject& parent, const char* name, const std::string& picture, Vec2 at, float degrees) {
    GameObject& card = GameObject::Create(name, &parent);
    Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400}, at);
    const TiltedCardLook look{.degrees = degrees};
    Drawing turned = TiltedCard(
        [picture, side = static_cast<int>(look.photo)] {
            // Decoded no larger than the card needs.
            auto bytes = eng::Resources::LoadBytes(picture);
            return bytes ? eng::DecodeForSide(*bytes, picture, side) : eng::Image();
        },
        look);
    // Turning the photo costs tens of milliseconds at start: the card is kept between runs, drawn again
    // when its photo's bytes or its look change. A photo that cannot be read is said by the drawing.
    Drawing drawing =
        KeptDrawing(turned, std::string("intro-") + name, [picture, look]() -> std::optional<uint64_t> {
            std::optional<std::string> file = eng::Resources::Resolve(picture);
            if (!file) return std::nullopt;
            eng::FileRead read = eng::FileStream::ReadAll(*file);
            if (!read.bytes) return std::nullopt;
            return eng::PictureCache::Hash(*read.bytes, TiltedCardKey(look));
        });
    const Vec2 side{static_cast<float>(drawing.width()), static_cast<float>(drawing.height())};
    auto sprite = CanvasSprite(drawing);
    // Shown pixel for pixel: a rectangle a fraction of a pixel off would blur it all when filtered.
    sprite->texture()->SetFilter(eng::FilterMode::Point);
    Image(card, "Card", std::move(sprite), Color::White(), side);
}

// A small control in the top-right corner, beside the audio switches, that reopens the advertising
// consent question (the pack button has the top-left corner).
void PrivacyButton(GameObject& page, IntroScreen& intro) {
    GameObject& o = GameObject::Create("PrivacyButton", &page);
    Place(o, {1, 1}, {1, 1}, {230, 96}, {-268 - 115, -76});
    auto& face = o.AddComponent<eng::UiImage>();
    face.sprite = CanvasSprite(RoundedRect(230, 96, 48));
    face.color = Color{1, 1, 1, 0.2f};
    Image(o, "Icon", Icon("info-circle"), Color::White(), {40, 40}, {-72, 0});
    auto& label = Label(o, "Label", "Privacy", Fitted(kTitleFont, 32, Color::White()), {150, 60}, {30, 0});
    label.alignment = eng::TextAnchor::MiddleLeft;
    label.keptAs = "intro-privacy";
    auto& button = o.AddComponent<eng::Button>();
    button.targetGraphic = &face;
    eng::Ref<IntroScreen> screen(&intro);
    button.onClick.AddListener([screen] {
        if (screen) screen->ReloadConsentScreen();
    });
}

}  // namespace

IntroScreen& BuildIntroPage(GameObject& canvas) {
    GameObject& page = GameObject::Create("IntroScreen", &canvas);
    Place(page, {0, 0}, {1, 1});
    auto& back = page.AddComponent<eng::UiImage>();
    back.sprite = CanvasSprite(VerticalGradient(4, 256, Color::Rgb8(72, 104, 168), Color::Rgb8(34, 44, 86)));
    back.raycastTarget = true;

    GameObject& content = GameObject::Create("Content", &page);
    Place(content, {0.5f, 0.5f}, {0.5f, 0.5f}, {1920, 1080});
    content.AddComponent<NarrowScale>().scale = 1.6f;
    // A soft blob wobbles slowly behind the title. Its ripples are fixed in mesh units while its radius
    // grows with its scale, so a larger scale on a smaller rectangle makes a calmer outline.
    GameObject& blob = GameObject::Create("TitleBlob", &content);
    Place(blob, {0.5f, 0.5f}, {0.5f, 0.5f}, {190, 46}, {0, 362});
    blob.transform().localScale = {2.5f, 2.5f, 1};
    blob.AddComponent<eng::MeshFilter>();
    auto& wobble = blob.AddComponent<BlobbyMesh>();
    wobble.SidesCount = 120;
    wobble.WobbleSpeed1 = 0.8f;
    wobble.wobbleFor = 4;  // as long as the play button's beats
    auto& blobShape = blob.AddComponent<eng::MeshFilterGraphic>();
    blobShape.color = Color{1, 1, 1, 0.08f};
    blobShape.raycastTarget = false;
    TextStyle title = Fitted(kTitleFont, 150, Color::White());
    title.localised = false;
    // The intro's texts are the glyphs every start draws first: kept between runs.
    Label(content, "Title", "Double Take", title, {1600, 190}, {0, 370}).keptAs = "intro-title";
    Label(content, "Subtitle", "Spot the differences", Fitted(kBodyFont, 44, Color{1, 1, 1, 0.8f}),
          {1200, 70}, {0, 250})
        .keptAs = "intro-subtitle";
    PhotoCard(content, "PictureA", ResourceLoader::LevelPictureName("p1l3", ResourceLoader::kLeftPicture),
              {-230, -20}, 5);
    PhotoCard(content, "PictureB", ResourceLoader::LevelPictureName("p1l3", ResourceLoader::kRightPicture),
              {230, -20}, -5);

    GameObject& play =
        RoundIcon(content, "PlayButton", {0.5f, 0.5f}, {0, -330}, 170, kGold, Icon("play-fill"), kInk);
    play.GetComponent<eng::UiImage>()->raycastTarget = false;
    // A slow heartbeat that invites the tap, three beats and then still.
    auto& pulse = play.AddComponent<FascinatorUI>();
    pulse.scale = true;
    pulse.scaleMin = 1;
    pulse.scaleMax = 1.08f;
    pulse.scaleSpeed = 1.4f;
    pulse.beats = 3;
    Label(content, "TapToPlay", "Tap to play", Fitted(kTitleFont, 40, Color::White()), {800, 60}, {0, -470})
        .keptAs = "intro-tap";
    content.AddComponent<BannerSafeArea>();

    auto& intro = page.AddComponent<IntroScreen>();
    PrivacyButton(page, intro);
    return intro;
}

}  // namespace menu_ui
