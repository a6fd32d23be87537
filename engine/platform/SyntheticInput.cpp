/*
 * Builds SDL finger and key events by hand and queues them with SDL, so the normal event pump
 * picks them up later. Both entry points go through one push helper that logs a refusal and
 * returns false.
 */
#include "engine/platform/SyntheticInput.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace eng {
namespace {

bool Push(SDL_Event& e) {
    // SDL answers 0 when an event filter drops the event and a negative number on an error; both
    // count as failure here.
    if (SDL_PushEvent(&e) == 1) return true;
    Log::Error(std::string("Could not queue an input event: ") + SDL_GetError());
    return false;
}

}  // namespace

bool SyntheticInput::PushFinger(int finger, PointerPhase phase, Vec2 normalized, Vec2 normalizedDelta) {
    SDL_Event e{};
    switch (phase) {
        case PointerPhase::Down:
            e.type = SDL_FINGERDOWN;
            break;
        case PointerPhase::Move:
            e.type = SDL_FINGERMOTION;
            break;
        case PointerPhase::Up:
        case PointerPhase::Cancel:
            e.type = SDL_FINGERUP;
            break;
    }
    e.tfinger.timestamp = SDL_GetTicks();
    e.tfinger.touchId = kTouchDevice;
    e.tfinger.fingerId = finger;
    e.tfinger.x = normalized.x;
    e.tfinger.y = normalized.y;
    e.tfinger.dx = normalizedDelta.x;
    e.tfinger.dy = normalizedDelta.y;
    e.tfinger.pressure = phase == PointerPhase::Down || phase == PointerPhase::Move ? 1.f : 0.f;
    return Push(e);
}

bool SyntheticInput::PushKeyPress(Key key) {
    SDL_Keysym sym{};
    switch (key) {
        case Key::Escape:
            sym.scancode = SDL_SCANCODE_ESCAPE;
            sym.sym = SDLK_ESCAPE;
            break;
        case Key::C:
            sym.scancode = SDL_SCANCODE_C;
            sym.sym = SDLK_c;
            break;
        // There is no single SDL key to send for Other, so nothing is queued or logged.
        case Key::Other:
            return false;
    }
    SDL_Event e{};
    e.key.timestamp = SDL_GetTicks();
    e.key.keysym = sym;
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    // SDL copies the event into its queue, so the same struct can be turned into the release. If
    // the press is refused, no lone release follows.
    if (!Push(e)) return false;
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    return Push(e);
}

}  // namespace eng
