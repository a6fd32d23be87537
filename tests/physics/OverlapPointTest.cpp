/*
 * Checks which collider Physics2D reports at a world point. The fixture builds one scene of
 * transformed shapes afresh for each test. A table of points probes the edges of those shapes, and
 * the single tests then change the scene and query again: stacking order, activation, layers,
 * triggers, destruction, degenerate shapes and a scene change. Most compare names through HitName,
 * where an empty string means no hit.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "tests/support/EngineTest.h"

namespace eng::test {
namespace {

// Three shapes apart from each other, each under a transform that a careless query gets wrong.
class ShapesScene : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A box stretched 4x along its x axis and turned 90 degrees: 1 wide and 4 tall in the world.
        auto& box = GameObject::Create("Box");
        // Turned by 90 degrees, the stretched axis runs along y, so the box covers x 1.5 to 2.5
        // and y 1 to 5.
        box.transform().localPosition = {2, 3, 0};
        box.transform().localEulerAngles = {0, 0, 90};
        box.transform().localScale = {4, 1, 1};
        box.AddComponent<BoxCollider2D>();

        // A circle squashed to half height, turned 45 degrees, under a parent that doubles it: an
        // ellipse at (-3, 0) with semi-axes 1 (along 45 degrees) and 0.5 (along 135 degrees).
        auto& parent = GameObject::Create("Parent");
        // The parent's scale also applies to the child's position: -5 + 2 * 1 = -3. The semi-axes
        // are 0.5 * 1 * 2 = 1 and 0.5 * 0.5 * 2 = 0.5.
        parent.transform().localPosition = {-5, 0, 0};
        parent.transform().localScale = {2, 2, 1};
        auto& ellipse = GameObject::Create("Ellipse", &parent);
        ellipse.transform().localPosition = {1, 0, 0};
        ellipse.transform().localEulerAngles = {0, 0, 45};
        ellipse.transform().localScale = {1, 0.5f, 1};
        ellipse.AddComponent<CircleCollider2D>().radius = 0.5f;

        // A concave L, mirrored upside down by a negative y scale, moved by an offset.
        auto& ell = GameObject::Create("Ell");
        ell.transform().localPosition = {0, -9, 0};
        ell.transform().localScale = {1, -1, 1};
        auto& poly = ell.AddComponent<PolygonCollider2D>();
        // The offset is added before the scale. Local y 0 to 2 becomes 1 to 3, is mirrored to -3
        // to -1 and lands at -12 to -10 in the world. The foot is y -11 to -10, and the upright
        // arm hangs below it at x 0 to 1.
        poly.points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
        poly.offset = {0, 1};
        Frames(1);
    }

    // Turns a null result into "", so a miss can be compared like a name instead of being
    // dereferenced.
    static std::string HitName(Vec2 p) {
        Collider2D* c = Physics2D::OverlapPoint(p);
        return c ? c->gameObject().name() : "";
    }
};

struct PointCase {
    Vec2 point;
    const char* hit;  // name of the object hit, "" for none
    const char* why;
};

// Adds the table's parameter to the same scene, so the point cases and the single tests share one
// set of shapes.
class ShapesTable : public ShapesScene, public ::testing::WithParamInterface<PointCase> {};

TEST_P(ShapesTable, PointHitsExactlyTheShapeItLiesIn) {
    EXPECT_EQ(HitName(GetParam().point), GetParam().hit) << GetParam().why;
}

// Sine and cosine of 45 degrees: a point at distance d along a diagonal is d * kDiag away in both
// x and y.
constexpr float kDiag = 0.70710678f;
// Most points come in pairs just either side of an edge, such as y 4.9 and 5.1 round the box's end
// at 5. The point (-2.3, 0) is 0.7 from the ellipse's centre, about 0.495 along each axis; 0.245 +
// 0.98 is more than 1, so it lies outside.
INSTANTIATE_TEST_SUITE_P(
    Points, ShapesTable,
    ::testing::Values(PointCase{{2, 4.9f}, "Box", "rotated long axis runs along world y"},
                      PointCase{{2, 5.1f}, "", "just past the box's far end"},
                      PointCase{{2.4f, 3}, "Box", "inside the 1-wide side"},
                      PointCase{{2.6f, 3}, "", "unrotated, the box would reach x = 4"},
                      PointCase{{2.49f, 1.01f}, "Box", "just inside a corner"},
                      PointCase{{-3 + 0.95f * kDiag, 0.95f * kDiag}, "Ellipse", "inside the long semi-axis"},
                      PointCase{{-3 + 1.05f * kDiag, 1.05f * kDiag}, "", "past the long semi-axis"},
                      PointCase{{-3 - 0.45f * kDiag, 0.45f * kDiag}, "Ellipse", "inside the short semi-axis"},
                      PointCase{{-3 - 0.55f * kDiag, 0.55f * kDiag}, "", "past the short semi-axis"},
                      PointCase{{-2.3f, 0}, "", "a circle of the larger radius would hold this"},
                      PointCase{{0.5f, -11.5f}, "Ell", "in the L's upright arm (mirrored downwards)"},
                      PointCase{{1.5f, -11.5f}, "", "in the L's notch"},
                      PointCase{{1.5f, -10.5f}, "Ell", "in the L's foot"},
                      PointCase{{0.5f, -9.5f}, "", "above the mirrored L, where the unmirrored one is"},
                      PointCase{{0.5f, -8.5f}, "", "where the L would be without its offset"}));

TEST_F(ShapesScene, OverlappingCollidersAnswerNewestFirst) {
    auto& top = GameObject::Create("Top");
    top.transform().localPosition = {2, 3, 0};
    // Sits on the box's centre, so the point (2, 3) lies in both shapes and only their age decides
    // the order.
    top.AddComponent<CircleCollider2D>().radius = 0.3f;
    Frames(1);
    EXPECT_EQ(HitName({2, 3}), "Top");
    auto all = Physics2D::OverlapPointAll({2, 3});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->gameObject().name(), "Top");
    EXPECT_EQ(all[1]->gameObject().name(), "Box");
    // A copy wakes after everything else, so it is the newest.
    auto& copy = GameObject::Instantiate(*GameObject::Find("/Box"));
    // The copy covers the same place as the original, so only a name of its own shows which of
    // them was hit.
    copy.SetName("BoxCopy");
    Frames(1);
    EXPECT_EQ(HitName({2, 3}), "BoxCopy");
}

TEST_F(ShapesScene, InactiveObjectsAndDisabledCollidersAreNeverHit) {
    auto* box = GameObject::Find("/Box")->GetComponent<BoxCollider2D>();
    // No frame runs between the switch and the query, so the change has to count at once.
    box->SetEnabled(false);
    EXPECT_EQ(HitName({2, 3}), "");
    box->SetEnabled(true);
    GameObject::Find("/Parent")->SetActive(false);
    // The box is not under the parent, so switching that off must leave it alone.
    EXPECT_EQ(HitName({2, 3}), "Box");
    EXPECT_EQ(HitName({-3, 0}), "");  // the child of an inactive parent
    EXPECT_TRUE(Physics2D::OverlapPointAll({-3, 0}).empty());
}

TEST_F(ShapesScene, CollidersOnInactiveObjectsJoinWhenActivated) {
    auto& later = GameObject::Create("Later");
    // Switched off before the collider is added, so the collider starts its life on an inactive
    // object.
    later.SetActive(false);
    // Reaches from -50 to 50 on both axes; none of the scene's own shapes comes near (40, 40).
    later.AddComponent<BoxCollider2D>().size = {100, 100};
    EXPECT_EQ(HitName({40, 40}), "");
    later.SetActive(true);
    EXPECT_EQ(HitName({40, 40}), "Later");
}

TEST_F(ShapesScene, LayerMaskSelectsByTheObjectsLayer) {
    GameObject::Find("/Box")->layer = 5;
    // Bit n of the mask stands for layer n, so 1 << 5 admits only layer 5 and its complement
    // admits all the others.
    EXPECT_EQ(Physics2D::OverlapPoint({2, 3}, 1 << 5)->gameObject().name(), "Box");
    EXPECT_EQ(Physics2D::OverlapPoint({2, 3}, ~(1 << 5)), nullptr);
}

TEST_F(ShapesScene, TriggersAreHitUnlessQueriesSkipThem) {
    GameObject::Find("/Box")->GetComponent<BoxCollider2D>()->isTrigger = true;
    EXPECT_EQ(HitName({2, 3}), "Box");
    Physics2D::queriesHitTriggers = false;
    EXPECT_EQ(HitName({2, 3}), "");
    // The flag is static and outlives this scene, so it is put back for later tests. EXPECT_EQ
    // does not end the test on failure, so a failed check above still gets here.
    Physics2D::queriesHitTriggers = true;
}

TEST_F(ShapesScene, DestroyedColliderLeavesTheQueryAtTheEndOfTheFrame) {
    Destroy(*GameObject::Find("/Box"));
    // Destruction takes effect with the frame, so one has to run before the query.
    Frames(1);
    EXPECT_EQ(HitName({2, 3}), "");
}

TEST_F(ShapesScene, FlatShapesAndShortPolygonsCoverNothing) {
    auto& flat = GameObject::Create("Flat");
    // A zero x scale squeezes the box into a line through the origin, and such a transform has no
    // inverse to bring the point into local space.
    flat.transform().localScale = {0, 1, 1};
    flat.AddComponent<BoxCollider2D>().size = {1000, 1000};
    auto& line = GameObject::Create("Line");
    // Two points enclose no area, though the segment between them passes through the queried
    // origin. The scene's own shapes do not reach there, so a hit could come only from these two.
    line.AddComponent<PolygonCollider2D>().points = {{-100, -100}, {100, 100}};
    Frames(1);
    EXPECT_EQ(HitName({0, 0}), "");
}

TEST_F(ShapesScene, SceneChangeDropsEveryCollider) {
    // The query follows with no frame between, so colliders of the old scene must already be gone.
    UseScenes({{"Other", nullptr}});
    EXPECT_EQ(HitName({2, 3}), "");
}

}  // namespace
}  // namespace eng::test
