/*
 * Feeds hand-made SDL events to a translator and checks the platform events that come out, without
 * a window or an event queue. Touch positions go in as fractions of the window and mouse positions
 * as window units; both come out as output pixels with y counted upwards. A translator remembers
 * which fingers are down, so each test makes its own and the order of events within a test
 * matters.
 */
#include "engine/platform/internal/EventTranslator.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

constexpr ScreenExtent kWindow{800, 600};
constexpr ScreenExtent kOutput{1600, 1200};  // high-DPI: two pixels per window unit

// SDL reports touches as fractions from 0 to 1 measured from the top left, so x and y here are not
// pixels.
SDL_Event Finger(Uint32 type, SDL_TouchID touch, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The which value is the mouse's device number; SDL_TOUCH_MOUSEID in it marks an event that SDL
// made from a touch.
SDL_Event MouseButton(Uint32 type, Uint32 which, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// This function hides the enum of the same name within the unnamed namespace, so the tests have to
// write eng::Key for the enum.
SDL_Event Key(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scancode;
    return e;
}

// Takes the pointer sample out of a result. A wrong or missing event is recorded as a failure and
// gives a default sample, so the caller's further checks run without reading an empty optional.
PointerSample Pointer(const std::optional<PlatformEvent>& e) {
    EXPECT_TRUE(e && std::holds_alternative<PointerSample>(*e));
    return e && std::holds_alternative<PointerSample>(*e) ? std::get<PointerSample>(*e) : PointerSample{};
}

TEST(EventTranslatorTest, FingersGetSmallNumbersThatAreReusedAfterRelease) {
    EventTranslator t;
    // Device finger ids are arbitrary; the game sees 0, 1, ...
    PointerSample a = Pointer(t.Translate(Finger(SDL_FINGERDOWN, 7, 9001, 0.25f, 0.25f), kWindow, kOutput));
    PointerSample b = Pointer(t.Translate(Finger(SDL_FINGERDOWN, 7, 42, 0.5f, 1.f), kWindow, kOutput));
    EXPECT_EQ(a.id, 0);
    EXPECT_EQ(b.id, 1);
    EXPECT_EQ(a.phase, PointerPhase::Down);
    EXPECT_FLOAT_EQ(a.position.x, 400);
    EXPECT_FLOAT_EQ(a.position.y, 900);  // a quarter from the top of 1200 pixels
    // A touch at 1.0 is on the bottom edge, which is pixel row 0 when y counts upwards.
    EXPECT_FLOAT_EQ(b.position.y, 0);

    PointerSample move = Pointer(t.Translate(Finger(SDL_FINGERMOTION, 7, 42, 0.5f, 0.5f), kWindow, kOutput));
    EXPECT_EQ(move.id, 1);
    EXPECT_EQ(move.phase, PointerPhase::Move);
    EXPECT_EQ(Pointer(t.Translate(Finger(SDL_FINGERUP, 7, 9001, 0.3f, 0.3f), kWindow, kOutput)).phase,
              PointerPhase::Up);
    // The release still carried its finger's number, and only then was the number given up.
    EXPECT_EQ(t.fingersDown(), 1u);
    // Number 0 is free again; the finger still down keeps 1.
    EXPECT_EQ(Pointer(t.Translate(Finger(SDL_FINGERDOWN, 7, 5, 0.1f, 0.1f), kWindow, kOutput)).id, 0);
    EXPECT_EQ(Pointer(t.Translate(Finger(SDL_FINGERUP, 7, 42, 0.1f, 0.1f), kWindow, kOutput)).id, 1);
    // A motion or release of a finger never seen going down is dropped.
    EXPECT_FALSE(t.Translate(Finger(SDL_FINGERUP, 7, 77, 0.1f, 0.1f), kWindow, kOutput));
}

TEST(EventTranslatorTest, OneTapIsSeenOnceWhateverSdlMakesUp) {
    EventTranslator t;
    // Mouse events SDL makes from touches, and touches it makes from the mouse, are dropped.
    EXPECT_FALSE(t.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 10, 10), kWindow, kOutput));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(t.Translate(motion, kWindow, kOutput));
    EXPECT_FALSE(t.Translate(Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.5f), kWindow, kOutput));
    // A dropped touch must not take a number either, or the next real finger would start at 1.
    EXPECT_EQ(t.fingersDown(), 0u);

    // A real mouse is pointer -1 (right button -2) in output pixels, y up.
    PointerSample left = Pointer(t.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 0, 100, 50), kWindow, kOutput));
    // Window units are doubled and y is flipped: x is 100 x 2 = 200 and y is 1200 - 50 x 2 = 1100.
    // In the same way the right button's window y of 600 becomes 0.
    EXPECT_EQ(left.id, -1);
    EXPECT_FLOAT_EQ(left.position.x, 200);
    EXPECT_FLOAT_EQ(left.position.y, 1100);
    PointerSample right =
        Pointer(t.Translate(MouseButton(SDL_MOUSEBUTTONUP, 0, 0, 600, SDL_BUTTON_RIGHT), kWindow, kOutput));
    EXPECT_EQ(right.id, -2);
    EXPECT_EQ(right.phase, PointerPhase::Up);
    EXPECT_FLOAT_EQ(right.position.y, 0);
}

