/*
 * Maps one SDL event to at most one platform event; an empty result means the event is of no
 * interest or is a duplicate. Mouse positions arrive in window units and finger positions as 0..1,
 * and both leave as screen pixels. Only touch events depend on earlier ones: a finger gets its
 * number when it goes down, keeps it through its motions and gives it back on release.
 */
#include "engine/platform/internal/EventTranslator.h"

#include <set>

namespace eng {
namespace {

int MouseButtonPointer(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_RIGHT:
            return -2;
        case SDL_BUTTON_MIDDLE:
            return -3;
        default:
            return -1;
    }
}

// Either the key code or the scancode is enough, so a key is recognised by the layout's meaning or
// by its physical place. The Back key of phones counts as Escape.
std::optional<Key> KeyOf(const SDL_Keysym& k) {
    if (k.sym == SDLK_ESCAPE || k.sym == SDLK_AC_BACK || k.scancode == SDL_SCANCODE_ESCAPE ||
        k.scancode == SDL_SCANCODE_AC_BACK)
        return Key::Escape;
    if (k.sym == SDLK_c || k.scancode == SDL_SCANCODE_C) return Key::C;
    return std::nullopt;
}

}  // namespace

std::optional<PlatformEvent> EventTranslator::Translate(const SDL_Event& event, ScreenExtent window,
                                                        ScreenExtent output) {
    switch (event.type) {
        case SDL_QUIT:
            return QuitRequest{};
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_TERMINATING:
            return GoingAway{};
        case SDL_WINDOWEVENT:
            // SDL sends this for a change made by the user or by the program. The size reported is
            // the output in pixels, not the window units carried by the event.
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                return ScreenResized{output.width, output.height};
            return std::nullopt;
        // Only releases are translated, so the repeated key-down events of a held key have no
        // effect.
        case SDL_KEYUP:
            if (auto key = KeyOf(event.key.keysym)) return KeyReleased{*key};
            return std::nullopt;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            Vec2 p = WindowToScreen({static_cast<float>(event.button.x), static_cast<float>(event.button.y)},
                                    window, output);
            auto phase = event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up;
            return PointerSample{MouseButtonPointer(event.button.button), phase, p};
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            Vec2 p = WindowToScreen({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)},
                                    window, output);
            // Motion is reported for pointer -1 whichever button is held.
            return PointerSample{-1, PointerPhase::Move, p};
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            float amount = event.wheel.preciseY;
            // A flipped wheel (natural scrolling) reports the opposite sign; negating it gives
            // both settings the same meaning, so a flipped -1 becomes 1.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) amount = -amount;
            Vec2 p = WindowToScreen(
                {static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY)}, window,
                output);
            return ScrollSample{p, amount};
        }
        case SDL_FINGERDOWN:
            return Finger(event.tfinger, PointerPhase::Down, output);
        case SDL_FINGERMOTION:
            return Finger(event.tfinger, PointerPhase::Move, output);
        case SDL_FINGERUP:
            return Finger(event.tfinger, PointerPhase::Up, output);
        default:
            return std::nullopt;
    }
}

std::optional<PlatformEvent> EventTranslator::Finger(const SDL_TouchFingerEvent& e, PointerPhase phase,
                                                     ScreenExtent output) {
    if (e.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
    // Finger ids are only distinct within one touch device, so the device is part of the key.
    auto key = std::make_pair(static_cast<int64_t>(e.touchId), static_cast<int64_t>(e.fingerId));
    auto it = fingers_.find(key);
    if (phase == PointerPhase::Down) {
        // A second down for a finger we think is down means we missed its up: keep its number.
        if (it == fingers_.end()) {
            std::set<int> used;
            for (const auto& [k, n] : fingers_) used.insert(n);
            // Takes the lowest free number: with 0, 1 and 2 down and 1 lifted, the next finger
            // becomes 1.
            int n = 0;
            while (used.count(n)) ++n;
            it = fingers_.emplace(key, n).first;
        }
    } else if (it == fingers_.end()) {
        // Motion or release of a finger that went down before we were listening.
        return std::nullopt;
    }
    PointerSample sample{it->second, phase, NormalizedToScreen({e.x, e.y}, output)};
    // The number is freed only after the sample has copied it, since erasing invalidates the
    // iterator.
    if (phase == PointerPhase::Up) fingers_.erase(it);
    return sample;
}

}  // namespace eng
