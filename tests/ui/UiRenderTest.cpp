// What the UI draws: exact pixels for masks, order, alpha, fills and slices, and one golden screenshot.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/gfx/RenderDevice.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/render/Camera.h"
#include "engine/ui/CameraView.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRenderer.h"
#include "tests/ui/UiTest.h"

namespace eng {
// Readable pixels in failure messages.
void PrintTo(const Rgba8& p, std::ostream* os) {
    *os << "(" << int(p.r) << "," << int(p.g) << "," << int(p.b) << "," << int(p.a) << ")";
}
}  // namespace eng

namespace eng::test {
namespace {

constexpr Rgba8 kBackground{10, 20, 30, 255};

class UiRenderTest : public UiTest {
  protected:
    void StartDevice(int w, int h) {
        Screen::Set(w, h);
        device = RenderDevice::Create({.headless = true, .width = w, .height = h});
        ASSERT_TRUE(device);
        clearHook = Engine::AddStageHook(
            FrameStage::Render,
            [this] { device->Clear(Color::Rgb8(kBackground.r, kBackground.g, kBackground.b)); }, 0);
    }
    void TearDown() override {
        Engine::RemoveStageHook(clearHook);
        UiTest::TearDown();
        device.reset();
    }
    // A canvas whose units are screen pixels.
    GameObject& PixelCanvas(const std::string& name, int order = 0) {
        GameObject& c = MakeCanvas(name, order);
        c.GetComponent<CanvasScaler>()->scaleMode = ScaleMode::ConstantPixelSize;
        return c;
    }
    // Bottom-left corner at (x, y) in canvas units.
    UiImage& Box(GameObject& parent, const std::string& name, Rect r, Color c) {
        UiImage& i = MakeGraphic<UiImage>(parent, name, {{0, 0}, {0, 0}, {0, 0}, {r.x, r.y}, {r.w, r.h}});
        i.color = c;
        return i;
    }
    Image Render() {
        Frames(1);
        return device->ReadPixels();
    }
    // Reads a pixel by screen coordinates (origin bottom-left).
    static Rgba8 At(const Image& img, int x, int y) { return img.GetPixel(x, img.height() - 1 - y); }

