// Buttons and toggles driven by pointer input through the event system.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiImage.h"
#include "tests/ui/UiTest.h"

namespace eng::test {
namespace {

using ::testing::ElementsAre;
using Phase = PointerInput::Phase;

// Puts controls on one canvas and drives them with queued pointer input, which the event system
// handles in the next frame. A control made at (100, 100) covers 100 to 200 on both axes, so a tap
// at (150, 150) hits its middle.
class ControlsTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = &MakeCanvas("Canvas");
    }
    // A control's image at (x, y) (bottom-left corner), 100x100.
    template <class C>
    C& MakeControl(const std::string& name, float x, float y) {
        // With both anchors and the pivot at zero, the position is measured from the canvas corner
        // to the control's own corner.
        UiImage& image = MakeGraphic<UiImage>(*canvas, name, {{0, 0}, {0, 0}, {0, 0}, {x, y}, {100, 100}});
        // The image is on the object before the control is added, and the tint tests read
        // targetGraphic without ever setting it.
        return image.gameObject().AddComponent<C>();
    }
    // Press and release fall in separate frames, so a control passes through its pressed state
    // before the click.
    void Tap(Vec2 at, int id = 0) {
        EventSystem::QueuePointer({id, Phase::Down, at});
        Frames(1);
        EventSystem::QueuePointer({id, Phase::Up, at});
        Frames(1);
    }
    GameObject* canvas = nullptr;
};

TEST_F(ControlsTest, ButtonClicksOnlyWhenInteractable) {
    Button& button = MakeControl<Button>("Button", 100, 100);
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
    Tap({150, 150}, -2);  // the right mouse button
    EXPECT_EQ(clicks, 1);
    button.interactable = false;
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
    // Restored first, so that only the canvas group can block the last tap: a group on a parent
    // overrides a control that is itself interactable.
    button.interactable = true;
    canvas->AddComponent<CanvasGroup>().interactable = false;
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, ButtonTintsItsGraphicByState) {
    Button& button = MakeControl<Button>("Button", 100, 100);
    // With no fade the tint reaches its new colour within the one frame that each check allows.
    button.colors.fadeDuration = 0;
    Graphic& g = *button.targetGraphic;
    Frames(1);
    EXPECT_EQ(g.tint(), button.colors.normalColor);
    EventSystem::QueuePointer({0, Phase::Down, {150, 150}});
    Frames(1);
    EXPECT_EQ(g.tint(), button.colors.pressedColor);
    EventSystem::QueuePointer({0, Phase::Up, {150, 150}});
    Frames(1);
    EXPECT_EQ(g.tint(), button.colors.normalColor);  // the finger left with its release
    button.interactable = false;
    Frames(1);
    EXPECT_EQ(g.tint(), button.colors.disabledColor);
    EXPECT_EQ(g.color, Color::White());  // the authored colour is left alone
}

// The pointer stays down throughout. After 4 frames (0.13 s) the tint must lie strictly between
// its ends, and after 10 (0.33 s) the fade is over and the colour must be exactly black.
TEST_F(ControlsTest, TintFadesOverGameTime) {
    Button& button = MakeControl<Button>("Button", 100, 100);
    button.colors.fadeDuration = 0.2f;
    button.colors.pressedColor = Color::Black();
    Frames(1);
    EventSystem::QueuePointer({0, Phase::Down, {150, 150}});
    Frames(4);  // 4/30 s into a fade of 0.2 s
    float r = button.targetGraphic->tint().r;
    EXPECT_GT(r, 0.f);
    EXPECT_LT(r, 1.f);
    Frames(6);
    EXPECT_EQ(button.targetGraphic->tint(), Color::Black());
}

TEST_F(ControlsTest, ToggleFlipsAndNotifies) {
    Toggle& toggle = MakeControl<Toggle>("Toggle", 100, 100);
    UiImage& check = MakeGraphic<UiImage>(toggle.gameObject(), "Check");
    // The toggle shows its state through the tint alpha of this graphic: 0 when off, 1 when on.
    // The object itself stays in place.
    toggle.graphic = &check;
    std::vector<bool> seen;
    toggle.onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    Frames(1);
    EXPECT_EQ(check.tint().a, 0.f);
    Tap({150, 150});
    EXPECT_TRUE(toggle.isOn());
    EXPECT_EQ(check.tint().a, 1.f);
    Tap({150, 150});
    EXPECT_THAT(seen, ElementsAre(true, false));

    // Changes the state and the check mark at once, with no frame in between, but leaves the
    // listeners alone; the list still has two entries below.
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle.isOn());
    EXPECT_EQ(check.tint().a, 1.f);
    toggle.SetIsOn(true);  // no change, no call
    EXPECT_EQ(seen.size(), 2u);
    // Blocks pointer input only after the toggle is on, so a tap that got through would turn it
    // off and add a third entry.
    toggle.interactable = false;
    Tap({150, 150});
    EXPECT_TRUE(toggle.isOn());
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(ControlsTest, ToggleGroupKeepsOneOn) {
    ToggleGroup& group = canvas->AddComponent<ToggleGroup>();
    Toggle& a = MakeControl<Toggle>("A", 100, 100);
    Toggle& b = MakeControl<Toggle>("B", 300, 100);
    // Switched on before it joins the group and before the listeners are added, so the setup
    // leaves nothing in seen.
    a.SetIsOnWithoutNotify(true);
    a.SetGroup(&group);
    b.SetGroup(&group);
    std::vector<std::string> seen;
    a.onValueChanged.AddListener([&](bool on) { seen.push_back(std::string("A") + (on ? "+" : "-")); });
    b.onValueChanged.AddListener([&](bool on) { seen.push_back(std::string("B") + (on ? "+" : "-")); });
    Frames(1);
    Tap({350, 150});
    EXPECT_FALSE(a.isOn());
    EXPECT_TRUE(b.isOn());
    // The order matters: the old toggle is switched off and reports it before the new one reports
    // that it is on, so a listener does not hear of two being on.
    EXPECT_THAT(seen, ElementsAre("A-", "B+"));
    Tap({350, 150});  // the one that is on stays on
    EXPECT_TRUE(b.isOn());
    // Until now the group refused to let its last toggle go off. With this flag the same tap turns
    // B off and leaves none on.
    group.allowSwitchOff = true;
    Tap({350, 150});
    EXPECT_FALSE(group.AnyTogglesOn());
}

// The first listener removes itself while the event is still calling its list. The second must be
// called in that same click, giving 2 after two taps, so the removal may not shift the list under
// the loop.
TEST_F(ControlsTest, ListenersMayRemoveThemselves) {
    Button& button = MakeControl<Button>("Button", 100, 100);
    int first = 0, second = 0;
    // Captured by reference because the value is known only after AddListener returns; the
    // callback reads it later, during the click.
    int handle = 0;
    handle = button.onClick.AddListener([&] {
        ++first;
        button.onClick.RemoveListener(handle);
    });
    button.onClick.AddListener([&] { ++second; });
    Tap({150, 150});
    Tap({150, 150});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

}  // namespace
}  // namespace eng::test
