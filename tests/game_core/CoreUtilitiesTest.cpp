/*
 * Steps small engine components through simulated frames and checks which objects and actions
 * outlive them. A test creates an object, adds the component, lets Frames or Seconds run, then
 * looks at the result. Objects expected to die are held through eng::Ref, which turns false once
 * its target is gone, so asking about them stays valid. The singleton tests also depend on a
 * static name registry, which has to be cleared around each of them.
 */
#include <gtest/gtest.h>

#include "game/core/DestroyIfNoChildren.h"
#include "game/core/DestroyMe.h"
#include "game/core/InvokeUtility.h"
#include "game/core/ParticleEmitter.h"
#include "game/core/ParticleSystemAutoDestroy.h"
#include "game/core/SingletonByObjectName.h"
#include "tests/support/EngineTest.h"

namespace {

class Host : public eng::Component {
  public:
    ENG_COMPONENT(Host)
};

class DelayedActionTest : public eng::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        host = &eng::GameObject::Create("Host").AddComponent<Host>();
    }
    Host* host = nullptr;
};

// When the action runs and when a host's end drops it are the scheduler's (tests/core/SchedulerTest).
TEST_F(DelayedActionTest, InactiveHostAtCallTimeNeverRuns) {
    // Inactive only while Invoke is called. Waking the host before any frame passes shows the
    // action is refused at the call, not held back until the host is active.
    host->gameObject().SetActive(false);
    bool done = false;
    InvokeUtility::Invoke(
        *host, [&] { done = true; }, 0.f);
    host->gameObject().SetActive(true);
    Frames(3);
    EXPECT_FALSE(done);
}

class SingletonTest : public eng::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A name left over from an earlier test would make this test's first object count as a
        // later copy and be destroyed.
        SingletonByObjectName::ResetRegistry();
    }
    void TearDown() override {
        SingletonByObjectName::ResetRegistry();
        EngineTest::TearDown();
    }
};

TEST_F(SingletonTest, FirstObjectOfANameSurvivesLaterScenesCopies) {
    auto scene = [](eng::Scene& s) {
        eng::GameObject::CreateIn(s, "Music").AddComponent<SingletonByObjectName>();
        eng::GameObject::CreateIn(s, "Other").AddComponent<SingletonByObjectName>();
    };
    UseScenes({{"One", scene}, {"Two", scene}});
    eng::GameObject* first = eng::GameObject::Find("/Music");
    ASSERT_NE(first, nullptr);
    eng::Ref<eng::GameObject> firstRef(first);
    // The second scene builds its own Music and Other, whose names the first scene has already
    // claimed.
    eng::SceneManager::LoadScene(1);
    Frames(1);
    int musics = 0;
    for (eng::Scene* s : eng::SceneManager::LoadedScenes())
        for (const auto& r : s->roots()) musics += r->name() == "Music";
    EXPECT_EQ(musics, 1);
    EXPECT_TRUE(firstRef);
    EXPECT_TRUE(firstRef->scene()->persistent());
}

TEST_F(SingletonTest, ADestroyedWinnerStillMakesLaterCopiesGiveWay) {
    eng::GameObject& winner = eng::GameObject::Create("Tool");
    winner.AddComponent<SingletonByObjectName>();
    // The winner is gone before the second Tool appears, so the registry must remember the name
    // and not merely a living object.
    eng::Destroy(winner);
    Frames(1);
    eng::Ref<eng::GameObject> later(&eng::GameObject::Create("Tool"));
    later->AddComponent<SingletonByObjectName>();
    Frames(1);
    EXPECT_FALSE(later);
}

class DestroyUtilitiesTest : public eng::test::EngineTest {};

TEST_F(DestroyUtilitiesTest, NoChildrenDestroysInFirstTickAndWaitsForTheLastChild) {
    eng::Ref<eng::GameObject> empty(&eng::GameObject::Create("Empty"));
    empty->AddComponent<DestroyIfNoChildren>();
    eng::Ref<eng::GameObject> parent(&eng::GameObject::Create("Parent"));
    eng::GameObject& child = eng::GameObject::Create("Child", parent.get());
    parent->AddComponent<DestroyIfNoChildren>();
    Frames(1);
    EXPECT_FALSE(empty);
    EXPECT_TRUE(parent);
    eng::Destroy(child);
    // The first frame carries out the child's deferred destruction; the second gives the parent
    // time to notice and go too.
    Frames(2);
    EXPECT_FALSE(parent);
}

TEST_F(DestroyUtilitiesTest, DestroyThisRemovesTheObjectAtTheEndOfTheFrame) {
    eng::Ref<eng::GameObject> o(&eng::GameObject::Create("Me"));
    o->AddComponent<DestroyMe>().DestroyThis();
    // Destruction is deferred, so the object is still there right after the call.
    EXPECT_TRUE(o);
    Frames(1);
    EXPECT_FALSE(o);
}

TEST_F(DestroyUtilitiesTest, ParticlesObjectGoesOnlyAfterPlayingAndDyingOut) {
    eng::Ref<eng::GameObject> idle(&eng::GameObject::Create("Idle"));
    idle->AddComponent<ParticleEmitter>();
    idle->AddComponent<ParticleSystemAutoDestroy>();

    eng::Ref<eng::GameObject> burst(&eng::GameObject::Create("Burst"));
    ParticleEmitter& e = burst->AddComponent<ParticleEmitter>();
    e.duration = 0.5f;
    e.lifetime = 0.5f;
    burst->AddComponent<ParticleSystemAutoDestroy>();
    // Frames pass before Play so that an emitter that has not started yet is not mistaken for one
    // that has finished.
    Frames(3);
    e.Play();
    Seconds(0.9f);  // emission ended at 0.5 s, the last particles live until 1.0 s
    EXPECT_TRUE(burst);
    // 0.9 + 0.2 = 1.1 s after Play, just past the 1.0 s at which the last particle dies.
    Seconds(0.2f);
    EXPECT_FALSE(burst);
    // The idle emitter was never played, so no amount of waiting may remove its object.
    Seconds(5);
    EXPECT_TRUE(idle);
}

}  // namespace