TEST(EventTranslatorTest, KeysCountOnReleaseAndBackIsEscape) {
    struct Case {
        SDL_Event event;
        std::optional<eng::Key> key;
    };
    // A case without a key must produce no event at all: pressing Escape is ignored because only
    // releases count, and X is not a key the translator reports.
    const Case cases[] = {
        {Key(SDL_KEYUP, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE), eng::Key::Escape},
        {Key(SDL_KEYUP, SDLK_AC_BACK, SDL_SCANCODE_AC_BACK), eng::Key::Escape},
        {Key(SDL_KEYUP, SDLK_c, SDL_SCANCODE_C), eng::Key::C},
        {Key(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE), std::nullopt},
        {Key(SDL_KEYUP, SDLK_x, SDL_SCANCODE_X), std::nullopt},
    };
    EventTranslator t;
    for (const Case& c : cases) {
        auto e = t.Translate(c.event, kWindow, kOutput);
        if (!c.key) {
            EXPECT_FALSE(e);
            continue;
        }
        ASSERT_TRUE(e && std::holds_alternative<KeyReleased>(*e));
        EXPECT_EQ(std::get<KeyReleased>(*e).key, *c.key);
    }
}

TEST(EventTranslatorTest, WheelHonoursFlippedDirectionAndSystemEventsPassThrough) {
    EventTranslator t;
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // The fraction has to survive, and the flipped direction turns 1.5 into -1.5. The mouse
    // position is converted like a click: (400, 300) becomes (800, 1200 - 600).
    wheel.wheel.preciseY = 1.5f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    wheel.wheel.mouseX = 400;
    wheel.wheel.mouseY = 300;
    auto e = t.Translate(wheel, kWindow, kOutput);
    ASSERT_TRUE(e && std::holds_alternative<ScrollSample>(*e));
    EXPECT_FLOAT_EQ(std::get<ScrollSample>(*e).amount, -1.5f);
    EXPECT_FLOAT_EQ(std::get<ScrollSample>(*e).position.x, 800);
    EXPECT_FLOAT_EQ(std::get<ScrollSample>(*e).position.y, 600);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    auto q = t.Translate(quit, kWindow, kOutput);
    EXPECT_TRUE(q && std::holds_alternative<QuitRequest>(*q));

    // Moving to the background and being terminated reach the game as the same kind of event.
    for (Uint32 type : {SDL_APP_WILLENTERBACKGROUND, SDL_APP_TERMINATING}) {
        SDL_Event away{};
        away.type = type;
        auto g = t.Translate(away, kWindow, kOutput);
        EXPECT_TRUE(g && std::holds_alternative<GoingAway>(*g));
    }

    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    auto r = t.Translate(resize, kWindow, kOutput);
    ASSERT_TRUE(r && std::holds_alternative<ScreenResized>(*r));
    // The event itself is given no size here; the width comes from the output extent passed to
    // Translate, in pixels and not in the 800 window units.
    EXPECT_EQ(std::get<ScreenResized>(*r).width, 1600);
}

}  // namespace
}  // namespace eng
