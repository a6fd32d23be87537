/*
 * Assembles a level's scene from code; the level's own content is left to LevelManager. Two
 * distant picture sides each have a camera drawing into a texture, and two panels on the canvas
 * show those textures. DiffCamera sits on the left camera and holds the right one as its partner.
 * LevelLayout collects the rectangles of panels, borders, credit, note, prompt and overlay as they
 * are built. The order matters: cameras before panels, panels before what covers them, and the
 * manager last, since it is handed parts and templates made earlier.
 */
#include "game/scenes/GameLevelScene.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CameraView.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "game/core/ZqEventManager.h"
#include "game/menu/BeckToMain.h"
#include "game/play/BlockPanelsEffect.h"
#include "game/play/CanvasExpand.h"
#include "game/play/CreditLine.h"
#include "game/play/DiffCamera.h"
#include "game/play/DiffPanel.h"
#include "game/play/FoundCounterText.h"
#include "game/play/FoundDifferencesIndicator.h"
#include "game/play/HintButton.h"
#include "game/play/LevelLayout.h"
#include "game/play/LevelManager.h"
#include "game/play/LevelStats.h"
#include "game/play/RowLayout.h"
#include "game/play/TouchController.h"
#include "game/play/TutorialCoach.h"
#include "game/play/ZoomToggle.h"
#include "game/scenes/GameLevelTemplates.h"
#include "game/scenes/KeptArt.h"
#include "game/ui/Shapes.h"
#include "game/ui/Sprites.h"
#include "game/ui/Widgets.h"

namespace {

using eng::Color;
using eng::GameObject;
using eng::RectTransform;
using eng::Vec2;

// The level's pictures are 1024 px squares at 200 px per unit. The views start that size; each panel's
// CameraView fits its view to the panel on screen before the cameras first draw.
constexpr float kPictureUnits = 5.12f;
constexpr int kViewPixels = 1024;
// Reference layout (1920 x 1080 canvas units, always wholly on screen): two panels of kPanel side by
// side under a top bar, the credit below them.
constexpr float kTopBar = 120, kPanel = 840, kGap = 40, kPanelsY = -10;

using namespace ui_kit;
using game_level::KeptArt;
using game_level::KeptIcon;

// One side of the level: its root, its picture and its camera drawing into a texture of its own.
eng::Camera& BuildSide(eng::Scene& scene, const char* root, const char* picture, float x,
                       std::shared_ptr<eng::RenderTexture> target) {
    // ZoomToggle looks up the left root by the path "/DiffSetL" and searches its children for the
    // DiffCamera, so that name and the camera's place below the root must stay.
    GameObject& side = GameObject::CreateIn(scene, root);
    side.transform().localPosition = {x, 0, 0};
    GameObject::Create(picture, &side).AddComponent<eng::SpriteRenderer>();
    GameObject& camObject = GameObject::Create("Camera", &side);
    // Ten units back from the picture plane, so the picture at 0 and the tutorial hand, drawn one
    // unit nearer, both lie in front of the camera.
    camObject.transform().localPosition = {0, 0, -10};
    auto& cam = camObject.AddComponent<eng::Camera>();
    // The orthographic size is half the view's height: 2.56 shows the whole 5.12 units, one
    // texture pixel for each picture pixel at the starting size.
    cam.orthographicSize = kPictureUnits / 2;
    cam.backgroundColor = Color::Rgb8(24, 26, 32);
    cam.targetTexture = std::move(target);
    return cam;
}

// A square panel showing one camera's view at the size it is shown; its pivot is its top-left corner.
GameObject& BuildPanel(GameObject& content, const char* name, float centreX, int cameraId, eng::Camera& cam,
                       const std::shared_ptr<eng::Sprite>& frame, eng::Ref<RectTransform>& border) {
    Vec2 centre{centreX, kPanelsY};
    // 14 units more than the panel leaves a rim of 7 on each side.
    eng::UiImage& borderImage = Image(content, std::string(name) + "Border", frame, Color{1, 1, 1, 0.92f},
                                      {kPanel + 14, kPanel + 14}, centre);
    Sliced(borderImage);
    // The opaque view covers the frame's middle: only its rim is drawn.
    borderImage.fillCenter = false;
    // Handed back through the parameter, since the return value is already the panel.
    border = borderImage.gameObject().GetComponent<RectTransform>();
    GameObject& panel = GameObject::Create(name, &content);
    // With a top-left pivot the position is the corner, not the centre: the left panel, centred at
    // -440, is placed at (-860, 410).
    Place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {kPanel, kPanel}, centre + Vec2{-kPanel / 2, kPanel / 2},
          {0, 1});
    // The panel shows the very texture the camera draws into, so the camera must have its target
    // before this runs.
    panel.AddComponent<eng::RawImage>().texture = cam.targetTexture;
    panel.AddComponent<eng::CameraView>().camera = &cam;
    panel.AddComponent<DiffPanel>().cameraId = cameraId;
    return panel;
}

