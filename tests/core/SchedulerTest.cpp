/*
 * Checks delayed actions tied to a host component. Schedule only queues an action, and later
 * frames run it once its delay has passed, in order of due time. The tests advance time in steps
 * of 1/30 second, so frame counts translate directly into seconds. Destroying or deactivating the
 * host's object drops its actions, while disabling the component does not.
 */
#include "engine/core/Scheduler.h"

#include <limits>

#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

namespace eng {
namespace {

struct Host : Component {
    ENG_COMPONENT(Host)
};

using SchedulerTest = test::EngineTest;

TEST_F(SchedulerTest, RunsOnceAfterDelayInDueOrderNeverInsideTheCall) {
    auto& h = GameObject::Create("H").AddComponent<Host>();
    std::vector<std::string> ran;
    Scheduler::Schedule(h, 0.5f, [&] { ran.push_back("late"); });
    Scheduler::Schedule(h, 0.1f, [&] { ran.push_back("early"); });
    // Even a zero delay waits for the next frame, which is why ran is still empty straight after
    // this call.
    Scheduler::Schedule(h, 0.f, [&] { ran.push_back("now"); });
    EXPECT_TRUE(ran.empty());
    Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"now"}));
    Frames(2);  // t = 0.1
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "early"}));
    Frames(11);  // t = 0.4667
    EXPECT_EQ(ran.size(), 2u);
    Frames(1);  // t = 0.5 exactly on the 15th step
    EXPECT_EQ(ran.back(), "late");
    // One more second passes to show that no action repeats.
    Frames(30);
    EXPECT_EQ(ran.size(), 3u);
}

// An idle window sleeps until the earliest action falls due.
TEST_F(SchedulerTest, NextDueIsTheEarliestPendingAction) {
    EXPECT_EQ(Scheduler::NextDue(), std::numeric_limits<double>::infinity());
    auto& h = GameObject::Create("H").AddComponent<Host>();
    double now = Time::timeExact();
    Scheduler::Schedule(h, 0.5f, [] {});
    Scheduler::Schedule(h, 0.2f, [] {});
    EXPECT_NEAR(Scheduler::NextDue(), now + 0.2, 1e-6);
    Frames(7);  // t = now + 0.233: the early one ran
    EXPECT_NEAR(Scheduler::NextDue(), now + 0.5, 1e-6);
    // Now 17 steps, or 0.567 seconds, have passed, so the second action has run too and nothing is
    // pending.
    Frames(10);
    EXPECT_EQ(Scheduler::NextDue(), std::numeric_limits<double>::infinity());
}

TEST_F(SchedulerTest, DroppedWhenHostDestroyedOrDeactivated) {
    auto& a = GameObject::Create("A").AddComponent<Host>();
    auto& b = GameObject::Create("B").AddComponent<Host>();
    int ran = 0;
    Scheduler::Schedule(a, 0.2f, [&] { ++ran; });
    Scheduler::Schedule(b, 0.2f, [&] { ++ran; });
    Destroy(a.gameObject());
    b.gameObject().SetActive(false);
    Frames(10);
    // Reactivating the object must not bring back an action dropped while it was inactive.
    b.gameObject().SetActive(true);
    Frames(10);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(Scheduler::PendingCount(), 0u);
}

TEST_F(SchedulerTest, AHostWhoseComponentIsOnlyDisabledStillRunsIt) {
    auto& h = GameObject::Create("H").AddComponent<Host>();
    bool done = false;
    Scheduler::Schedule(h, 0.2f, [&] { done = true; });
    Frames(1);
    // The action is still pending here: one step is 0.033 of its 0.2 seconds.
    h.SetEnabled(false);
    Frames(10);
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace eng
