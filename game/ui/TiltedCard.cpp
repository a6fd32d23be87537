#include "game/ui/TiltedCard.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/gfx/PictureCache.h"

namespace ui_kit {
namespace {

// Signed distance to a rounded square of half side `half`, centred at the origin.
float RoundedSquare(float x, float y, float half, float r) {
    float qx = std::fabs(x) - (half - r), qy = std::fabs(y) - (half - r);
    float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

// The photo halved (each pixel the mean of four) while it is more than twice the size it shows at, so
// that one sample between pixels a card pixel keeps its detail without shimmer.
eng::Image Reduced(eng::Image photo, float shown) {
    while (photo.width() >= 2 * shown && photo.height() >= 2 * shown && photo.width() > 1 &&
           photo.height() > 1) {
        eng::Image half(photo.width() / 2, photo.height() / 2);
        for (int y = 0; y < half.height(); ++y) {
            const uint8_t *a = photo.Row(2 * y), *b = photo.Row(2 * y + 1);
            uint8_t* out = half.Row(y);
            for (int x = 0; x < half.width() * 4; ++x) {
                const int k = (x / 4) * 8 + x % 4;
                out[x] = static_cast<uint8_t>((a[k] + a[k + 4] + b[k] + b[k + 4] + 2) / 4);
            }
        }
        photo = std::move(half);
    }
    return photo;
}

// The photo between its pixel centres (bilinear), clamped at the edges; 0..255.
void Sample(const eng::Image& photo, float x, float y, float out[3]) {
    x = std::clamp(x - 0.5f, 0.f, photo.width() - 1.f);
    y = std::clamp(y - 0.5f, 0.f, photo.height() - 1.f);
    const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    const int x1 = std::min(x0 + 1, photo.width() - 1), y1 = std::min(y0 + 1, photo.height() - 1);
    const float fx = x - x0, fy = y - y0;
    const uint8_t *top = photo.Row(y0), *bottom = photo.Row(y1);
    for (int c = 0; c < 3; ++c) {
        const float up = top[x0 * 4 + c] + (top[x1 * 4 + c] - top[x0 * 4 + c]) * fx;
        const float down = bottom[x0 * 4 + c] + (bottom[x1 * 4 + c] - bottom[x0 * 4 + c]) * fx;
        out[c] = up + (down - up) * fy;
    }
}

uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.f, 255.f) + 0.5f);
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
        const eng::Image source = Reduced(photo ? photo() : eng::Image(), look.photo);
        // Photo pixels a card pixel spans, each way.
        const float scaleX = source.width() / look.photo, scaleY = source.height() / look.photo;
        const float c = std::cos(turn), s = std::sin(turn), centre = side / 2.f;
        const float frameHalf = look.frame / 2 - 1, photoHalf = look.photo / 2;
        eng::Image img(side, side);
        // Pixels this far inside the photo's edge are the photo alone.
        const float inner = photoHalf - 0.5f;
        const bool hasPhoto = !source.empty();
        for (int y = 0; y < side; ++y) {
            uint8_t* row = img.Row(y);
            // Into the card's own frame (y down), stepping along the row: the card turns counter-clockwise
            // on the screen.
            const float dy = y + 0.5f - centre, dx0 = 0.5f - centre;
            float lx = c * dx0 - s * dy, ly = s * dx0 + c * dy;
            for (int x = 0; x < side; ++x, lx += c, ly += s) {
                uint8_t* px = row + static_cast<size_t>(x) * 4;
                float rgb[3];
                if (hasPhoto && std::fabs(lx) <= inner && std::fabs(ly) <= inner) {
                    Sample(source, (lx + photoHalf) * scaleX, (ly + photoHalf) * scaleY, rgb);
                    for (int k = 0; k < 3; ++k) px[k] = static_cast<uint8_t>(rgb[k] + 0.5f);
                    px[3] = 255;
                    continue;
                }
                // Premultiplied colour, painted back to front.
                float r = 0, g = 0, b = 0, a = 0;
                auto over = [&](float cr, float cg, float cb, float ca) {
                    r = cr * ca + r * (1 - ca);
                    g = cg * ca + g * (1 - ca);
                    b = cb * ca + b * (1 - ca);
                    a = ca + a * (1 - ca);
                };
                const float shadowField =
                    RoundedSquare(lx, ly - look.shadowDrop, shadowHalf - look.shadowBlur, look.shadowRadius);
                const float t = std::clamp(1 - shadowField / look.shadowBlur, 0.f, 1.f);
                if (t <= 0) continue;  // the shadow reaches furthest: nothing else is here
                over(0, 0, 0, look.shadowAlpha * t * t * (3 - 2 * t));
                const float frame =
                    std::clamp(0.5f - RoundedSquare(lx, ly, frameHalf, look.radius), 0.f, 1.f);
                if (frame > 0) over(1, 1, 1, frame);
                const float inPhoto = std::clamp(0.5f - RoundedSquare(lx, ly, photoHalf, 0), 0.f, 1.f);
                if (inPhoto > 0 && hasPhoto) {
                    Sample(source, (lx + photoHalf) * scaleX, (ly + photoHalf) * scaleY, rgb);
                    over(rgb[0] / 255, rgb[1] / 255, rgb[2] / 255, inPhoto);
                }
                px[0] = Byte(r / a * 255);
                px[1] = Byte(g / a * 255);
                px[2] = Byte(b / a * 255);
                px[3] = Byte(a * 255);
            }
        }
        return img;
    });
}

uint64_t TiltedCardKey(const TiltedCardLook& look) {
    const float fields[] = {look.degrees,      look.frame,      look.radius,     look.photo,
                            look.shadowRadius, look.shadowBlur, look.shadowDrop, look.shadowAlpha};
    uint64_t key = eng::PictureCache::Hash(
        {reinterpret_cast<const uint8_t*>(&kTiltedCardDrawing), sizeof kTiltedCardDrawing});
    return eng::PictureCache::Hash({reinterpret_cast<const uint8_t*>(fields), sizeof fields}, key);
}

}  // namespace ui_kit