// A round button of the top bar; returns its Button for the click binding.
eng::Button& BarButton(GameObject& bar, const char* name, Vec2 anchor, Vec2 at, Color face,
                       std::shared_ptr<eng::Sprite> icon, Color iconColor, GameObject** root) {
    // Gives bar buttons one size, 92 with a 52 icon. The position counts from the anchor, so
    // buttons at the right end have a negative x.
    eng::Button& button = RoundButton(bar, name, anchor, at, 92, face, std::move(icon), iconColor, 52);
    *root = &button.gameObject();
    return button;
}

void BuildTopBar(GameObject& canvas, eng::Scene& scene, ZoomToggle*& zoomOut) {
    // (The found count's text stands beside the lights, see FoundCounterText.)
    GameObject& bar = GameObject::Create("TopBar", &canvas);
    // Anchored to both top corners with no extra width, the bar is as wide as the canvas, not just
    // the 1920 units of the content. Its centre lies half its height below the top edge.
    Place(bar, {0, 1}, {1, 1}, {0, kTopBar}, {0, -kTopBar / 2});
    bar.AddComponent<eng::UiImage>().color = Color{0, 0, 0, 0.28f};

    Color glass{1, 1, 1, 0.2f};
    GameObject* backRoot = nullptr;
    eng::Button& back = BarButton(bar, "BackButton", {0, 0.5f}, {76, 0}, glass, KeptIcon("arrow-left"),
                                  Color::White(), &backRoot);
    // The click sound, then the bank's back rule: from a level, back to the menu.
    auto& beck = backRoot->AddComponent<BeckToMain>();
    // The listener keeps a Ref and looks it up at each click, so a click after the component is
    // gone does nothing. The hint, zoom and credit buttons do the same.
    back.onClick.AddListener([ref = eng::Ref<BeckToMain>(&beck)] {
        if (BeckToMain* b = ref.get()) b->OnClick();
    });

    GameObject& lights = GameObject::Create("FoundLights", &bar);
    Place(lights, {0.5f, 0.5f}, {0.5f, 0.5f}, {800, 60});
    lights.AddComponent<FoundDifferencesIndicator>().indicatorElementPrefab =
        &game_level::BuildLightTemplate(scene);
    auto& row = lights.AddComponent<RowLayout>();
    // A cell and its gap take 62 units: five lights need 5 * 44 + 4 * 18 = 292, and up to 13 fit
    // the 800 units of the row.
    row.cellSize = {44, 44};
    row.spacing = 18;

    GameObject& counter = GameObject::Create("FoundCount", &bar);
    // The pivot at the left middle keeps the text's start fixed while it grows to the right.
    // FoundCounterText gets the row as well, to stand beside it.
    Place(counter, {0.5f, 0.5f}, {0.5f, 0.5f}, {160, 60}, {0, 0}, {0, 0.5f});
    auto& counterText = counter.AddComponent<eng::TextLabel>();
    counterText.fontSize = 34;
    counterText.fontStyle = eng::FontStyle::Bold;
    counterText.color = Color::White();
    counterText.alignment = eng::TextAnchor::MiddleLeft;
    counterText.raycastTarget = false;
    auto& count = counter.AddComponent<FoundCounterText>();
    count.label = &counterText;
    count.row = &row;

    GameObject* hintRoot = nullptr;
    eng::Button& hint = BarButton(bar, "HintButton", {1, 0.5f}, {-76, 0}, kGold, KeptIcon("lightbulb-fill"),
                                  Color::Rgb8(60, 44, 10), &hintRoot);
    // The dark veil shrinks clockwise as the hint recharges; gone means a hint is ready.
    eng::UiImage& veil =
        Image(*hintRoot, "Recharge", KeptArt("hint veil", [] { return WorldSprite(Disk(128)); }),
              Color{0.05f, 0.05f, 0.1f, 0.62f}, {92, 92});
    // The veil has the button's own diameter of 92 and is built at full fill, so it covers the
    // whole face until the fill is lowered.
    veil.type = eng::ImageType::Filled;
    veil.fillMethod = eng::FillMethod::Radial360;
    veil.fillOrigin = eng::FillOrigin::RadialTop;
    veil.fillAmount = 1;
    auto& hintButton = hintRoot->AddComponent<HintButton>();
    hintButton.progressImage = &veil;
    hint.onClick.AddListener([ref = eng::Ref<HintButton>(&hintButton)] {
        if (HintButton* h = ref.get()) h->OnClick();
    });

    GameObject* zoomRoot = nullptr;
    eng::Button& zoom = BarButton(bar, "ZoomButton", {1, 0.5f}, {-196, 0}, glass,
                                  KeptArt("magnifier", [] { return WorldSprite(Magnifier(128)); }),
                                  Color::White(), &zoomRoot);
    // At 112 units the ring reaches 10 beyond the 92 button on each side. The hint button's centre
    // is 120 away, which leaves 18 between the ring and that button.
    eng::UiImage& ring =
        Image(*zoomRoot, "Highlight",
              KeptArt("zoom ring", [] { return WorldSprite(Ring(128, 8, Color::White(), Color::Clear())); }),
              kGold, {112, 112});
    auto& toggle = zoomRoot->AddComponent<ZoomToggle>();
    toggle.highlightImage = &ring;
    zoom.onClick.AddListener([ref = eng::Ref<ZoomToggle>(&toggle)] {
        if (ZoomToggle* z = ref.get()) z->OnClick();
    });
    // Returned through the reference, so the caller's pointer must outlive this call, though not
    // the scene.
    zoomOut = &toggle;
}