    std::unique_ptr<RenderDevice> device;
    int clearHook = 0;
};

TEST_F(UiRenderTest, MasksClipAndNestedMasksIntersect) {
    StartDevice(100, 100);
    GameObject& canvas = PixelCanvas("Canvas");
    GameObject& outer = MakeElement(canvas, "Outer", {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50}});
    outer.AddComponent<RectMask>();
    GameObject& inner = MakeElement(outer, "Inner", {{0, 0}, {0, 0}, {0, 0}, {20, 20}, {50, 50}});
    inner.AddComponent<RectMask>();
    Box(inner, "Red", {-100, -100, 400, 400}, Color::Rgb8(255, 0, 0));
    Image img = Render();
    EXPECT_EQ(At(img, 45, 45), (Rgba8{255, 0, 0, 255}));  // inside both
    EXPECT_EQ(At(img, 20, 20), kBackground);              // inside the outer only
    EXPECT_EQ(At(img, 70, 70), kBackground);              // inside the inner only
    EXPECT_EQ(At(img, 30, 59), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(At(img, 30, 60), kBackground);
}

TEST_F(UiRenderTest, CanvasesDrawBySortOrderAndGroupsFade) {
    StartDevice(100, 100);
    GameObject& top = PixelCanvas("Top", 1);
    GameObject& bottom = PixelCanvas("Bottom", 0);
    Box(top, "Green", {0, 0, 50, 100}, Color::Rgb8(0, 255, 0));
    Box(bottom, "Blue", {0, 0, 100, 100}, Color::Rgb8(0, 0, 255));
    Image img = Render();
    EXPECT_EQ(At(img, 25, 50), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(At(img, 75, 50), (Rgba8{0, 0, 255, 255}));
    top.AddComponent<CanvasGroup>().alpha = 0.5f;
    img = Render();
    Rgba8 mixed = At(img, 25, 50);
    EXPECT_NEAR(mixed.g, 128, 2);
    EXPECT_NEAR(mixed.b, 127, 2);
}

TEST_F(UiRenderTest, FilledImagesShowTheirPart) {
    struct Case {
        const char* name;
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        Vec2 shown, hidden;  // points relative to the image's 80x80 square at (10, 10)
    };
    const Case cases[] = {
        {"horizontal from the left",
         FillMethod::Horizontal,
         FillOrigin::Left,
         true,
         0.5f,
         {20, 40},
         {60, 40}},
        {"horizontal from the right",
         FillMethod::Horizontal,
         FillOrigin::Right,
         true,
         0.5f,
         {60, 40},
         {20, 40}},
        {"vertical from the top", FillMethod::Vertical, FillOrigin::Top, true, 0.25f, {40, 75}, {40, 50}},
        {"radial from the top, clockwise",
         FillMethod::Radial360,
         FillOrigin::RadialTop,
         true,
         0.25f,
         {60, 60},
         {20, 60}},
        {"radial from the top, anticlockwise",
         FillMethod::Radial360,
         FillOrigin::RadialTop,
         false,
         0.25f,
         {20, 60},
         {60, 60}},
        {"radial from the bottom, three quarters",
         FillMethod::Radial360,
         FillOrigin::RadialBottom,
         true,
         0.75f,
         {20, 20},
         {60, 20}},
    };
    StartDevice(100, 100);
    GameObject& canvas = PixelCanvas("Canvas");
    UiImage& image = Box(canvas, "Fill", {10, 10, 80, 80}, Color::White());
    image.type = ImageType::Filled;
    for (const auto& c : cases) {
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        image.fillAmount = c.amount;
        Image img = Render();
        EXPECT_EQ(At(img, 10 + int(c.shown.x), 10 + int(c.shown.y)), (Rgba8{255, 255, 255, 255})) << c.name;
        EXPECT_EQ(At(img, 10 + int(c.hidden.x), 10 + int(c.hidden.y)), kBackground) << c.name;
    }
}

TEST_F(UiRenderTest, PreserveAspectAndNativeSize) {
    StartDevice(100, 100);
    GameObject& canvas = PixelCanvas("Canvas");
    UiImage& image = MakeGraphic<UiImage>(canvas, "Wide", {{0, 0}, {0, 0}, {.5f, .5f}, {50, 50}, {100, 100}});
    image.sprite = Sprite::Create(std::make_shared<Texture>(80, 40, Rgba8{0, 0, 255, 255}), 200.f);
    image.preserveAspect = true;
    Image img = Render();
    EXPECT_EQ(At(img, 50, 50), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(At(img, 50, 20), kBackground);  // 100 x 50, centred on the pivot
    EXPECT_EQ(At(img, 50, 74), (Rgba8{0, 0, 255, 255}));
    image.SetNativeSize();  // 200 pixels per unit: half a canvas unit per texture pixel
    EXPECT_EQ(image.rectTransform()->size(), (Vec2{40, 20}));
}

// A 30x30 sprite with a 10-pixel red frame and a white middle, sliced: the frame keeps its width in
// canvas pixels whatever the element's size, and the multiplier thins it.
TEST_F(UiRenderTest, SlicedImagesKeepTheirBorders) {
    StartDevice(200, 100);
    auto texture = std::make_shared<Texture>(30, 30, Rgba8{255, 0, 0, 255});
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 20; ++x) texture->SetPixel(x, y, Rgba8{255, 255, 255, 255});
    texture->SetFilter(FilterMode::Point);
    GameObject& canvas = PixelCanvas("Canvas");
    UiImage& image = Box(canvas, "Frame", {0, 0, 180, 90}, Color::White());
    image.sprite = Sprite::Create(texture, 100.f);
    image.type = ImageType::Sliced;
    image.border = {10, 10, 10, 10};
    Image img = Render();
    EXPECT_EQ(At(img, 5, 45), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(At(img, 174, 45), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(At(img, 15, 45), (Rgba8{255, 255, 255, 255}));
    EXPECT_EQ(At(img, 90, 84), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(At(img, 90, 75), (Rgba8{255, 255, 255, 255}));
    image.pixelsPerUnitMultiplier = 2;  // borders of 5 units
    img = Render();
    EXPECT_EQ(At(img, 3, 45), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(At(img, 7, 45), (Rgba8{255, 255, 255, 255}));
}

// A render texture (as a camera fills it) shown through a raw image, with a uv rect picking its right half.
TEST_F(UiRenderTest, RawImageShowsARenderTexture) {
    StartDevice(100, 100);
    auto target = RenderTexture::Create(20, 10);
    device->SetTarget(target);
    device->Clear(Color::Rgb8(255, 0, 0));
    device->DrawQuad(nullptr, {10, 0, 10, 10}, Color::Rgb8(0, 255, 0));
    device->SetTarget(nullptr);
    GameObject& canvas = PixelCanvas("Canvas");
    RawImage& raw = MakeGraphic<RawImage>(canvas, "View", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}});
    raw.texture = target;
    Image img = Render();
    EXPECT_EQ(At(img, 20, 50), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(At(img, 80, 50), (Rgba8{0, 255, 0, 255}));
    raw.uvRect = {0.5f, 0, 0.5f, 1};
    img = Render();
    EXPECT_EQ(At(img, 20, 50), (Rgba8{0, 255, 0, 255}));
}

// A camera shown through a CameraView draws into a texture exactly as large as the image on screen, which
// follows the image when it changes size; the view is opaque, so the image copies it.
TEST_F(UiRenderTest, ACameraViewDrawsTheCameraAtTheSizeItIsShown) {
    StartDevice(100, 80);
    GameObject& eye = GameObject::Create("Eye");
    Camera& camera = eye.AddComponent<Camera>();
    camera.backgroundColor = Color::Rgb8(0, 200, 0);
    camera.targetTexture = RenderTexture::Create(256, 256);
    GameObject& canvas = PixelCanvas("Canvas");
    RawImage& raw = MakeGraphic<RawImage>(canvas, "View", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {60, 40}});
    raw.texture = camera.targetTexture;
    raw.gameObject().AddComponent<CameraView>().camera = &camera;
    Image img = Render();
    ASSERT_TRUE(camera.targetTexture);
    EXPECT_EQ(camera.targetTexture->width(), 60);
    EXPECT_EQ(camera.targetTexture->height(), 40);
    EXPECT_TRUE(camera.targetTexture->IsOpaque());
    EXPECT_EQ(raw.texture, camera.targetTexture);
    EXPECT_FLOAT_EQ(camera.aspect(), 1.5f);
    EXPECT_EQ(At(img, 40, 40), (Rgba8{0, 200, 0, 255}));
    EXPECT_EQ(At(img, 5, 5), kBackground);

    raw.rectTransform()->SetSizeDelta({30, 50});
    img = Render();
    EXPECT_EQ(camera.targetTexture->width(), 30);
    EXPECT_EQ(camera.targetTexture->height(), 50);
    EXPECT_EQ(raw.texture, camera.targetTexture);
    EXPECT_EQ(At(img, 20, 60), (Rgba8{0, 200, 0, 255}));
    EXPECT_EQ(At(img, 50, 30), kBackground);

    // A camera that lets what was there show through makes no promise of opaque pixels.
    camera.clearFlags = CameraClearFlags::Nothing;
    Render();
    EXPECT_FALSE(camera.targetTexture->IsOpaque());
}

TEST_F(UiRenderTest, LabelsRenderAgainOnlyWhenTheTextChanges) {
    StartDevice(200, 100);
    GameObject& canvas = PixelCanvas("Canvas");
    TextLabel& label = MakeGraphic<TextLabel>(canvas, "Label", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}});
    label.text = "Hello";
    label.fontSize = 40;
    Render();
    EXPECT_EQ(label.renders(), 1);
    label.color = Color::Rgb8(255, 0, 0);
    Render();
    EXPECT_EQ(label.renders(), 1);
    label.text = "World";
    Render();
    label.fontStyle = FontStyle::Bold;
    Render();
    EXPECT_EQ(label.renders(), 3);
    Screen::Set(200, 100);  // the same size: nothing to do
    Render();
    EXPECT_EQ(label.renders(), 3);
}

// A small triangle, as a game graphic builds its own shape.
class Triangle : public MeshGraphic {
  public:
    ENG_COMPONENT(Triangle)

  protected:
    void OnPopulateMesh(UiMesh& mesh) override {
        Rect r = rectTransform()->rect();
        Color c = Quantize8(color);
        UiVertex v = DefaultVertex();
        v.color = c;
        v.position = {r.x, r.y};
        int a = mesh.AddVertex(v);
        v.position = {r.center().x, r.yMax()};
        int b = mesh.AddVertex(v);
        v.position = {r.xMax(), r.y};
        int d = mesh.AddVertex(v);
        mesh.AddTriangle(a, b, d);
    }
};

// The loading transition's material on a UI image: "_Completion" wipes the picture in from the left.
TEST_F(UiRenderTest, MaterialsPassTheirModeAndPropertiesThrough) {
    StartDevice(100, 100);
    GameObject& canvas = PixelCanvas("Canvas");
    UiImage& image = Box(canvas, "Curtain", {0, 0, 100, 100}, Color::White());
    image.sprite = Sprite::Create(std::make_shared<Texture>(64, 64, Rgba8{0, 0, 255, 255}), 100.f);
    auto material = Material::Create(ShadingMode::Transition);
    material->SetFloat("_Completion", 0.f);
    image.material = material;
    Image img = Render();
    EXPECT_EQ(At(img, 10, 50), kBackground);
    material->SetFloat("_Completion", 0.5f);
    img = Render();
    EXPECT_EQ(At(img, 10, 50), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(At(img, 90, 50), kBackground);
    material->SetFloat("_Completion", 1.f);
    material->color = Color::Rgb8(255, 0, 0);  // the material's colour tints
    img = Render();
    EXPECT_EQ(At(img, 90, 50), (Rgba8{0, 0, 0, 255}));
}

// A round mask over the middle of the screen: a picture below it shows inside the circle only, and a
// full-screen cut-out (its material's "_StencilComp" = 6) shows everywhere but the circle.
TEST_F(UiRenderTest, ShapeMasksAndCutOuts) {
    StartDevice(100, 100);
    auto disc = std::make_shared<Texture>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if ((x - 31.5f) * (x - 31.5f) + (y - 31.5f) * (y - 31.5f) < 30 * 30)
                disc->SetPixel(x, y, {255, 255, 255, 255});
    GameObject& canvas = PixelCanvas("Canvas");
    UiImage& shape = Box(canvas, "Hole", {25, 25, 50, 50}, Color::White());
    shape.sprite = Sprite::Create(disc, 100.f);
    shape.gameObject().AddComponent<Mask>().showMaskGraphic = false;
    UiImage& inside =
        MakeGraphic<UiImage>(shape.gameObject(), "Picture", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}});
    inside.color = Color::Rgb8(0, 255, 0);
    UiImage& cutout =
        MakeGraphic<UiImage>(shape.gameObject(), "Curtain", {{0, 0}, {0, 0}, {0, 0}, {-25, -25}, {100, 100}});
    cutout.color = Color::Rgb8(255, 0, 0);
    cutout.material = Material::Create();
    cutout.material->SetInt("_StencilComp", Mask::kStencilNotEqual);

    Image img = Render();
    EXPECT_EQ(At(img, 50, 50), (Rgba8{0, 255, 0, 255}));  // the picture, in the circle
    EXPECT_EQ(At(img, 27, 27), (Rgba8{255, 0, 0, 255}));  // the mask's corner, outside the circle
    EXPECT_EQ(At(img, 5, 95), (Rgba8{255, 0, 0, 255}));   // far outside the mask's rectangle
    inside.gameObject().SetActive(false);
    img = Render();
    EXPECT_EQ(At(img, 50, 50), kBackground);  // the hole
    EXPECT_EQ(At(img, 73, 73), (Rgba8{255, 0, 0, 255}));
    // Raycasts: the cut-out is hit outside the mask's rectangle, the picture only inside it.
    inside.gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(EventSystem::RaycastAll({5, 95}).front().gameObject.get()->name(), "Curtain");
    EXPECT_EQ(EventSystem::RaycastAll({50, 50}).front().gameObject.get()->name(), "Curtain");
    EXPECT_EQ(EventSystem::RaycastAll({50, 50})[1].gameObject.get()->name(), "Picture");
}

// A shape that counts its builds, as a game graphic that builds its own mesh.
class CountedShape : public MeshGraphic {
  public:
    ENG_COMPONENT(CountedShape)
    float inset = 0;  // read only when the mesh is built

