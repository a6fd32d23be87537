/*
 * Checks small decorative UI components: the shapes they build, how they move over time, and when
 * they stop or remove themselves. Each test builds an object, adds the component with its
 * settings, runs frames where the component needs them, and reads back vertices, scale, colour,
 * size or enabled state. Build counters are compared only after the graphic has been asked for its
 * mesh, so that a rebuild still due is counted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MeshFilterGraphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/ui/BlobbyMesh.h"
#include "game/ui/CutoutMaskUI.h"
#include "game/ui/FascinatorUI.h"
#include "game/ui/SetSortingLayer.h"
#include "game/ui/SquareButton.h"
#include "game/ui/UITrapezoid.h"
#include "tests/support/EngineTest.h"

namespace {

using Orientation = UITrapezoid::Orientation;

class DecorationTest : public eng::test::EngineTest {
  protected:
    // Puts a trapezoid on a 200 x 100 rectangle and returns its corners in vertex order. The two
    // triangles are the same for every shape, so they are checked here and the cases need to list
    // only corners.
    std::vector<eng::Vec2> Trapezoid(float top, float bottom, Orientation o) {
        eng::GameObject& obj = eng::GameObject::Create("Trapezoid");
        obj.AddComponent<eng::RectTransform>().SetSizeDelta({200, 100});
        auto& t = obj.AddComponent<UITrapezoid>();
        t.SetSize(top, bottom, o);
        std::vector<eng::Vec2> out;
        for (const auto& v : t.mesh().vertices) out.push_back(v.position);
        EXPECT_EQ(t.mesh().indices, (std::vector<int>{0, 1, 2, 2, 3, 0}));
        return out;
    }
};

TEST_F(DecorationTest, TheTrapezoidKeepsEachEdgeItsShareAndSplitsTheRestByItsAlignment) {
    struct Case {
        float top, bottom;
        Orientation o;
        std::vector<eng::Vec2> corners;  // bottom left, top left, top right, bottom right
    };
    // The first two numbers are percentages of the 200 wide rectangle. With 50 and 80 aligned
    // left, the top edge runs from 0 to 100 and the bottom from 0 to 160. Right alignment puts the
    // spare width on the left, so a top of 50 runs from 100 to 200. Center halves it: a top of 0
    // leaves 100 on each side, and both top corners meet at x = 100.
    const Case cases[] = {
        {100, 100, Orientation::Left, {{0, 0}, {0, 100}, {200, 100}, {200, 0}}},
        {100, 100, Orientation::Right, {{0, 0}, {0, 100}, {200, 100}, {200, 0}}},
        {0, 100, Orientation::Center, {{0, 0}, {100, 100}, {100, 100}, {200, 0}}},
        {50, 100, Orientation::Right, {{0, 0}, {100, 100}, {200, 100}, {200, 0}}},
        {50, 80, Orientation::Left, {{0, 0}, {0, 100}, {100, 100}, {160, 0}}},
        // Above 100 % the edge reaches past the rectangle on the side its alignment gives.
        {150, 100, Orientation::Left, {{0, 0}, {0, 100}, {300, 100}, {200, 0}}},
        {0, 0, Orientation::Center, {{100, 0}, {100, 100}, {100, 100}, {100, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.top) + " " + std::to_string(c.bottom));
        EXPECT_EQ(Trapezoid(c.top, c.bottom, c.o), c.corners);
    }
}

TEST_F(DecorationTest, TheFascinatorPulsesOnItsWaveAndRemovesItselfWithoutARectangle) {
    struct Case {
        float t, expected;
    };
    // Between 0.8 and 1.2 with a 2 s period, shifted by half a second: a quarter period ahead.
    const Case cases[] = {{0, 1.2f}, {0.5f, 1.0f}, {1.0f, 0.8f}, {1.5f, 1.0f}};
    // The wave is a sine around the middle, 1.0, with a swing of 0.2. At t = 0 the shift gives 0.5
    // / 2, a quarter turn, so the value is 1.2; at t = 1 it is three quarters round, at 0.8.
    for (const Case& c : cases) EXPECT_NEAR(FascinatorUI::Wave(0.8f, 1.2f, 2, 0.5f, c.t), c.expected, 1e-5f);

    eng::GameObject& o = eng::GameObject::Create("Glow");
    o.AddComponent<eng::RectTransform>();
    auto& image = o.AddComponent<eng::UiImage>();
    auto& f = o.AddComponent<FascinatorUI>();
    f.alpha = true;
    f.alphaMin = 0.2f;
    f.alphaMax = 0.6f;
    f.alphaSpeed = 1;
    f.scale = true;
    f.scaleMin = 1;
    f.scaleMax = 2;
    f.scaleSpeed = 4;
    Seconds(1);
    // The expected values are taken at the engine's own clock reading after the last frame, so the
    // check does not depend on the frames adding up to exactly one second.
    const float t = eng::Time::time();
    EXPECT_NEAR(image.color.a, FascinatorUI::Wave(0.2f, 0.6f, 1, 0, t), 1e-5f);
    EXPECT_NEAR(o.transform().localScale.x, FascinatorUI::Wave(1, 2, 4, 0, t), 1e-5f);

    eng::GameObject& bare = eng::GameObject::Create("Bare");
    bare.AddComponent<FascinatorUI>();
    Frames(1);
    EXPECT_EQ(bare.GetComponent<FascinatorUI>(), nullptr);
}

// A decoration with a few beats moves until its last low point, then rests there and costs nothing more:
// the screen around it can stay still.
TEST_F(DecorationTest, AFascinatorWithBeatsComesToRestAtItsLowPointAfterThem) {
    eng::GameObject& o = eng::GameObject::Create("Play");
    o.AddComponent<eng::RectTransform>();
    auto& image = o.AddComponent<eng::UiImage>();
    auto& f = o.AddComponent<FascinatorUI>();
    f.scale = true;
    f.scaleMin = 1;
    f.scaleMax = 1.5f;
    f.scaleSpeed = 1;
    f.alpha = true;
    f.alphaMin = 0.4f;
    f.alphaMax = 1;
    f.alphaSpeed = 0.5f;  // twice as many beats in the same time: the scale's beats decide
    f.beats = 2;
    // The scale's second low point comes 1.75 periods after the start.
    Seconds(1.5f);
    // The scale swings around 1.25 with a period of 1 s, so its low points come at 0.75 s and 1.75
    // s. At 1.5 s it is passing the middle and must still be moving; at 2 s the second low point
    // is behind it.
    EXPECT_TRUE(f.enabled());
    EXPECT_GT(o.transform().localScale.x, 1.05f);
    Seconds(0.5f);
    EXPECT_FALSE(f.enabled());
    EXPECT_FLOAT_EQ(o.transform().localScale.x, 1);
    // At 1.75 s the alpha wave, with its period of 0.5 s, is at its middle, 0.7. Resting at 0.4
    // therefore shows that coming to rest puts each value at its own minimum and does not freeze
    // it where it was.
    EXPECT_FLOAT_EQ(image.color.a, 0.4f);
    Seconds(3);
    EXPECT_FLOAT_EQ(o.transform().localScale.x, 1);

    // Without beats it never rests.
    f.SetEnabled(true);
    f.beats = 0;
    Seconds(0.25f);
    EXPECT_TRUE(f.enabled());
    // Being enabled is not enough: the scale must also have left its resting value of 1.
    EXPECT_GT(o.transform().localScale.x, 1.05f);
}

TEST_F(DecorationTest, TheBlobIsAFanFromTheTopClockwiseAndTheUiDrawsItAcrossItsRectangle) {
    eng::Mesh mesh;
    BlobbyMesh::Build(mesh, 3, 1, 1.7f, 0, 1);
    ASSERT_EQ(mesh.vertices().size(), 4u);
    // Vertex 0 is the centre and 1 to 3 are the rim. Each triangle joins the centre to two
    // neighbours on the rim, and the last one, 0, 3, 1, wraps round to the first rim point to
    // close the shape.
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3, 0, 3, 1}));
    EXPECT_EQ(mesh.vertices()[0], (eng::Vec3{0, 0, 0}));
    // At t = 0 the top point's radius is 0.5 plus the last wave only, which is 0 at theta 0.
    EXPECT_NEAR(mesh.vertices()[1].x, 0, 1e-6f);
    EXPECT_NEAR(mesh.vertices()[1].y, 0.5f, 1e-6f);
    EXPECT_GT(mesh.vertices()[2].x, 0);  // clockwise: the next point is to the right
    EXPECT_EQ(mesh.normals(), std::vector<eng::Vec3>(4, eng::Vec3{0, 0, -1}));

    eng::GameObject& o = eng::GameObject::Create("Blob");
    o.AddComponent<eng::RectTransform>().SetSizeDelta({400, 400});
    o.AddComponent<eng::MeshFilter>();
    auto& blob = o.AddComponent<BlobbyMesh>();
    blob.SidesCount = 48;
    auto& graphic = o.AddComponent<eng::MeshFilterGraphic>();
    Frames(2);
    const eng::UiMesh& drawn = graphic.mesh();
    // 48 sides give 48 rim points and the centre, and one triangle of three indices per side.
    EXPECT_EQ(drawn.vertices.size(), 49u);
    EXPECT_EQ(drawn.indices.size(), 48u * 3);
    const int builds = graphic.meshBuilds();
    Frames(1);
    graphic.mesh();
    EXPECT_GT(graphic.meshBuilds(), builds);  // a new blob every frame

    // Told to wobble for a while, it then holds its shape and the mesh is built no more.
    blob.wobbleFor = 1;
    Seconds(1.5f);
    // Asking for the mesh takes in the last shape made before the blob stopped. Without this call
    // that rebuild could still be due, and would be counted against the frames below.
    graphic.mesh();
    const int held = graphic.meshBuilds();
    // A copy, because a reference would compare the graphic's mesh with itself in the loop below.
    const std::vector<eng::UiVertex> shape = graphic.mesh().vertices;
    Frames(5);
    graphic.mesh();
    EXPECT_EQ(graphic.meshBuilds(), held);
    EXPECT_FALSE(blob.enabled());
    // The loop indexes the current vertices by the old count, so a mismatch has to end the test
    // here.
    ASSERT_EQ(graphic.mesh().vertices.size(), shape.size());
    for (size_t i = 0; i < shape.size(); ++i)
        EXPECT_EQ(graphic.mesh().vertices[i].position, shape[i].position);
}

TEST_F(DecorationTest, TheSortingLayerIsSetOnceAndTheHelperGoesWithOrWithoutARenderer) {
    eng::GameObject& drawn = eng::GameObject::Create("Drawn");
    auto& renderer = drawn.AddComponent<eng::SpriteRenderer>();
    auto& set = drawn.AddComponent<SetSortingLayer>();
    set.layerName = "Default";
    set.order = 7;
    eng::GameObject& bare = eng::GameObject::Create("Bare");
    // With no renderer beside it the helper has nothing to set, yet it must still remove itself.
    bare.AddComponent<SetSortingLayer>();
    Frames(1);
    EXPECT_EQ(renderer.sortingOrder, 7);
    EXPECT_EQ(renderer.sortingLayerName, "Default");
    EXPECT_EQ(drawn.GetComponent<SetSortingLayer>(), nullptr);
    EXPECT_EQ(bare.GetComponent<SetSortingLayer>(), nullptr);
}

TEST_F(DecorationTest, ASquareButtonFollowsItsHeightAndACutoutComparesNotEqual) {
    eng::GameObject& o = eng::GameObject::Create("Square");
    auto& rect = o.AddComponent<eng::RectTransform>();
    rect.SetSizeDelta({300, 120});
    o.AddComponent<SquareButton>();
    // No frame has run yet: adding the component already takes the width from 300 to the height,
    // 120.
    EXPECT_EQ(rect.size(), (eng::Vec2{120, 120}));
    // The height alone decides: 120 x 90 becomes 90 x 90, not 120 x 120. A later change of size is
    // followed by the next frame.
    rect.SetSizeDelta({120, 90});
    Frames(1);
    EXPECT_EQ(rect.size(), (eng::Vec2{90, 90}));

    auto& cutout = eng::GameObject::Create("Hole").AddComponent<CutoutMaskUI>();
    auto material = cutout.materialForRendering();
    ASSERT_TRUE(material);
    EXPECT_TRUE(eng::Mask::IsCutout(material.get()));
    // 6 is the "not equal" stencil comparison, so the graphic is drawn where the stencil differs
    // from the reference value, which leaves a hole where the mask has written it.
    EXPECT_EQ(material->GetInt("_StencilComp"), 6);
}

}  // namespace