GameObject& BuildBlockingOverlay(GameObject& content) {
    GameObject& overlay = GameObject::Create("BlockPanels", &content);
    // Both panels and their gap make 1720 by 840; the extra 12 lets the veil reach 6 units past
    // them on each side.
    Place(overlay, {0.5f, 0.5f}, {0.5f, 0.5f}, {2 * kPanel + kGap + 12, kPanel + 12}, {0, kPanelsY});
    auto& veil = overlay.AddComponent<eng::UiImage>();
    veil.sprite =
        KeptArt("blocking veil", [] { return WorldSprite(RoundedRect(64, 64, 14, Color::White(), 0)); });
    veil.color = Color{0.04f, 0.05f, 0.09f, 0.6f};
    Sliced(veil);
    Image(overlay, "Hourglass", KeptIcon("hourglass-split"), Color::White(), {150, 150}, {0, 50});
    Label(overlay, "TooManyTaps", "Too many taps!", {.size = 48, .weight = eng::FontStyle::Bold}, {900, 70},
          {0, -80});
    return overlay;
}

// The info button beside the one-line credit and the card it opens with the full licence note; a tap
// anywhere while the card is open closes it.
eng::RichTextLabel& BuildLicenceNote(GameObject& content, GameObject& credit, CreditLine& creditLine,
                                     LevelLayout& layout) {
    eng::Ref<CreditLine> ref(&creditLine);
    GameObject& info = GameObject::Create("InfoButton", &credit);
    // The x of 300 is a starting place; CreditLine gets the rectangle and can move the button.
    creditLine.infoButton = &Place(info, {0.5f, 0.5f}, {0.5f, 0.5f}, {48, 48}, {300, 0});
    auto& infoImage = info.AddComponent<eng::UiImage>();
    infoImage.sprite = KeptIcon("info-circle");
    infoImage.color = Color{1, 1, 1, 0.9f};
    // A larger invisible target than the icon: easy to hit with a finger.
    Image(info, "Target", nullptr, Color{0, 0, 0, 0}, {84, 84}, {}, true);
    info.AddComponent<eng::Button>().onClick.AddListener([ref] {
        if (CreditLine* c = ref.get()) c->ToggleNote();
    });

    GameObject& panel = GameObject::Create("LicenceNote", &content);
    // Far larger than the 1920 x 1080 content, so taps beside the content on a wide or tall screen
    // are caught too.
    Place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {6000, 6000});
    auto& catcher = panel.AddComponent<eng::UiImage>();
    catcher.color = Color{0, 0, 0, 0.35f};
    panel.AddComponent<eng::Button>().onClick.AddListener([ref] {
        if (CreditLine* c = ref.get()) c->CloseNote();
    });
    GameObject& card = GameObject::Create("Card", &panel);
    layout.note = &Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {1500, 150}, {0, -376});
    auto& cardImage = card.AddComponent<eng::UiImage>();
    cardImage.sprite =
        KeptArt("card", [] { return WorldSprite(RoundedRect(96, 96, 28, Color::White(), 0)); });
    cardImage.color = Color{0.05f, 0.06f, 0.1f, 0.92f};
    // Neither card nor text takes the pointer, so a tap on them reaches the catcher behind and
    // closes the note like a tap elsewhere.
    cardImage.raycastTarget = false;
    Sliced(cardImage, 30);
    GameObject& note = GameObject::Create("Text", &card);
    // Stretched to the card and reduced by 60 and 30, the text keeps 30 units free at the sides
    // and 15 above and below.
    Place(note, {0, 0}, {1, 1}, {-60, -30});
    auto& text = note.AddComponent<eng::RichTextLabel>();
    text.fontSize = 28;
    text.color = Color::White();
    text.alignment = eng::TextAnchor::MiddleCenter;
    text.raycastTarget = false;
    creditLine.notePanel = &panel;
    // Switched off once it is complete; the returned text belongs to this hidden panel and can be
    // filled before the note is first opened.
    panel.SetActive(false);
    return text;
}

