/*
 * Runs tweens on a headless engine at a fixed 1/30 s step and checks the frame in which each
 * callback comes and the values the setters receive. Each test makes its tweens, runs a counted
 * number of frames and then reads locals that the callbacks filled by reference. Those locals must
 * outlive the frames being run, while the fixture kills tweens before and after each test because
 * TweenRunner's list is static. A tween made between frames takes its first step in the next
 * frame, so frame counts follow from seconds times 30.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/tween/TweenFixture.h"

namespace eng::test {
namespace {

// endFrame is (delay + duration) * 30. The case 0.25 + 0.35 is the telling one: the delay ends
// halfway through step 8, and the spare half step must count towards the duration. That leaves 10
// full steps and an end in frame 18; dropping the remainder would give 19.
struct TimingCase {
    float delay, duration;
    long endFrame;  // at 30 frames a second, tween made before frame 1
};

class TweenTiming : public TweenTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(TweenTiming, EndsOnTheFrameItsTimeRunsOut) {
    auto c = GetParam();
    float value = 0;
    long completedOn = -1;
    Tween::To<float>([&] { return value; }, [&](float v) { value = v; }, 10.f, c.duration)
        .SetDelay(c.delay)
        .OnComplete([&] { completedOn = Frame(); });
    // Stops one frame short, so the next two checks catch a tween that ends early and the frame
    // after them catches one that ends late.
    Frames(static_cast<int>(c.endFrame) - 1);
    EXPECT_LT(value, 10.f);
    EXPECT_EQ(completedOn, -1);
    Frames(1);
    // Compared exactly: the last step must land on the end value itself, not on an interpolation
    // close to it.
    EXPECT_EQ(value, 10.f);
    EXPECT_EQ(completedOn, c.endFrame);
}

INSTANTIATE_TEST_SUITE_P(FixedStep, TweenTiming,
                         ::testing::Values(TimingCase{0, 0.5f, 15}, TimingCase{0, 1.f, 30},
                                           TimingCase{0.2f, 0.3f, 15}, TimingCase{0.25f, 0.35f, 18},
                                           TimingCase{0, 0.1f, 3}));

// A component that starts a tween in its Update, to see when a tween made mid-frame takes its steps.
struct StartsTweenOnUpdate : Component {
    ENG_COMPONENT(StartsTweenOnUpdate)
    std::vector<long>* completions = nullptr;
    bool started = false;
    void Update() override {
        // Without this guard every Update would start another tween and the list would hold more
        // than one end frame.
        if (started) return;
        started = true;
        // The callback takes a copy of the pointer and so does not capture this; it depends on the
        // vector alone and not on the component.
        auto* out = completions;
        Tween::Value(0, 1, 0.5f, [](float) {}).OnComplete([out] { out->push_back(Time::frameCount()); });
    }
};

// The 30 frames reach frame 34, well past the expected end, so a late or repeated completion would
// show in the list. A tween that also stepped in frame 5 would end in frame 19.
TEST_F(TweenTest, TweenMadeDuringAFrameStepsFromTheNextFrame) {
    std::vector<long> completions;
    Frames(4);
    GameObject::Create("Starter").AddComponent<StartsTweenOnUpdate>().completions = &completions;
    Frames(30);
    // Its Update runs in frame 5; 15 steps of 1/30 s then end it in frame 20.
    EXPECT_EQ(completions, std::vector<long>{20});
}

TEST_F(TweenTest, UnscaledTweenStepsByRealTimeWhichFollowsTheFixedStep) {
    Frames(10);
    long completedOn = -1;
    // Made after frame 10, so its 15 steps are frames 11 to 25. The clock it follows must advance
    // by the fixed step too, or the end frame would depend on how fast the test machine runs.
    Tween::Value(0, 1, 0.5f, [](float) {}).SetUnscaledTime().OnComplete([&] { completedOn = Frame(); });
    Frames(20);
    EXPECT_EQ(completedOn, 25);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    float value = 0;
    std::vector<float> seen;
    // The setter stores the value as well as recording it, so the getter would return the tween's
    // own writes if it were read again later.
    Tween::To<float>([&] { return value; }, [&](float v) { seen.push_back(value = v); }, 1.f, 0.1f)
        .SetDelay(0.1f);
    // The delay is three steps long, so after two frames nothing has been read or written yet.
    Frames(2);
    value = 0.7f;  // changed while the tween still waits
    Frames(4);
    // The step that ends the delay shows the start; three more cover the 0.1 s.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_FLOAT_EQ(seen[0], 0.7f);
    // From 0.7 to 1 in three steps is 0.1 a step: 0.7, 0.8, 0.9, 1. Had the start been read when
    // the tween was made, the first value would be 0.
    EXPECT_FLOAT_EQ(seen[1], 0.8f);
    EXPECT_EQ(seen[3], 1.f);
}

TEST_F(TweenTest, ValueTweenGivesEveryStepAndExactlyTheEndValueLast) {
    std::vector<float> seen;
    int updates = 0;
    Tween::Value(1, 0, 0.2f, [&](float v) { seen.push_back(v); }).SetEase(Ease::OutQuad).OnUpdate([&] {
        ++updates;
    });
    // 0.2 s is six steps; the four extra frames show that neither callback runs after the end.
    Frames(10);
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(updates, 6);
    // A strict fall on every step suits this ease, which does not overshoot; an ease that swings
    // past its ends would fail here.
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_LT(seen[i], seen[i - 1]);
    // The ease is applied to the fraction of time passed, 1/6 after one step, and the result runs
    // from 1 down to 0.
    EXPECT_FLOAT_EQ(seen[0], 1 - EvaluateEase(Ease::OutQuad, 1 / 6.f));
    EXPECT_EQ(seen.back(), 0.f);
}

TEST_F(TweenTest, VectorAndColourTweensInterpolateEachComponent) {
    Vec2 v2{0, 10};
    Color c{0, 0, 0, 1};
    Tween::To<Vec2>([&] { return v2; }, [&](Vec2 v) { v2 = v; }, Vec2{10, 0}, 1.f);
    Tween::To<Color>([&] { return c; }, [&](Color v) { c = v; }, Color{1, 0.5f, 0, 0}, 1.f);
    // 15 of 30 steps is the midpoint. The components have different ranges, some of them falling,
    // so green must read 0.25 while red and alpha read 0.5.
    Frames(15);
    EXPECT_NEAR(v2.x, 5, 1e-4);
    EXPECT_NEAR(v2.y, 5, 1e-4);
    EXPECT_NEAR(c.r, 0.5f, 1e-5);
    EXPECT_NEAR(c.g, 0.25f, 1e-5);
    EXPECT_NEAR(c.a, 0.5f, 1e-5);
    Frames(15);
    EXPECT_EQ(v2, (Vec2{10, 0}));
    EXPECT_EQ(c, (Color{1, 0.5f, 0, 0}));
}

TEST_F(TweenTest, TransformHelpersMoveScaleAndPlaceInTheWorld) {
    auto& parent = GameObject::Create("Parent");
    parent.transform().localPosition = {10, 0, 0};
    parent.transform().localScale = {2, 2, 1};
    auto& child = GameObject::Create("Child", &parent);
    // A single number scales all three axes, hence (3, 3, 3) below, and it is a local scale, so
    // the parent's factor of 2 does not enter.
    Tween::LocalScale(child.transform(), 3.f, 0.5f);
    // The target is a world position. Under a parent at x = 10 with scale 2 it becomes local x =
    // (0 - 10) / 2 = -5.
    Tween::Move(child.transform(), Vec3{0, 4, 0}, 0.5f);
    Frames(15);
    EXPECT_EQ(child.transform().localScale, (Vec3{3, 3, 3}));
    EXPECT_NEAR(child.transform().position().x, 0, 1e-4);
    EXPECT_NEAR(child.transform().position().y, 4, 1e-4);
    EXPECT_NEAR(child.transform().localPosition.x, -5, 1e-4);  // under the parent's offset and scale
    Tween::LocalMove(child.transform(), Vec3{1, 1, 0}, 0.1f);
    Frames(3);
    EXPECT_EQ(child.transform().localPosition, (Vec3{1, 1, 0}));
}

// At 0.7 s a Restart loop is at 4, a Yoyo loop runs backwards and is at 10 - 4 = 6, and an
// Incremental loop adds the finished 10 to reach 14. Two Yoyo loops end where they began; three
// Incremental loops end at 30.
struct LoopCase {
    LoopType type;
    int loops;
    float atSevenTenths;  // 0 -> 10 linear over 0.5 s, seen 0.7 s in: 0.4 into the second loop
    float atEnd;
};

class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, EachLoopTypeRepeatsItsOwnWay) {
    auto c = GetParam();
    float value = 0;
    int completions = 0;
    Tween::To<float>([&] { return value; }, [&](float v) { value = v; }, 10.f, 0.5f)
        .SetLoops(c.loops, c.type)
        .OnComplete([&] { ++completions; });
    Frames(21);
    EXPECT_NEAR(value, c.atSevenTenths, 1e-4);
    // Brings the total to one frame before the end: 21 + 23 = 44 of 45 for three loops, 21 + 8 =
    // 29 of 30 for two. It needs at least two loops, as one would make the count negative.
    Frames(15 * c.loops - 22);
    EXPECT_EQ(completions, 0);
    Frames(1);
    EXPECT_EQ(value, c.atEnd);
    // OnComplete comes once for the whole tween and not once per loop.
    EXPECT_EQ(completions, 1);
}

INSTANTIATE_TEST_SUITE_P(Types, TweenLoops,
                         ::testing::Values(LoopCase{LoopType::Restart, 3, 4, 10},
                                           LoopCase{LoopType::Yoyo, 2, 6, 0},
                                           LoopCase{LoopType::Incremental, 3, 14, 30}));

TEST_F(TweenTest, RestartLoopJumpsBackToTheStartAtEachLoop) {
    std::vector<float> seen;
    Tween::Value(0, 1, 0.1f, [&](float v) { seen.push_back(v); }).SetLoops(2);
    Frames(10);
    // Three steps per loop; the step that ends the first loop shows its end, the next begins again.
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_FLOAT_EQ(seen[1], 2 / 3.f);
    EXPECT_EQ(seen[2], 1.f);
    // The new loop starts with a full step, so the start value 0 is not shown between the loops.
    EXPECT_FLOAT_EQ(seen[3], 1 / 3.f);
    EXPECT_EQ(seen[5], 1.f);
}

TEST_F(TweenTest, KillEmptiesTheHandleAndCompletesOnlyWhenAsked) {
    float a = 0, b = 0;
    bool aDone = false, bDone = false;
    Tween ta = Tween::Value(0, 1, 1, [&](float v) { a = v; }).OnComplete([&] { aDone = true; });
    Tween tb = Tween::Value(0, 1, 1, [&](float v) { b = v; }).SetLoops(-1).OnComplete([&] { bDone = true; });
    // A copied handle refers to the same tween, so killing through ta must empty this one too.
    Tween copy = ta;
    Frames(3);
    ta.Kill();
    // Kill(true) writes the end value and calls OnComplete even for a tween that loops without end
    // and would not complete by itself.
    tb.Kill(true);
    EXPECT_FALSE(copy.IsActive());
    EXPECT_FALSE(tb);
    EXPECT_FALSE(aDone);
    EXPECT_TRUE(bDone);
    EXPECT_EQ(b, 1.f);
    float before = a;
    Frames(5);
    EXPECT_EQ(a, before);
    // Calls on an empty handle do nothing.
    copy.SetDelay(1).SetEase(Ease::InBack).Kill(true);
    EXPECT_EQ(a, before);
    EXPECT_EQ(TweenRunner::ActiveCount(), 0);
}

TEST_F(TweenTest, HandleReadsEmptyOnceTheTweenHasEnded) {
    Tween t = Tween::Value(0, 1, 0.1f, [](float) {});
    EXPECT_TRUE(t);
    EXPECT_FLOAT_EQ(t.Duration(), 0.1f);
    Frames(3);
    EXPECT_FALSE(t);
}

TEST_F(TweenTest, LinkedTweenStopsWithoutCompletingInTheFrameItsObjectIsDestroyed) {
    auto& owner = GameObject::Create("Owner");
    int steps = 0;
    bool completed = false;
    Tween t =
        Tween::Value(0, 1, 1, [&](float) { ++steps; }).SetLink(owner).OnComplete([&] { completed = true; });
    // Three steps, then the destroy: frame 4 must not add a fourth, so the link takes effect
    // before the tween steps in that frame.
    Frames(3);
    Destroy(owner);
    Frames(1);
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(t);
    // Runs past the 30 steps the tween would have needed, so one that was only paused or hidden
    // would complete here.
    Frames(40);
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, TransformTweenOfADestroyedChildNeverTouchesIt) {
    auto& parent = GameObject::Create("Parent");
    auto& child = GameObject::Create("Child", &parent);
    // No SetLink call here: a tween made from a transform has to stop with that transform's object
    // by itself.
    Tween t = Tween::LocalScale(child.transform(), 5.f, 1);
    Frames(2);
    Destroy(parent);  // the child goes with it; the tween must not write into freed memory (ASan)
    Frames(40);
    EXPECT_FALSE(t);
}

TEST_F(TweenTest, CallbackMayStartANewTweenAndKillItself) {
    std::vector<long> ends;
    // Declared before it is assigned because the callback captures it by reference and uses it
    // only once the tween ends.
    Tween first;
    first = Tween::Value(0, 1, 0.1f, [](float) {}).OnComplete([&] {
        ends.push_back(Frame());
        first.Kill(true);  // already ending: nothing more happens
        Tween::Value(0, 1, 0.1f, [](float) {}).OnComplete([&] { ends.push_back(Frame()); });
    });
    Frames(10);
    // The second tween is made during frame 3 and steps in frames 4 to 6. A second entry for the
    // first tween would mean that Kill(true) had completed it again.
    EXPECT_EQ(ends, (std::vector<long>{3, 6}));
}

TEST_F(TweenTest, UpdateCallbackMayKillItsOwnTween) {
    auto counter = std::make_shared<int>(0);
    Tween t;
    t = Tween::Value(0, 1, 1, [counter](float) { ++*counter; }).OnUpdate([&t, counter] {
        t.Kill();
        ++*counter;  // its captures must still be there after the kill (ASan)
    });
    Frames(3);
    // One step only: the setter counts 1, OnUpdate kills the tween and counts 2, and frames 2 and
    // 3 add nothing.
    EXPECT_EQ(*counter, 2);
    EXPECT_FALSE(t);
    EXPECT_EQ(counter.use_count(), 1);  // the dead tween let go of its callables
}

TEST_F(TweenTest, TweensLeftByAnEarlierEngineNeverRunInTheNextOne) {
    auto alive = std::make_shared<int>(0);
    std::weak_ptr<int> watch = alive;
    Tween::Value(0, 1, 10, [alive](float) { ++*alive; });
    // The tween's callable now holds the last reference, so watch expires exactly when that
    // callable is destroyed.
    alive.reset();
    Frames(5);
    // A new engine restarts the clock, as the next test's would.
    engine.reset();
    // The old engine is already gone at this point; assigning without the reset would build the
    // new one while the old still lived.
    engine = std::make_unique<Engine>();
    UseScenes({{"Test", nullptr}});
    bool ran = false;
    Tween::Value(0, 1, 0.1f, [&](float) { ran = true; });
    EXPECT_TRUE(watch.expired());  // the old tween and its captures are gone
    Frames(1);
    EXPECT_TRUE(ran);
    EXPECT_EQ(TweenRunner::ActiveCount(), 1);
}

}  // namespace
}  // namespace eng::test
