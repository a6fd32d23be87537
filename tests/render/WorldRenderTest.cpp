#include <gtest/gtest.h>

#include <ostream>

#include "engine/gfx/RenderDevice.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldRenderer.h"
#include "tests/support/EngineTest.h"

namespace eng {
namespace {

constexpr Rgba8 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255}, kGrey{50, 50, 50, 255};

// A camera showing 10 x 10 units on a 100 x 100 render texture: 10 pixels per unit, world origin at the
// centre pixel (50, 50), world y up = texture rows up.
class WorldRenderTest : public test::EngineTest {
  protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        device = RenderDevice::Create({.headless = true, .width = 64, .height = 64});
        ASSERT_TRUE(device);
        target = RenderTexture::Create(100, 100);
        camera = &GameObject::Create("Camera").AddComponent<Camera>();
        camera->orthographicSize = 5;
        camera->backgroundColor = Color::Rgb8(50, 50, 50);
        camera->targetTexture = target;
        camera->transform().localPosition = {0, 0, -10};
    }
    void TearDown() override {
        SortingLayers::Set({});
        device.reset();
        test::EngineTest::TearDown();
    }
    // A square of `units` world units in a flat colour (10 texels per unit).
    SpriteRenderer& Square(const char* name, Rgba8 colour, float units, Vec3 position) {
        GameObject& o = GameObject::Create(name);
        o.transform().localPosition = position;
        auto& r = o.AddComponent<SpriteRenderer>();
        int px = static_cast<int>(units * 10);
        r.sprite = Sprite::Create(std::make_shared<Texture>(px, px, colour), 10.f);
        return r;
    }
    Image Render() {
        WorldRenderer::RenderAllCameras(*device);
        return target->ReadBack();
    }

    std::unique_ptr<RenderDevice> device;
    std::shared_ptr<RenderTexture> target;
    Camera* camera = nullptr;
};

struct OrderCase {
    const char* name;
    const char* layerA;
    int orderA;
    float zA;
    const char* layerB;
    int orderB;
    float zB;
    bool aOnTop;
    // Test logs name the case instead of dumping its bytes.
    friend void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }
};

class SpriteOrder : public WorldRenderTest, public testing::WithParamInterface<OrderCase> {};