  protected:
    void OnPopulateMesh(UiMesh& mesh) override {
        Rect r = rectTransform()->rect();
        mesh.AddQuad({r.x + inset, r.y, r.w - inset, r.h}, color);
    }
};

TEST_F(UiRenderTest, MeshesAreRebuiltOnlyWhenSomethingTheyShowChanged) {
    StartDevice(100, 100);
    GameObject& canvas = PixelCanvas("Canvas");
    CountedShape& shape =
        MakeGraphic<CountedShape>(canvas, "Shape", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {50, 50}});
    Render();
    Render();
    EXPECT_EQ(shape.meshBuilds(), 1);
    shape.inset = 25;  // a field of the subclass: shows at the next rebuild for another reason
    Image img = Render();
    EXPECT_EQ(shape.meshBuilds(), 1);
    EXPECT_EQ(At(img, 10, 10), (Rgba8{255, 255, 255, 255}));
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"size",
         [&] {
             shape.rectTransform()->SetSizeDelta({60, 50});
         }},
        {"colour", [&] { shape.color = Color::Rgb8(255, 255, 254); }},
        {"activation", [&] { shape.gameObject().SetActive(false), shape.gameObject().SetActive(true); }},
        {"marked dirty", [&] { shape.SetVerticesDirty(); }},
    };
    int builds = 1;
    for (const auto& c : changes) {
        c.apply();
        img = Render();
        EXPECT_EQ(shape.meshBuilds(), ++builds) << c.name;
    }
    EXPECT_EQ(At(img, 10, 10), kBackground);
    EXPECT_NE(At(img, 30, 10), kBackground);
}

