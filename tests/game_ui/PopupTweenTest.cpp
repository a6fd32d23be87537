/*
 * Checks how a popup's elements come and go in stages. On opening each one waits for its delay,
 * scales if asked to, and then fades in; on closing the waits are counted back from the longest
 * TweenTime + Delay, and the popup is destroyed when that time is up. The tests step in frames of
 * 1/30 s and read scale and alpha at chosen moments. Random spread is written back into the
 * element list, so the closing is timed by the same values as the opening.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiImage.h"
#include "game/ui/PopupTween.h"
#include "tests/support/EngineTest.h"

namespace {

// A popup with three staged elements:
//   grow:  scale x and y and fade, TweenTime 0.3, Delay 0.1 (fades 0.4 .. 0.7)
//   fade:  fade only, authored alpha 0.5, TweenTime 0.2, Delay 0
//   wide:  scale x only and fade, authored scale (1, 0.7, 1), TweenTime 0.2, Delay 0.2
// The opening of all ends at 0.7; M (largest TweenTime + Delay) is 0.4.
class PopupTweenTest : public eng::test::EngineTest {
  protected:
    // The scale and alpha given here are the authored values that the opening has to arrive at, so
    // they are set before the popup is activated.
    eng::GameObject& Element(eng::GameObject& popup, const char* name, float alpha, eng::Vec3 scale) {
        eng::GameObject& o = eng::GameObject::Create(name, &popup);
        o.transform().localScale = scale;
        o.AddComponent<eng::UiImage>().color = {1, 1, 1, alpha};
        return o;
    }
    // The popup stays inactive until its list and settings are filled in, because activating it
    // starts the opening: the elements are at their starting values as soon as this returns.
    PopupTween& MakePopup(bool randomize = false) {
        eng::GameObject& popup = eng::GameObject::Create("Popup");
        popup.SetActive(false);
        grow = &Element(popup, "grow", 1, {1, 1, 1});
        fade = &Element(popup, "fade", 0.5f, {1, 1, 1});
        wide = &Element(popup, "wide", 1, {1, 0.7f, 1});
        auto& tween = popup.AddComponent<PopupTween>();
        // Each row gives the object, TweenTime, Delay, then whether to scale x, scale y and fade.
        tween.TweenElements = {{grow, 0.3f, 0.1f, true, true, true},
                               {fade, 0.2f, 0.0f, false, false, true},
                               {wide, 0.2f, 0.2f, true, false, true}};
        tween.randomizeTime = tween.randomizeDelay = randomize;
        // The spreads are set even when randomising is off, so the plain tests also show that they
        // are ignored then.
        tween.timeDelta = tween.delayDelta = 0.05f;
        popup.SetActive(true);
        return tween;
    }
    static float Alpha(eng::GameObject* o) { return o->GetComponent<eng::UiImage>()->color.a; }
    // Frames of 1/30 s until t seconds have passed (t a multiple of the step).
    void Until(float& now, float t) {
        // Rounded rather than cut off: from 0.2 to 0.3667 is about 5 frames, and a result just
        // under 5 would otherwise lose one.
        Frames(static_cast<int>(std::lround((t - now) * 30)));
        now = t;
    }

    // These belong to the popup made last; a second MakePopup points them at its own elements.
    eng::GameObject *grow = nullptr, *fade = nullptr, *wide = nullptr;
};

TEST_F(PopupTweenTest, OpeningStagesScaleThenFadeFromTheAuthoredValues) {
    MakePopup();
    // At creation, before any frame.
    EXPECT_EQ(grow->transform().localScale, (eng::Vec3{0, 0, 1}));
    // Only x is tweened here, so y keeps its authored 0.7 from the first moment.
    EXPECT_EQ(wide->transform().localScale, (eng::Vec3{0, 0.7f, 1}));
    EXPECT_EQ(Alpha(grow), 0);
    EXPECT_EQ(Alpha(fade), 0);
    float now = 0;
    Until(now, 0.1f);
    // With no scaling and no delay the fade starts at once: 0.1 of 0.2 s is half way, and half of
    // 0.5 is 0.25.
    EXPECT_NEAR(Alpha(fade), 0.25f, 1e-4);
    EXPECT_EQ(grow->transform().localScale, (eng::Vec3{0, 0, 1}));  // still waiting
    Until(now, 0.2f);
    EXPECT_FLOAT_EQ(Alpha(fade), 0.5f);  // up to its authored alpha, not to 1
    Until(now, 0.3667f);
    // One frame before the growth ends at 0.1 + 0.3 = 0.4, so the scale must not have arrived. The
    // curve in between is left open.
    EXPECT_NE(grow->transform().localScale.x, 1.f);
    EXPECT_EQ(Alpha(grow), 0);  // invisible while it grows
    Until(now, 0.4f);
    EXPECT_EQ(grow->transform().localScale, (eng::Vec3{1, 1, 1}));
    EXPECT_EQ(wide->transform().localScale, (eng::Vec3{1, 0.7f, 1}));
    EXPECT_EQ(Alpha(wide), 0);
    Until(now, 0.5f);
    // Both fades began at 0.4: grow is 0.1 into 0.3, a third, and wide is 0.1 into 0.2, a half.
    EXPECT_NEAR(Alpha(grow), 1.f / 3.f, 1e-4);
    EXPECT_NEAR(Alpha(wide), 0.5f, 1e-4);
    Until(now, 0.7f);
    EXPECT_FLOAT_EQ(Alpha(grow), 1);
    EXPECT_FLOAT_EQ(Alpha(wide), 1);
    EXPECT_FLOAT_EQ(wide->transform().localScale.y, 0.7f);
}

TEST_F(PopupTweenTest, ClosingMirrorsTheOpeningAndDestroysThePopupAtM) {
    PopupTween& tween = MakePopup();
    eng::Ref<eng::GameObject> popup(&tween.gameObject());
    float now = 0;
    Until(now, 1.0f);
    tween.CloseAll();
    // The largest of 0.3 + 0.1, 0.2 + 0 and 0.2 + 0.2.
    EXPECT_FLOAT_EQ(tween.ClosingTime(), 0.4f);
    // grow: no wait, shrinks until M - Delay = 0.3; fade: waits 0.2; wide: narrows until 0.2.
    Until(now, 1.2f);
    EXPECT_EQ(wide->transform().localScale, (eng::Vec3{0, 0.7f, 1}));
    EXPECT_FLOAT_EQ(Alpha(fade), 0.5f);
    Until(now, 1.3f);
    EXPECT_EQ(grow->transform().localScale, (eng::Vec3{0, 0, 1}));
    // Both of these fade from 0.2 to 0.4 after the closing began, so at 0.3 each shows half its
    // authored alpha.
    EXPECT_NEAR(Alpha(fade), 0.25f, 1e-4);
    EXPECT_NEAR(Alpha(wide), 0.5f, 1e-4);
    Until(now, 1.3667f);
    // The last frame before M, which pins the destruction to one exact frame.
    EXPECT_TRUE(popup);
    // Destroyed at M although grow's fade would run until 0.6.
    Until(now, 1.4f);
    EXPECT_FALSE(popup);
}

TEST_F(PopupTweenTest, WithoutRandomisationEveryCreationTimesAlike) {
    PopupTween& first = MakePopup();
    std::vector<TweenElement> a = first.TweenElements;
    PopupTween& second = MakePopup();
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(second.TweenElements[i].TweenTime, a[i].TweenTime);
        EXPECT_EQ(second.TweenElements[i].Delay, a[i].Delay);
    }
    // Equal lists alone would also pass if both popups had been changed alike, so one value is
    // held against the authored one.
    EXPECT_FLOAT_EQ(a[0].TweenTime, 0.3f);
}

TEST_F(PopupTweenTest, RandomisedValuesAreStoredAndTimeTheClosing) {
    // A fixed seed repeats the same draws, so the check that something varied cannot fail by
    // chance.
    eng::Random::Seed(7);
    PopupTween& tween = MakePopup(true);
    eng::Ref<eng::GameObject> popup(&tween.gameObject());
    const float authoredTime[] = {0.3f, 0.2f, 0.2f}, authoredDelay[] = {0.1f, 0.0f, 0.2f};
    bool varied = false;
    for (size_t i = 0; i < 3; ++i) {
        const TweenElement& e = tween.TweenElements[i];
        EXPECT_LE(std::abs(e.TweenTime - authoredTime[i]), 0.05f + 1e-6);
        EXPECT_LE(std::abs(e.Delay - authoredDelay[i]), 0.05f + 1e-6);
        varied |= e.TweenTime != authoredTime[i] || e.Delay != authoredDelay[i];
    }
    EXPECT_TRUE(varied);
    // Long enough for any draw: grow needs at most 0.15 + 0.35 + 0.35 = 0.85 s to open.
    Seconds(1.5f);
    const float m = tween.ClosingTime();
    tween.CloseAll();
    const TweenElement grown = tween.TweenElements[0];
    const float step = 1.f / 30.f;
    // The first frame at or after a time, counted from the closing.
    auto frameAt = [&](float t) { return static_cast<int>(std::ceil(t / step - 1e-4f)); };
    // With the authored values this would be frame 9 for 0.3 s and frame 12 for 0.4 s. The small
    // amount taken off before rounding up keeps float noise from moving an exact multiple to the
    // next frame.
    int growEnd = frameAt(m - grown.Delay), destroyed = frameAt(m);
    for (int f = 1; f <= destroyed; ++f) {
        Frames(1);
        // Looking at the frame before and the frame itself shows that the shrinking ends neither
        // early nor late.
        if (f == growEnd - 1) {
            EXPECT_NE(grow->transform().localScale.x, 0.f);
        }
        if (f == growEnd) {
            EXPECT_EQ(grow->transform().localScale, (eng::Vec3{0, 0, 1}));
        }
        if (f == destroyed - 1) {
            EXPECT_TRUE(popup);
        }
    }
    EXPECT_FALSE(popup);
}

TEST_F(PopupTweenTest, ElementWithoutImageIsLeftAloneAndNoElementsCloseAtOnce) {
    eng::GameObject& popup = eng::GameObject::Create("Bare");
    popup.SetActive(false);
    eng::GameObject& plain = eng::GameObject::Create("plain", &popup);
    plain.transform().localScale = {2, 2, 1};
    // A graphic that is not an image is not faded.
    eng::Graphic& graphic = plain.AddComponent<eng::Graphic>();
    graphic.color = {1, 1, 1, 0.8f};
    auto& tween = popup.AddComponent<PopupTween>();
    tween.TweenElements = {{&plain, 0.2f, 0, false, false, true}};
    popup.SetActive(true);
    Seconds(0.5f);
    EXPECT_EQ(plain.transform().localScale, (eng::Vec3{2, 2, 1}));
    eng::Ref<eng::GameObject> bare(&popup);
    tween.CloseAll();
    // One element of 0.2 s with no delay makes M 0.2 s, or 6 frames: after 5 the popup is still
    // there to be read, and the sixth destroys it.
    Frames(5);
    EXPECT_EQ(plain.transform().localScale, (eng::Vec3{2, 2, 1}));
    EXPECT_EQ(graphic.color.a, 0.8f);
    Frames(1);
    EXPECT_FALSE(bare);

    eng::Ref<eng::GameObject> empty(&eng::GameObject::Create("Empty"));
    // With no elements there is nothing to wait for, so a single frame is enough.
    empty->AddComponent<PopupTween>().CloseAll();
    Frames(1);
    EXPECT_FALSE(empty);
}

}  // namespace
