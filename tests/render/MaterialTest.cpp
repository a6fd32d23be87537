/*
 * Checks how a material changes a drawn sprite by rendering a small scene off screen and reading
 * single pixels back. The fixture holds one camera, one white sprite and one Transition material
 * attached to it, so a test alters the material and calls Render() again to see the effect. Two
 * tests need no scene: one tries the coverage function by itself, the other the material's store
 * of named values.
 */
#include <gtest/gtest.h>

#include "engine/gfx/RenderDevice.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialShading.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldRenderer.h"
#include "tests/support/EngineTest.h"

namespace eng {
namespace {

constexpr Rgba8 kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

TEST(TransitionCoverage, RunsFromNothingToEverything) {
    for (float mask : {0.f, 0.3f, 1.f}) {
        // Both ends are compared exactly: at 0 even the darkest mask value gives no coverage, and
        // at 1 even the brightest gives full coverage.
        EXPECT_EQ(TransitionCoverage(mask, 0.f, 0.1f), 0.f) << mask;
        EXPECT_EQ(TransitionCoverage(mask, 1.f, 0.1f), 1.f) << mask;
    }
    // Darker mask values are passed first.
    EXPECT_GT(TransitionCoverage(0.2f, 0.5f, 0.1f), TransitionCoverage(0.8f, 0.5f, 0.1f));
}

// A white 10 x 10 unit sprite filling a 100 x 100 target over black.
class MaterialRenderTest : public test::EngineTest {
  protected:
    void SetUp() override {
        // The base class loads the scene first, because the game objects created below go into it.
        test::EngineTest::SetUp();
        // The device's 32 x 32 size does not matter to the pixel checks: the camera draws into the
        // 100 x 100 target.
        device = RenderDevice::Create({.headless = true, .width = 32, .height = 32});
        ASSERT_TRUE(device);
        target = RenderTexture::Create(100, 100);
        auto& camera = GameObject::Create("Camera").AddComponent<Camera>();
        camera.targetTexture = target;
        camera.backgroundColor = Color::Black();
        auto& r = GameObject::Create("Picture").AddComponent<SpriteRenderer>();
        // 100 texels at 10 per unit make the sprite 10 units wide.
        r.sprite = Sprite::Create(std::make_shared<Texture>(100, 100, kWhite), 10.f);
        material = Material::Create(ShadingMode::Transition, "Loading");
        r.material = material;
        renderer = &r;
    }
    void TearDown() override {
        device.reset();
        test::EngineTest::TearDown();
    }
    Image Render() {
        WorldRenderer::RenderAllCameras(*device);
        return target->ReadBack();
    }

    std::unique_ptr<RenderDevice> device;
    std::shared_ptr<RenderTexture> target;
    std::shared_ptr<Material> material;
    SpriteRenderer* renderer = nullptr;
};

TEST_F(MaterialRenderTest, CompletionWipesFromLeftToRight) {
    material->SetFloat("_Completion", 0.f);
    EXPECT_EQ(Render().GetPixel(5, 50), kBlack);
    material->SetFloat("_Completion", 0.5f);
    Image half = Render();
    // With no mask texture the position across the sprite decides: x = 5 lies about 0.05 along and
    // is passed at 0.5, while x = 95 lies about 0.95 along and is not.
    EXPECT_EQ(half.GetPixel(5, 50), kWhite);
    EXPECT_EQ(half.GetPixel(95, 50), kBlack);
    material->SetFloat("_Completion", 1.f);
    Image full = Render();
    EXPECT_EQ(full.GetPixel(5, 50), kWhite);
    EXPECT_EQ(full.GetPixel(95, 50), kWhite);
}

TEST_F(MaterialRenderTest, MaskTextureShapesTheTransitionAndInvertSwapsIt) {
    // Top half of the mask dark (passed early), bottom half bright.
    auto mask = std::make_shared<Texture>(4, 4, Rgba8{255, 255, 255, 255});
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 2; ++y) mask->SetPixel(x, y, {0, 0, 0, 255});
    material->SetTexture("_MaskTex", mask);
    material->SetFloat("_Completion", 0.4f);
    Image image = Render();
    EXPECT_EQ(image.GetPixel(50, 10), kWhite);
    EXPECT_EQ(image.GetPixel(50, 90), kBlack);
    // Inverting makes the bright half count as dark, so at the same 0.4 the bottom shows and the
    // top does not.
    material->SetInt("_Invert", 1);
    image = Render();
    EXPECT_EQ(image.GetPixel(50, 10), kBlack);
    EXPECT_EQ(image.GetPixel(50, 90), kWhite);
}

TEST_F(MaterialRenderTest, ModesBlendAndTheMaterialColourTints) {
    material->SetMode(ShadingMode::Plain);
    material->color = Color::Rgb8(255, 0, 0);
    EXPECT_EQ(Render().GetPixel(50, 50), (Rgba8{255, 0, 0, 255}));
    material->color = Color::Rgb8(0, 0, 255);
    material->SetMode(ShadingMode::Additive);
    GameObject& under = GameObject::Create("Under");
    auto& red = under.AddComponent<SpriteRenderer>();
    red.sprite = Sprite::Create(std::make_shared<Texture>(10, 10, Rgba8{255, 0, 0, 255}), 1.f);
    // This sprite is created last, so the lower order is what puts it beneath the picture, where
    // the additive blue can add to it.
    red.sortingOrder = -1;
    EXPECT_EQ(Render().GetPixel(50, 50), (Rgba8{255, 0, 255, 255}));  // blue light added to red
}

TEST(MaterialProperties, KeepNamedValuesAndCopiesAreIndependent) {
    auto m = Material::Create(ShadingMode::Transition);
    m->SetFloat("_Completion", 0.25f);
    m->SetInt("_StencilComp", 3);
    EXPECT_EQ(m->GetFloat("_Completion"), 0.25f);
    EXPECT_EQ(m->GetFloat("_Missing", 7.f), 7.f);
    EXPECT_EQ(m->GetInt("_StencilComp"), 3);
    // A name set as a float does not count as an int.
    EXPECT_FALSE(m->HasInt("_Completion"));
    auto copy = m->Clone();
    copy->SetFloat("_Completion", 1.f);
    EXPECT_EQ(m->GetFloat("_Completion"), 0.25f);
    EXPECT_EQ(copy->mode(), ShadingMode::Transition);
}

}  // namespace
}  // namespace eng