// A (red) is created first and B (blue) second; they overlap on the world origin.
TEST_P(SpriteOrder, DecidesWhichOverlappingSpriteShows) {
    SortingLayers::Set({"Background", "Default", "Foreground"});
    const OrderCase& c = GetParam();
    SpriteRenderer& a = Square("A", kRed, 4, {-1, 0, c.zA});
    a.sortingLayerName = c.layerA;
    a.sortingOrder = c.orderA;
    SpriteRenderer& b = Square("B", kBlue, 4, {1, 0, c.zB});
    b.sortingLayerName = c.layerB;
    b.sortingOrder = c.orderB;
    Image image = Render();
    EXPECT_EQ(image.GetPixel(50, 50), c.aOnTop ? kRed : kBlue);
    EXPECT_EQ(image.GetPixel(32, 50), kRed);   // only A
    EXPECT_EQ(image.GetPixel(68, 50), kBlue);  // only B
    EXPECT_EQ(image.GetPixel(5, 5), kGrey);    // background
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SpriteOrder,
    testing::Values(OrderCase{"SameKeysKeepHierarchyOrder", "Default", 0, 0, "Default", 0, 0, false},
                    OrderCase{"HigherOrderInLayerOnTop", "Default", 5, 0, "Default", 1, 0, true},
                    OrderCase{"LayerBeatsOrder", "Foreground", 0, 0, "Default", 99, 0, true},
                    OrderCase{"BackgroundBelowDefault", "Default", -5, 0, "Background", 5, 0, true},
                    OrderCase{"NearerZOnTop", "Default", 0, -1, "Default", 0, 2, true},
                    OrderCase{"OrderBeatsZ", "Default", 1, 5, "Default", 0, -5, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldRenderTest, UnknownSortingLayerIsReportedOnceAndDrawnAsDefault) {
    SpriteRenderer& a = Square("A", kRed, 4, {0, 0, 0});
    a.sortingLayerName = "Nowhere";
    a.sortingOrder = 1;
    Square("B", kBlue, 4, {0, 0, 0});
    EXPECT_EQ(Render().GetPixel(50, 50), kRed);
    Render();
    EXPECT_EQ(log->Count("Nowhere"), 1);
}

TEST_F(WorldRenderTest, SpritesFollowTheirFullWorldTransform) {
    // A 2 x 1 unit sprite, turned a quarter and doubled by its parent: 2 wide, 4 tall, centred at (2, 0).
    GameObject& parent = GameObject::Create("Parent");
    parent.transform().localPosition = {2, 0, 0};
    parent.transform().localScale = {2, 2, 1};
    GameObject& child = GameObject::Create("Child", &parent);
    child.transform().localEulerAngles = {0, 0, 90};
    auto& r = child.AddComponent<SpriteRenderer>();
    r.sprite = Sprite::Create(std::make_shared<Texture>(20, 10, kGreen), 10.f);
    Image image = Render();
    EXPECT_EQ(image.GetPixel(61, 31), kGreen);  // near the top-left corner (1, 2)
    EXPECT_EQ(image.GetPixel(78, 68), kGreen);  // near the bottom-right corner (3, -2)
    EXPECT_EQ(image.GetPixel(58, 50), kGrey);   // left of x = 1
    EXPECT_EQ(image.GetPixel(82, 50), kGrey);   // right of x = 3
    EXPECT_EQ(image.GetPixel(70, 28), kGrey);   // above y = 2
}

TEST_F(WorldRenderTest, PivotAndFlipPlaceTheTexels) {
    // Left column red, right column blue; pivot at the bottom-left corner.
    auto texture = std::make_shared<Texture>(2, 1);
    texture->SetPixel(0, 0, kRed);
    texture->SetPixel(1, 0, kBlue);
    texture->SetFilter(FilterMode::Point);
    GameObject& o = GameObject::Create("Flip");
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = Sprite::Create(texture, {0, 0, 2, 1}, {0, 0}, 0.5f);  // 4 x 2 units from the origin up-right
    Image image = Render();
    EXPECT_EQ(image.GetPixel(55, 45), kRed);
    EXPECT_EQ(image.GetPixel(85, 45), kBlue);
    EXPECT_EQ(image.GetPixel(45, 45), kGrey);
    EXPECT_EQ(image.GetPixel(55, 55), kGrey);
    r.flipX = true;
    image = Render();
    EXPECT_EQ(image.GetPixel(55, 45), kBlue);
    EXPECT_EQ(image.GetPixel(85, 45), kRed);
}

TEST_F(WorldRenderTest, CullingMaskAndActivityHideRenderers) {
    SpriteRenderer& onLayer3 = Square("L3", kRed, 2, {-3, 0, 0});
    onLayer3.gameObject().layer = 3;
    SpriteRenderer& disabled = Square("Off", kBlue, 2, {3, 0, 0});
    disabled.SetEnabled(false);
    camera->cullingMask = ~(1 << 3);
    Image image = Render();
    EXPECT_EQ(image.GetPixel(20, 50), kGrey);
    EXPECT_EQ(image.GetPixel(80, 50), kGrey);
    camera->cullingMask = ~0;
    disabled.SetEnabled(true);
    image = Render();
    EXPECT_EQ(image.GetPixel(20, 50), kRed);
    EXPECT_EQ(image.GetPixel(80, 50), kBlue);
}

TEST_F(WorldRenderTest, CamerasDrawByDepthAndMayKeepWhatIsThere) {
    Square("Red", kRed, 2, {0, 0, 0}).gameObject().layer = 1;
    Square("Blue", kBlue, 2, {17, 0, 0}).gameObject().layer = 2;
    camera->cullingMask = 1 << 1;
    camera->depth = 0;
    auto& second = GameObject::Create("Camera2").AddComponent<Camera>();
    second.targetTexture = target;
    second.cullingMask = 1 << 2;
    second.depth = -1;  // draws first, so the main camera's clear wipes it
    second.transform().localPosition = {21, 0, -10};
    Image image = Render();
    EXPECT_EQ(image.GetPixel(50, 50), kRed);
    EXPECT_EQ(image.GetPixel(10, 50), kGrey);

    second.depth = 1;
    second.clearFlags = CameraClearFlags::Nothing;
    image = Render();
    EXPECT_EQ(image.GetPixel(50, 50), kRed);   // kept from the first camera
    EXPECT_EQ(image.GetPixel(10, 50), kBlue);  // the blue square, 4 units left of the second camera
}

TEST_F(WorldRenderTest, CameraRectLimitsDrawingAndClearing) {
    Square("Red", kRed, 10, {0, 0, 0});  // fills the whole view
    target = RenderTexture::Create(100, 100);
    camera->targetTexture = target;
    device->SetTarget(target);
    device->Clear(Color::Rgb8(0, 255, 0));
    device->SetTarget(nullptr);
    camera->rect = {0.5f, 0, 0.5f, 1};  // right half
    Image image = Render();
    EXPECT_EQ(image.GetPixel(25, 50), kGreen);
    EXPECT_EQ(image.GetPixel(75, 50), kRed);
}

TEST_F(WorldRenderTest, CamerasDrawInTheFramesRenderStage) {
    Square("Red", kRed, 2, {0, 0, 0});
    Frames(1);
    EXPECT_EQ(target->ReadBack().GetPixel(50, 50), kRed);
    EXPECT_EQ(WorldRenderer::InstallInRenderStage(), WorldRenderer::InstallInRenderStage());
}

TEST_F(WorldRenderTest, WorldAndScreenPointsRoundTrip) {
    camera->targetTexture = RenderTexture::Create(160, 90);
    camera->transform().localPosition = {3, -2, -10};
    camera->transform().localEulerAngles = {0, 0, 30};
    camera->orthographicSize = 4.5f;
    // The camera's position maps to the middle of the target.
    Vec3 centre = camera->WorldToScreenPoint({3, -2, 0});
    EXPECT_NEAR(centre.x, 80, 1e-3);
    EXPECT_NEAR(centre.y, 45, 1e-3);
    EXPECT_NEAR(centre.z, 10, 1e-4);
    for (Vec3 world : {Vec3{0, 0, 0}, Vec3{7.5f, 1.25f, 2}, Vec3{-4, -9, -3}}) {
        Vec3 back = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world));
        EXPECT_NEAR(back.x, world.x, 1e-4);
        EXPECT_NEAR(back.y, world.y, 1e-4);
        EXPECT_NEAR(back.z, world.z, 1e-4);
    }
    // Unturned: the top edge of the view is orthographicSize above the camera.
    camera->transform().localEulerAngles = {};
    Vec3 top = camera->ViewportToWorldPoint({0.5f, 1, 10});
    EXPECT_NEAR(top.x, 3, 1e-4);
    EXPECT_NEAR(top.y, -2 + 4.5f, 1e-4);
    EXPECT_NEAR(camera->aspect(), 16.f / 9.f, 1e-5);
    Vec3 right = camera->WorldToViewportPoint({3 + 4.5f * 16.f / 9.f, -2, 0});
    EXPECT_NEAR(right.x, 1, 1e-5);
}

}  // namespace
}  // namespace eng
