/*
 * Exercises the object model through live scenes: handles, path lookup, cloning of templates,
 * parenting, sibling order and destruction. Most cases build a small hierarchy, change it, and
 * then compare handles or lookups with the references they kept from creation. Destroy and
 * LoadSceneAsync take effect over frames, so the cases call Frames before they expect a handle to
 * be empty. Pointer is the probe component whose fields show what cloning copies, repoints or
 * leaves alone.
 */
#include "tests/support/EngineTest.h"

namespace eng {
namespace {

struct Pointer : Component {
    ENG_COMPONENT(Pointer)
    Ref<GameObject> target;
    std::vector<Ref<Component>> others;
    int authored = 0;
    int awakeCount = 0;
    void Awake() override { ++awakeCount; }
};

using ObjectModelTest = test::EngineTest;

TEST_F(ObjectModelTest, HandleEmptiesAfterSceneChangeButPersistentSurvives) {
    UseScenes({{"One", [](Scene& s) { GameObject::CreateIn(s, "Local"); }}, {"Two", nullptr}});
    Ref<GameObject> local(GameObject::Find("/Local"));
    auto& keeper = GameObject::Create("Keeper");
    // Must come before the load: Keeper would otherwise go away with its scene, as Local does.
    DontDestroyOnLoad(keeper);
    Ref<GameObject> kept(keeper);
    ASSERT_TRUE(local);
    SceneManager::LoadSceneAsync("Two");
    Frames(2);
    EXPECT_EQ(SceneManager::ActiveScene()->name(), "Two");
    EXPECT_FALSE(local);
    EXPECT_TRUE(kept);
    EXPECT_EQ(GameObject::Find("/Keeper"), kept.get());
}

TEST_F(ObjectModelTest, FindByAbsolutePathSkipsInactive) {
    auto& a = GameObject::Create("DiffSetL");
    auto& b = GameObject::Create("PictureL", &a);
    EXPECT_EQ(GameObject::Find("/DiffSetL/PictureL"), &b);
    EXPECT_EQ(b.Path(), "/DiffSetL/PictureL");
    b.SetActive(false);
    // Path lookup passes over inactive objects, while FindChild on the parent still returns the
    // same object, so the null here does not mean that b is gone.
    EXPECT_EQ(GameObject::Find("/DiffSetL/PictureL"), nullptr);
    EXPECT_EQ(a.FindChild("PictureL"), &b) << "relative lookup sees inactive children";
    EXPECT_EQ(GameObject::Find("/Nope"), nullptr);
}

TEST_F(ObjectModelTest, InstantiateRepointsInternalReferencesAndKeepsOutsideOnes) {
    auto& outside = GameObject::Create("Outside");
    auto& tmpl = GameObject::CreateTemplate("Marker");
    auto& child = GameObject::Create("Ring", &tmpl);
    auto& p = tmpl.AddComponent<Pointer>();
    p.target = child;
    p.authored = 7;
    // One entry points back at its own component and one is empty, so the copy must repoint the
    // first and keep the second empty inside a vector as well.
    p.others = {Ref<Component>(&p), Ref<Component>(nullptr)};
    auto& far = child.AddComponent<Pointer>();
    far.target = outside;
    EXPECT_EQ(p.awakeCount, 0) << "templates never wake";
    EXPECT_EQ(GameObject::Find("/Marker"), nullptr) << "templates are not found";

    auto& parent = GameObject::Create("Parent");
    GameObject& copy = GameObject::Instantiate(tmpl, &parent);
    auto* cp = copy.GetComponent<Pointer>();
    ASSERT_NE(cp, nullptr);
    EXPECT_EQ(cp->authored, 7);
    // The template's count is 0, so the copied field starts at 0 and the copy's single Awake makes
    // it 1.
    EXPECT_EQ(cp->awakeCount, 1);
    EXPECT_EQ(cp->target.get(), copy.FindChild("Ring"));
    EXPECT_EQ(cp->others[0].get(), cp) << "self reference follows the copy";
    EXPECT_FALSE(cp->others[1]);
    EXPECT_EQ(copy.FindChild("Ring")->GetComponent<Pointer>()->target.get(), &outside);
    EXPECT_EQ(p.target.get(), &child) << "the original is untouched";
    EXPECT_EQ(copy.parent(), &parent);
}

TEST_F(ObjectModelTest, ReparentKeepsWorldPlacementWhenAsked) {
    auto& a = GameObject::Create("A");
    a.transform().localPosition = {10, 0, 0};
    a.transform().localScale = {2, 2, 1};
    a.transform().localEulerAngles = {0, 0, 90};
    auto& b = GameObject::Create("B");
    b.transform().localPosition = {4, 6, 0};
    // Keeping (4,6) in the world means undoing A's placement: the offset (-6,6) turned back 90
    // degrees is (6,6), and halved it is local (3,3). The local scale likewise becomes 0.5, which
    // gives a world scale of 1.
    b.SetParent(&a, true);
    Vec3 w = b.transform().position();
    EXPECT_NEAR(w.x, 4, 1e-4);
    EXPECT_NEAR(w.y, 6, 1e-4);
    EXPECT_NEAR(b.transform().lossyScale().x, 1, 1e-4);
    auto& c = GameObject::Create("C");
    c.transform().localPosition = {1, 0, 0};
    c.SetParent(&a, false);
    // (1,0) scaled by 2 and turned 90 degrees lands at (0,2) from A.
    EXPECT_NEAR(c.transform().position().x, 10, 1e-4);
    EXPECT_NEAR(c.transform().position().y, 2, 1e-4);
}

TEST_F(ObjectModelTest, SiblingIndexOrdersChildren) {
    auto& p = GameObject::Create("P");
    auto& a = GameObject::Create("a", &p);
    auto& b = GameObject::Create("b", &p);
    auto& c = GameObject::Create("c", &p);
    // The order goes from a, b, c to c, a, b here, and to c, b, a after the next move, which
    // leaves b at index 1 without b itself being moved.
    c.SetAsFirstSibling();
    EXPECT_EQ(&p.GetChild(0), &c);
    a.SetAsLastSibling();
    EXPECT_EQ(&p.GetChild(2), &a);
    EXPECT_EQ(b.GetSiblingIndex(), 1);
}

TEST_F(ObjectModelTest, DestroyedComponentHandleEmptiesAndOthersStay) {
    auto& o = GameObject::Create("O");
    auto& p1 = o.AddComponent<Pointer>();
    auto& p2 = o.AddComponent<Pointer>();
    Ref<Pointer> h1(p1), h2(p2);
    Destroy(p1);
    // Checked before any frame runs: p1 was added first, yet the lookup already passes over it and
    // returns p2.
    EXPECT_EQ(o.GetComponent<Pointer>(), &p2) << "a component pending destruction is not found";
    Frames(1);
    EXPECT_FALSE(h1);
    EXPECT_TRUE(h2);
}

TEST_F(ObjectModelTest, AnOldHandleStaysEmptyWhenItsSlotIsReused) {
    // Each round frees the slot of a component and takes it again; only the generation tells the new
    // occupant from the old one.
    auto& o = GameObject::Create("O");
    Ref<Pointer> old(o.AddComponent<Pointer>());
    const ObjectId first = old.id();
    for (int round = 0; round < 3; ++round) {
        // This copy keeps the old id through the destruction, so it can be compared with the
        // component that takes the slot next.
        Ref<Pointer> previous = old;
        Destroy(*previous);
        Frames(1);
        ASSERT_FALSE(previous);
        Pointer& fresh = o.AddComponent<Pointer>();
        // Without reuse of the same index the generation checks below would prove nothing, so the
        // test stops here if the slot differs.
        ASSERT_EQ(fresh.id().index, first.index) << "round " << round << ": the freed slot is taken again";
        EXPECT_NE(fresh.id().generation, previous.id().generation);
        EXPECT_FALSE(previous) << "round " << round << ": an old handle found the slot's new occupant";
        EXPECT_EQ(Ref<Pointer>(fresh).get(), &fresh);
        old = Ref<Pointer>(fresh);
    }
}

TEST_F(ObjectModelTest, ParentingUnderOwnDescendantIsRefused) {
    auto& a = GameObject::Create("A");
    auto& b = GameObject::Create("B", &a);
    a.SetParent(&b);
    // The refused call leaves the hierarchy as it was: A stays a root with B below it, and no
    // cycle forms.
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_TRUE(log->Contains("own descendant"));
}

}  // namespace
}  // namespace eng
