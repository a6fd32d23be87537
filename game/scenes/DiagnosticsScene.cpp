/*
 * Lays out two columns on one canvas: the sample button with its size report on the left, the test
 * image with its caption on the right. The button is built before TestUISize, which receives the
 * button's rectangle, the text to write to and the canvas. The picture is made here for display,
 * while the GenerateUVTexture component gets just the file path.
 */
#include "game/scenes/DiagnosticsScene.h"

#include "engine/ui/Canvas.h"
#include "game/core/LangManager.h"
#include "game/tools/GenerateUVTexture.h"
#include "game/tools/TestUISize.h"
#include "game/ui/Sprites.h"
#include "game/ui/Widgets.h"

void BuildDiagnosticsScene(eng::Scene& scene) {
    using namespace ui_kit;
    eng::GameObject::CreateIn(scene, "LangManager").AddComponent<LangManager>();
    eng::GameObject& canvas = ScreenCanvas(scene, "Canvas", eng::Color::Rgb8(28, 32, 44));
    // A developer's page: its texts are not for players and stay in English.
    TextStyle plain{.font = kBodyFont, .size = 40, .color = eng::Color::White(), .localised = false};

    TextStyle heading = Fitted(kTitleFont, 72, eng::Color::White());
    // Fitted is not told about translation, so the flag is cleared on its result.
    heading.localised = false;
    Label(canvas, "Title", "Diagnostics", heading, {1200, 110}, {0, 430});

    eng::GameObject& sample = eng::GameObject::Create("SampleButton", &canvas);
    eng::RectTransform& sampleRect = Place(sample, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 120}, {-420, 200});
    Image(sample, "Face", nullptr, kGold, {400, 120});
    // A copy, so that the dark ink does not spread to the white texts that use plain below.
    TextStyle onGold = plain;
    onGold.color = kInk;
    Label(sample, "Label", "Sample button", onGold, {380, 100});

    eng::GameObject& report = eng::GameObject::Create("SizeReport", &canvas);
    Place(report, {0.5f, 0.5f}, {0.5f, 0.5f}, {820, 260}, {-420, -60});
    // Starts empty; TestUISize is handed this label for its report.
    eng::TextLabel& text = Text(report, "", plain);
    text.alignment = eng::TextAnchor::MiddleLeft;
    auto& sizes = report.AddComponent<TestUISize>();
    sizes.btn = &sampleRect;
    sizes.txt = &text;
    sizes.can = canvas.GetComponent<eng::Canvas>();

    eng::GameObject& uv = eng::GameObject::Create("UVTexture", &canvas);
    Place(uv, {0.5f, 0.5f}, {0.5f, 0.5f}, {560, 560}, {420, 0});
    auto& picture = uv.AddComponent<eng::UiImage>();
    picture.sprite = CanvasSprite(GenerateUVTexture::Make());
    picture.raycastTarget = false;
    uv.AddComponent<GenerateUVTexture>().path = "UVTexture.png";
    Label(canvas, "UVCaption", "UVTexture.png", plain, {560, 60}, {420, -320});
}