// The first tutorial's teacher: the prompt between the pictures and the pointing hand in the left one.
void BuildTutorialCoach(eng::Scene& scene, GameObject& content, GameObject& leftSide, LevelLayout& layout) {
    GameObject& prompt = GameObject::Create("TutorialPrompt", &content);
    layout.prompt = &Place(prompt, {0.5f, 0.5f}, {0.5f, 0.5f}, {860, 124}, {0, kPanelsY});
    auto& pill = prompt.AddComponent<eng::UiImage>();
    pill.sprite =
        KeptArt("tutorial pill", [] { return WorldSprite(RoundedRect(128, 128, 60, Color::White(), 0)); });
    pill.color = Color{0.05f, 0.06f, 0.1f, 0.86f};
    pill.raycastTarget = false;
    // 62 is half of the pill's height of 124, so the two rounded ends meet without a straight
    // piece between them.
    Sliced(pill, 62);
    Image(prompt, "Hand", KeptIcon("hand-index-thumb"), Color::Rgb8(255, 214, 10), {64, 64}, {-360, 0});
    GameObject& text = GameObject::Create("Text", &prompt);
    // The text box starts at -320, just right of the icon, which ends at -328.
    Place(text, {0.5f, 0.5f}, {0.5f, 0.5f}, {700, 100}, {30, 0});
    auto& label = text.AddComponent<eng::TextLabel>();
    label.fontSize = 50;
    label.fontStyle = eng::FontStyle::Bold;
    label.color = Color::White();
    label.alignment = eng::TextAnchor::MiddleCenter;
    label.raycastTarget = false;

    auto handSprite = KeptIcon("hand-index-thumb");
    // The icon's index fingertip lies at 42 % of its width, on its top edge; the hand is 0.9 units tall.
    constexpr float kHandUnits = 0.9f;
    // Scales the icon to 0.9 units whatever its own size: one 1.8 units tall gets 0.5. Without an
    // icon the factor stays 1 instead of reading a null sprite.
    float k = handSprite ? kHandUnits / handSprite->size().y : 1;
    GameObject& hand = GameObject::Create("TutorialHand", &leftSide);
    auto layer = [&](const char* name, Color color, eng::Vec3 offset, int order) -> eng::SpriteRenderer& {
        GameObject& o = GameObject::Create(name, &hand);
        o.transform().localPosition = offset;
        // The fitting scale sits on the layers because TutorialCoach overwrites the scale of the
        // hand object itself during the press.
        o.transform().localScale = {k, k, 1};
        auto& r = o.AddComponent<eng::SpriteRenderer>();
        r.sprite = handSprite;
        r.color = color;
        r.sortingOrder = order;
        return r;
    };
    // Built apart from the layers: it has its own sprite, and TutorialCoach sets its scale and
    // position at each step.
    GameObject& rippleObject = GameObject::Create("Ripple", &hand);
    auto& ripple = rippleObject.AddComponent<eng::SpriteRenderer>();
    ripple.sprite = KeptArt("tutorial ripple", [] {
        return WorldSprite(Ring(128, 10, Color::White(), Color::Rgb8(20, 20, 20, 200)));
    });
    // Sorting puts the ripple at 29, under the shadow at 30 and the fill at 31, so the hand stays
    // readable over it.
    ripple.sortingOrder = 29;
    auto& shadow = layer("Shadow", Color{0, 0, 0, 0.75f}, {0.025f, -0.035f, 0}, 30);
    auto& fill = layer("Fill", Color::White(), {0, 0, 0}, 31);

    // The coach has an object of its own because it switches the prompt and the hand off and has
    // to keep running while they are hidden.
    auto& coach = GameObject::CreateIn(scene, "TutorialCoach").AddComponent<TutorialCoach>();
    coach.prompt = &prompt;
    coach.promptText = &label;
    coach.hand = &hand;
    coach.handShadow = &shadow;
    coach.handFill = &fill;
    coach.ripple = &ripple;
    // Measured from the icon's centre: 0.08 of the width to the left gives -0.072, and half the
    // height up gives 0.45. Using the height for the width as well requires a square icon.
    coach.fingertip = {(0.42f - 0.5f) * kHandUnits, 0.5f * kHandUnits, 0};
}

}  // namespace

