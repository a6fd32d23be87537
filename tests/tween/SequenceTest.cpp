/*
 * Runs tween sequences frame by frame and compares the order and frame number of what happened
 * with times worked out by hand. Note() makes callbacks that record an event, and Step() makes a
 * tween whose only visible effect is such a record when it completes. Frames() advances 1/30 s at
 * a time, so 0.1 s is 3 frames, and an expected "A@15" means 0.5 s after the start. The tests
 * cover placement, loops, linking, killing and nesting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tween/TweenFixture.h"

namespace eng::test {
namespace {

class SequenceTest : public TweenTest {
  protected:
    // "name@frame" for each event, in the order they happened.
    std::vector<std::string> events;
    std::function<void()> Note(const std::string& name) {
        // The frame is read when the callback runs, not when it is made.
        return [this, name] { events.push_back(name + "@" + std::to_string(Frame())); };
    }
    Tween Step(float duration, const std::string& name) {
        return Tween::Value(0, 1, duration, [](float) {}).OnComplete(Note(name));
    }
};

TEST_F(SequenceTest, ItemsRunAfterWhatWasAppendedBeforeThemAndCallbacksFollowInOrder) {
    Sequence::Create()
        .PrependInterval(0.2f)
        .Append(Step(0.3f, "A"))
        .AppendCallback(Note("afterA"))
        .Append(Step(0.2f, "B"))
        .Join(Step(0.1f, "C"))
        .AppendCallback(Note("afterB"))
        .AppendInterval(0.1f)
        .AppendCallback(Note("last"))
        .OnComplete(Note("done"));
    // The wait takes 6 frames and A takes 9, giving 15. B and C both start there, so C ends at 18
    // and B at 21; the next callback waits for the longer one.
    Frames(40);
    EXPECT_EQ(events, (std::vector<std::string>{"A@15", "afterA@15", "C@18", "B@21", "afterB@21", "last@24",
                                                "done@24"}));
}

TEST_F(SequenceTest, ChainedTweensOfOneValueEachStartWhereThePreviousEnded) {
    auto& marker = GameObject::Create("Marker");
    marker.transform().localScale = {0, 0, 0};
    Sequence::Create()
        .Append(Tween::LocalScale(marker.transform(), 1.f, 0.3f).SetEase(Ease::OutBack))
        .AppendInterval(1.5f)
        .Append(Tween::LocalScale(marker.transform(), 0.f, 0.35f).SetEase(Ease::OutQuad));
    // 0.3 s + 1.5 s is 54 frames, exactly where the shrink is due to begin.
    Frames(54);
    EXPECT_EQ(marker.transform().localScale, Vec3::One());
    Frames(6);
    // 0.2 s into the shrink, which read its start (1) when it began.
    float expected = 1 - EvaluateEase(Ease::OutQuad, 0.2f / 0.35f);
    EXPECT_NEAR(marker.transform().localScale.x, expected, 1e-4);
    // 11 frames into the shrink is about 0.367 s, just past its 0.35 s.
    Frames(5);
    EXPECT_EQ(marker.transform().localScale, (Vec3{0, 0, 0}));
}

TEST_F(SequenceTest, InsertAndInsertCallbackPlaceItemsAtATime) {
    // Inserted times count from the sequence's start, not from the end of "long": 0.1 s + 0.1 s
    // gives frame 6, and 0.3 s gives frame 9.
    Sequence::Create()
        .Append(Step(0.5f, "long"))
        .Insert(0.1f, Step(0.1f, "inserted"))
        .InsertCallback(0.3f, Note("at0.3"));
    Frames(20);
    EXPECT_EQ(events, (std::vector<std::string>{"inserted@6", "at0.3@9", "long@15"}));
}

TEST_F(SequenceTest, LoopsReplayTheTimelineFromItsStart) {
    float value = 0;
    Sequence s = Sequence::Create()
                     .SetDelay(0.1f)
                     .PrependInterval(0.1f)
                     .Append(Tween::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.f, 0.2f))
                     .AppendCallback(Note("loop"))
                     .SetLoops(3)
                     .OnComplete(Note("done"));
    EXPECT_FLOAT_EQ(s.Duration(), 0.1f + 3 * 0.3f);
    // The 0.1 s delay and one 0.3 s loop end at frame 12; each further loop adds 9 frames.
    Frames(12);
    EXPECT_EQ(value, 1.f);
    Frames(1);
    EXPECT_EQ(value, 0.f);  // rewound for the second loop, which first waits again
    Frames(30);
    // The delay comes once, the prepended wait every loop.
    EXPECT_EQ(events, (std::vector<std::string>{"loop@12", "loop@21", "loop@30", "done@30"}));
}

TEST_F(SequenceTest, LinkedSequenceStopsWithItsObjectWithoutRunningWhatIsLeft) {
    auto& popup = GameObject::Create("Popup");
    auto& element = GameObject::Create("Element", &popup);
    Sequence s = Sequence::Create()
                     .Append(Tween::LocalScale(element.transform(), 2.f, 0.2f))
                     .AppendCallback(Note("grown"))
                     .AppendInterval(0.5f)
                     .AppendCallback(Note("late"))
                     .SetLink(popup)
                     .OnComplete(Note("done"));
    // The growth ends at frame 6, so frame 8 falls inside the 0.5 s wait and "late" is still
    // pending.
    Frames(8);
    // The tween scales the child, but the link is to the parent, whose destruction ends the whole
    // sequence.
    Destroy(popup);
    Frames(1);
    EXPECT_FALSE(s);
    Frames(30);
    EXPECT_EQ(events, std::vector<std::string>{"grown@6"});
}

TEST_F(SequenceTest, KillWithCompletePlaysThroughEverythingAtOnce) {
    float value = 0;
    Sequence s = Sequence::Create()
                     .AppendInterval(1)
                     .Append(Tween::To<float>([&] { return value; }, [&](float v) { value = v; }, 5.f, 1))
                     .AppendCallback(Note("cb"))
                     .OnComplete(Note("done"));
    Frames(2);
    // Frame 2 is still inside the first one-second wait, so the tween has not begun; completing
    // must still bring the value to 5 and run both callbacks in order.
    s.Kill(true);
    EXPECT_EQ(value, 5.f);
    EXPECT_EQ(events, (std::vector<std::string>{"cb@2", "done@2"}));
    EXPECT_FALSE(s);
}

TEST_F(SequenceTest, CallbackOnlySequenceRunsOnItsFirstStep) {
    Sequence::Create().PrependInterval(0).AppendCallback(Note("now"));
    // The callback waits for the first frame although nothing precedes it, and the second frame
    // shows that it does not repeat.
    Frames(2);
    EXPECT_EQ(events, std::vector<std::string>{"now@1"});
}

TEST_F(SequenceTest, CallbackThatKillsItsSequenceStopsTheRest) {
    // The handle is declared first so that the callback can capture it by reference; it is
    // assigned before Frames() runs the callback.
    Sequence s;
    s = Sequence::Create()
            .AppendCallback([&] {
                events.push_back("first");
                // A kill without an argument skips the completion callback as well as the
                // remaining items.
                s.Kill();
            })
            .AppendCallback(Note("second"))
            .OnComplete(Note("done"));
    Frames(3);
    EXPECT_EQ(events, std::vector<std::string>{"first"});
}

TEST_F(SequenceTest, TweenThatAlreadyRanOrBelongsElsewhereIsRefused) {
    Tween running = Step(1, "running");
    Frames(1);
    Sequence a = Sequence::Create().Append(running);
    EXPECT_TRUE(log->Contains("cannot be added"));
    Tween fresh = Step(0.1f, "fresh");
    // The first sequence takes the tween, so the second one's attempt is refused and logs the
    // second message.
    Sequence b = Sequence::Create().Append(fresh);
    Sequence c = Sequence::Create().Append(fresh);
    EXPECT_EQ(log->Count("cannot be added"), 2);
    // "fresh" starts after frame 1 and takes 3 frames, so it ends at 4; "running" keeps its own
    // start and ends at 30.
    Frames(40);
    // The refused tween went on by itself; the shared one ran once, in its first sequence.
    EXPECT_EQ(events, (std::vector<std::string>{"fresh@4", "running@30"}));
}

TEST_F(SequenceTest, NestedSequenceRunsAsOneItem) {
    Sequence inner = Sequence::Create().Append(Step(0.1f, "inner")).AppendCallback(Note("innerEnd"));
    // Once appended, the inner sequence waits for "first": its tween ends at frame 6, where it
    // would have ended at 3 by itself.
    Sequence::Create().Append(Step(0.1f, "first")).Append(inner).AppendCallback(Note("outerEnd"));
    Frames(10);
    EXPECT_EQ(events, (std::vector<std::string>{"first@3", "inner@6", "innerEnd@6", "outerEnd@6"}));
}

}  // namespace
}  // namespace eng::test
