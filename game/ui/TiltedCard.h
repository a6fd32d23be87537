#pragma once
// A photo card turned a little, drawn once into one upright picture: its soft shadow, a white rounded
// frame and the photo inside it. Turned pictures are the software renderer's slowest draw (a card's
// three of them cost several milliseconds every frame); an upright one is a plain copy.
#include <cstdint>
#include <functional>

#include "engine/gfx/Image.h"
#include "game/ui/Shapes.h"

namespace ui_kit {

// Sizes in pixels of the picture the card is drawn into (one pixel a canvas unit at the reference
// resolution).
struct TiltedCardLook {
    float degrees = 0;  // counter-clockwise on the screen
    float frame = 400, radius = 24;
    float photo = 372;
    // The shadow: a rounded square `blur` larger than the frame on every side, fading out over `blur`,
    // dropped below the card.
    float shadowRadius = 22, shadowBlur = 24, shadowDrop = 12, shadowAlpha = 0.35f;
};

// The card, centred in a square picture large enough for it turned; `photo` gives the picture (called
// when the card is first drawn; an empty one leaves the frame white).
Drawing TiltedCard(std::function<eng::Image()> photo, const TiltedCardLook& look);

// What a card of this look is drawn by, for keeping it between runs (KeptDrawing) together with what its
// photo is drawn from. Raise kTiltedCardDrawing whenever TiltedCard draws differently: kept cards drawn
// the old way are then drawn again.
constexpr uint64_t kTiltedCardDrawing = 1;
uint64_t TiltedCardKey(const TiltedCardLook& look);

}  // namespace ui_kit
