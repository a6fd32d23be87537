#include "game/scenes/menu/IntroPage.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/core/ResourceLoader.h"
#include "game/menu/MenuArt.h"
#include "game/menu/MenuWidgets.h"

namespace menu_ui {

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec2;

// One of the two photo cards: a white frame holding a picture, turned a little.
void PhotoCard(GameObject& parent, const char* name, const char* picture, Vec2 at, float degrees) {
    GameObject& card = GameObject::Create(name, &parent);
    Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400}, at);
    card.transform().localEulerAngles = {0, 0, degrees};
    Shadow(card, {400, 400}, 22, {0, -12}, 0.35f);
    Image(card, "Frame", MenuArt::RoundedRect(400, 400, 24), Color::White(), {400, 400});
    Image(card, "Picture", ResourceLoader::LoadSprite(picture), Color::White(), {372, 372});
}

}  // namespace

IntroScreen& BuildIntroPage(GameObject& canvas) {
    GameObject& page = GameObject::Create("IntroScreen", &canvas);
    Place(page, {0, 0}, {1, 1});
    auto& back = page.AddComponent<eng::UiImage>();
    back.sprite = MenuArt::VerticalGradient(256, Color::Rgb8(72, 104, 168), Color::Rgb8(34, 44, 86));
    back.raycastTarget = true;

    GameObject& content = GameObject::Create("Content", &page);
    Place(content, {0.5f, 0.5f}, {0.5f, 0.5f}, {1920, 1080});
    Label(content, "Title", "Double Take", kTitleFont, 150, Color::White(), {1600, 190}, {0, 370}, false);
    Label(content, "Subtitle", "Spot the differences", kBodyFont, 44, Color{1, 1, 1, 0.8f}, {1200, 70},
          {0, 250});
    PhotoCard(content, "PictureA", "LevelImages\\p1l3_A", {-230, -20}, 5);
    PhotoCard(content, "PictureB", "LevelImages\\p1l3_B", {230, -20}, -5);

    GameObject& play = RoundIcon(content, "PlayButton", {0.5f, 0.5f}, {0, -330}, 170, kGold,
                                 MenuArt::Icon("play-fill"), kInk);
    play.GetComponent<eng::UiImage>()->raycastTarget = false;
    // A slow heartbeat that invites the tap.
    eng::Sequence::Create()
        .Append(eng::Tween::LocalScale(play.transform(), 1.08f, 0.7f).SetEase(eng::Ease::InOutSine))
        .Append(eng::Tween::LocalScale(play.transform(), 1.f, 0.7f).SetEase(eng::Ease::InOutSine))
        .SetLoops(-1)
        .SetLink(play);
    Label(content, "TapToPlay", "Tap to play", kTitleFont, 40, Color::White(), {800, 60}, {0, -470});

    return page.AddComponent<IntroScreen>();
}

}  // namespace menu_ui