void BuildGameLevelScene(eng::Scene& scene) {
    GameObject::CreateIn(scene, "EventSystem").AddComponent<eng::EventSystem>();
    // A run's bus survives from the menu; this copy steps aside then, and serves a scene opened alone.
    GameObject::CreateIn(scene, "EventManager").AddComponent<ZqEventManager>();
    GameObject::CreateIn(scene, "TouchController").AddComponent<TouchController>();

    // Shared between the camera that draws into it and the panel that shows it.
    auto viewL = eng::RenderTexture::Create(kViewPixels, kViewPixels);
    auto viewR = eng::RenderTexture::Create(kViewPixels, kViewPixels);
    // The sides stand far apart so that neither camera ever sees the other picture.
    eng::Camera& camL = BuildSide(scene, "DiffSetL", "PictureL", -50, viewL);
    eng::Camera& camR = BuildSide(scene, "DiffSetR", "PictureR", 50, viewR);
    // One controller for both views: it sits on the left camera and reaches the right one through
    // otherCam.
    auto& diffCamera = camL.gameObject().AddComponent<DiffCamera>();
    diffCamera.visibleArea = {kPictureUnits, kPictureUnits};
    diffCamera.otherCam = &camR;
    diffCamera.missObject = &game_level::BuildMissCrossTemplate(scene);

    GameObject& canvas = GameObject::CreateIn(scene, "LevelCanvas");
    canvas.AddComponent<eng::Canvas>();
    canvas.AddComponent<eng::CanvasScaler>();
    canvas.AddComponent<CanvasExpand>();

    GameObject& background = GameObject::Create("Background", &canvas);
    Place(background, {0, 0}, {1, 1});
    auto& backgroundImage = background.AddComponent<eng::UiImage>();
    backgroundImage.sprite = KeptArt("background", [] {
        return WorldSprite(VerticalGradient(4, 256, Color::White(), Color::Rgb8(150, 150, 160)));
    });
    backgroundImage.color = Color::Rgb8(90, 110, 150);
    backgroundImage.raycastTarget = false;

    GameObject& content = GameObject::Create("Content", &canvas);
    // A fixed frame in the middle of the canvas; panels, credit, overlay, note and prompt are
    // placed by offsets from its centre.
    Place(content, {0.5f, 0.5f}, {0.5f, 0.5f}, {1920, 1080});
    auto frame =
        KeptArt("panel frame", [] { return WorldSprite(RoundedRect(64, 64, 12, Color::White(), 0)); });
    // 420 + 20 = 440: the panels span -860 to -20 and 20 to 860, which leaves the gap of 40 in the
    // middle.
    float x = kPanel / 2 + kGap / 2;
    // Added before the panels, because BuildPanel writes the border rectangles straight into it.
    auto& layout = canvas.AddComponent<LevelLayout>();
    layout.panelL =
        BuildPanel(content, "PanelL", -x, 1, camL, frame, layout.borderL).GetComponent<RectTransform>();
    layout.panelR =
        BuildPanel(content, "PanelR", x, 2, camR, frame, layout.borderR).GetComponent<RectTransform>();

    GameObject& credit = GameObject::Create("PhotoCredit", &content);
    // The line spans -471 to -521, below the panels' lower edge at -430 and inside the content's
    // at -540.
    layout.credit = &Place(credit, {0.5f, 0.5f}, {0.5f, 0.5f}, {1700, 50}, {0, -496});
    auto& creditLine = credit.AddComponent<CreditLine>();
    GameObject& line = GameObject::Create("Line", &credit);
    Place(line, {0, 0}, {1, 1});
    auto& lineText = line.AddComponent<eng::TextLabel>();
    lineText.fontSize = 26;
    lineText.color = Color{1, 1, 1, 0.9f};
    lineText.alignment = eng::TextAnchor::MiddleCenter;
    lineText.wrap = false;
    lineText.raycastTarget = false;
    creditLine.line = &lineText;
    // Made after the panels and the credit so that it lies over them; the licence note follows and
    // lies over the veil in turn.
    GameObject& overlay = BuildBlockingOverlay(content);
    layout.overlay = overlay.GetComponent<RectTransform>();
    eng::RichTextLabel& creditText = BuildLicenceNote(content, credit, creditLine, layout);
    // The camera's parent is the left side's root, so the hand shares the picture's space. Falling
    // back to the content keeps the reference valid if there is no parent.
    BuildTutorialCoach(scene, content, camL.gameObject().parent() ? *camL.gameObject().parent() : content,
                       layout);
    // Kept on a separate object, so the effect does not depend on the overlay it controls being
    // active.
    GameObject::CreateIn(scene, "MissPenalty").AddComponent<BlockPanelsEffect>().BlockPanelsObject = &overlay;

    ZoomToggle* zoom = nullptr;
    BuildTopBar(canvas, scene, zoom);

    GameObject::CreateIn(scene, "LevelStats").AddComponent<LevelStats>();
    auto& manager = GameObject::CreateIn(scene, "LevelManager").AddComponent<LevelManager>();
    // The marker and the win popup are handed over as templates, not as parts of the level already
    // on show.
    manager.differenceObject = &game_level::BuildMarkerTemplate(scene);
    manager.winScreenObject = &game_level::BuildWinPopupTemplate(scene);
    manager.backgroundImage = &backgroundImage;
    // The note's text starts empty; this link gives the manager the place for the level's licence.
    manager.licenseTextBox = &creditText;
}