std::filesystem::path GoldenPath() {
    return std::filesystem::path(__FILE__).parent_path() / "golden" / "ui_scene.png";
}

// A panel with a sliced frame, a title, a rich-text line, a radial fill, a triangle and a masked strip,
// on a scaled canvas (480x270 against the 1920x1080 reference: scale 0.25).
TEST_F(UiRenderTest, GoldenScreenshotOfASmallScene) {
    StartDevice(480, 270);
    GameObject& canvas = MakeCanvas("Canvas");
    UiImage& backdrop =
        MakeGraphic<UiImage>(canvas, "Backdrop", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}});
    backdrop.color = Color::Rgb8(32, 44, 64);

    auto frameTexture = std::make_shared<Texture>(48, 48, Rgba8{250, 190, 60, 255});
    for (int y = 12; y < 36; ++y)
        for (int x = 12; x < 36; ++x) frameTexture->SetPixel(x, y, Rgba8{60, 70, 90, 255});
    UiImage& panel =
        MakeGraphic<UiImage>(canvas, "Panel", {{.1f, .1f}, {.6f, .9f}, {.5f, .5f}, {0, 0}, {0, 0}});
    panel.sprite = Sprite::Create(frameTexture, 100.f);
    panel.type = ImageType::Sliced;
    panel.border = {12, 12, 12, 12};
    panel.pixelsPerUnitMultiplier = 0.25f;  // keeps the frame 12 screen pixels wide at scale 0.25

    TextLabel& title = MakeGraphic<TextLabel>(panel.gameObject(), "Title",
                                              {{0, 1}, {1, 1}, {.5f, 1}, {0, -60}, {-120, 120}});
    title.text = "Double Take";
    title.fontSize = 96;
    title.fontStyle = FontStyle::Bold;
    title.alignment = TextAnchor::MiddleCenter;
    title.color = Color::Rgb8(250, 230, 200);

    RichTextLabel& line = MakeGraphic<RichTextLabel>(panel.gameObject(), "Line",
                                                     {{0, 0}, {1, 0}, {.5f, 0}, {0, 100}, {-120, 200}});
    line.text = "Find <b>7</b> <color=#ff6060>differences</color><br><i>before the time runs out</i>";
    line.fontSize = 56;
    line.alignment = TextAnchor::UpperCenter;

    UiImage& timer =
        MakeGraphic<UiImage>(canvas, "Timer", {{.8f, .7f}, {.8f, .7f}, {.5f, .5f}, {0, 0}, {360, 360}});
    timer.type = ImageType::Filled;
    timer.fillOrigin = FillOrigin::RadialTop;
    timer.fillAmount = 0.6f;
    timer.color = Color::Rgb8(90, 200, 120);

    Triangle& tri =
        MakeGraphic<Triangle>(canvas, "Arrow", {{.8f, .2f}, {.8f, .2f}, {.5f, .5f}, {0, 0}, {300, 240}});
    tri.color = Color::Rgb8(230, 120, 200);

    GameObject& strip =
        MakeElement(canvas, "Strip", {{.65f, .42f}, {.95f, .48f}, {.5f, .5f}, {0, 0}, {0, 0}});
    strip.AddComponent<RectMask>();
    for (int i = 0; i < 6; ++i) {
        UiImage& bar = MakeGraphic<UiImage>(strip, "Bar" + std::to_string(i),
                                            {{0, .5f}, {0, .5f}, {0, .5f}, {i * 120.f - 40, 0}, {80, 200}});
        bar.color = i % 2 ? Color::Rgb8(240, 240, 240) : Color::Rgb8(200, 80, 60);
        bar.transform().localEulerAngles = {0, 0, 20};
    }

    Image shot = Render();
    std::filesystem::path golden = GoldenPath();
    if (!std::filesystem::exists(golden)) {
        ASSERT_TRUE(shot.SavePng(golden.string()));
        GTEST_SKIP() << "wrote the missing golden image " << golden << "; check it and commit it";
    }
    std::ifstream in(golden, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Image expected = Image::Decode(bytes, golden.string());
    ASSERT_FALSE(expected.empty());
    // Software rendering is exact on one machine; the tolerance absorbs rounding between library builds.
    EXPECT_EQ(CountDifferentPixels(shot, expected, 3), 0)
        << "largest channel difference " << MaxChannelDifference(shot, expected)
        << "; delete the golden image to write a new one";
}

}  // namespace
}  // namespace eng::test
