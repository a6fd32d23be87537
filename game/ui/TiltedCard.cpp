#include "game/ui/TiltedCard.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui_kit {
namespace {

// Signed distance to a rounded square of half side `half`, centred at the origin.
float RoundedSquare(float x, float y, float half, float r) {
    float qx = std::fabs(x) - (half - r), qy = std::fabs(y) - (half - r);
    float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

// The photo between its pixel centres (bilinear), clamped at the edges; 0..1.
void Sample(const eng::Image& photo, float x, float y, float out[3]) {
    x = std::clamp(x - 0.5f, 0.f, photo.width() - 1.f);
    y = std::clamp(y - 0.5f, 0.f, photo.height() - 1.f);
    const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    const int x1 = std::min(x0 + 1, photo.width() - 1), y1 = std::min(y0 + 1, photo.height() - 1);
    const float fx = x - x0, fy = y - y0;
    const uint8_t *top = photo.Row(y0), *bottom = photo.Row(y1);
    for (int c = 0; c < 3; ++c)
        out[c] = ((top[x0 * 4 + c] * (1 - fx) + top[x1 * 4 + c] * fx) * (1 - fy) +
                  (bottom[x0 * 4 + c] * (1 - fx) + bottom[x1 * 4 + c] * fx) * fy) /
                 255.f;
}

}  // namespace

Drawing TiltedCard(std::function<eng::Image()> photo, const TiltedCardLook& look) {
    // Large enough for the shadow's square turned by the angle, moved by its drop.
    const float shadowHalf = look.frame / 2 + look.shadowBlur;
    const float turn = look.degrees * std::numbers::pi_v<float> / 180;
    const float reach =
        shadowHalf * (std::fabs(std::cos(turn)) + std::fabs(std::sin(turn))) + look.shadowDrop;
    const int side = 2 * static_cast<int>(std::ceil(reach + 1));
    return Drawing(side, side, [photo = std::move(photo), look, side, turn, shadowHalf] {
        const eng::Image source = photo ? photo() : eng::Image();
        // Photo pixels a card pixel spans, each way; four samples a pixel keep its detail without shimmer.
        const float scaleX = source.width() / look.photo, scaleY = source.height() / look.photo;
        const float c = std::cos(turn), s = std::sin(turn), centre = side / 2.f;
        const float frameHalf = look.frame / 2 - 1, photoHalf = look.photo / 2;
        eng::Image img(side, side);
        for (int y = 0; y < side; ++y) {
            uint8_t* row = img.Row(y);
            for (int x = 0; x < side; ++x) {
                // Into the card's own frame (y down): the card turns counter-clockwise on the screen.
                const float dx = x + 0.5f - centre, dy = y + 0.5f - centre;
                const float lx = c * dx - s * dy, ly = s * dx + c * dy;
                // Premultiplied colour, painted back to front.
                float r = 0, g = 0, b = 0, a = 0;
                auto over = [&](float cr, float cg, float cb, float ca) {
                    r = cr * ca + r * (1 - ca);
                    g = cg * ca + g * (1 - ca);
                    b = cb * ca + b * (1 - ca);
                    a = ca + a * (1 - ca);
                };
                const float inPhoto = std::clamp(0.5f - RoundedSquare(lx, ly, photoHalf, 0), 0.f, 1.f);
                // Wholly on the photo (most of the card), nothing below it shows.
                if (inPhoto < 1 || source.empty()) {
                    const float shadowField = RoundedSquare(lx, ly - look.shadowDrop,
                                                            shadowHalf - look.shadowBlur, look.shadowRadius);
                    const float t = std::clamp(1 - shadowField / look.shadowBlur, 0.f, 1.f);
                    if (t > 0) over(0, 0, 0, look.shadowAlpha * t * t * (3 - 2 * t));
                    const float frame =
                        std::clamp(0.5f - RoundedSquare(lx, ly, frameHalf, look.radius), 0.f, 1.f);
                    if (frame > 0) over(1, 1, 1, frame);
                }
                if (inPhoto > 0 && !source.empty()) {
                    float rgb[3] = {0, 0, 0};
                    for (float oy : {-0.25f, 0.25f})
                        for (float ox : {-0.25f, 0.25f}) {
                            // The sample's place on the turned card, then on the photo.
                            const float sx = lx + c * ox - s * oy + photoHalf,
                                        sy = ly + s * ox + c * oy + photoHalf;
                            float tap[3];
                            Sample(source, sx * scaleX, sy * scaleY, tap);
                            for (int k = 0; k < 3; ++k) rgb[k] += tap[k] / 4;
                        }
                    over(rgb[0], rgb[1], rgb[2], inPhoto);
                }
                if (a <= 0) continue;
                const eng::Rgba8 p = eng::Rgba8::From({r / a, g / a, b / a, a});
                row[x * 4] = p.r;
                row[x * 4 + 1] = p.g;
                row[x * 4 + 2] = p.b;
                row[x * 4 + 3] = p.a;
            }
        }
        return img;
    });
}

}  // namespace ui_kit
