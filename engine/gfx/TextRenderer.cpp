#include "engine/gfx/TextRenderer.h"

namespace eng {
namespace {

// Glyph coverage (in alpha) tinted by `color`, composited over what is there ("over", straight alpha).
void Composite(Image& dst, const Image& coverage, int left, int top, const Color& color) {
    Rgba8 tint = Rgba8::From(color);
    for (int y = 0; y < coverage.height(); ++y) {
        int dy = top + y;
        if (dy < 0 || dy >= dst.height()) continue;
        const uint8_t* src = coverage.Row(y);
        uint8_t* row = dst.Row(dy);
        for (int x = 0; x < coverage.width(); ++x) {
            int dx = left + x;
            if (dx < 0 || dx >= dst.width()) continue;
            int sa = src[x * 4 + 3] * tint.a / 255;
            if (sa == 0) continue;
            uint8_t* d = row + dx * 4;
            int da = d[3];
            if (da == 0) {
                // Over nothing the mix below gives the tint itself, exactly: no divisions for most pixels.
                d[0] = tint.r, d[1] = tint.g, d[2] = tint.b, d[3] = static_cast<uint8_t>(sa);
                continue;
            }
            int outA = sa + da * (255 - sa) / 255;
            auto mix = [&](int s, int dc) { return (s * sa + dc * da * (255 - sa) / 255 + outA / 2) / outA; };
            d[0] = static_cast<uint8_t>(mix(tint.r, d[0]));
            d[1] = static_cast<uint8_t>(mix(tint.g, d[1]));
            d[2] = static_cast<uint8_t>(mix(tint.b, d[2]));
            d[3] = static_cast<uint8_t>(outA);
        }
    }
}

}  // namespace

Image RenderText(const TextLayout& layout) {
    int w = layout.boxWidth > 0 ? layout.boxWidth : layout.width;
    int h = layout.boxHeight > 0 ? layout.boxHeight : layout.height;
    Image image(w, h);
    if (image.empty()) return image;
    for (const TextLayout::Line& line : layout.lines)
        for (const TextLayout::Segment& seg : line.segments)
            Composite(image, seg.font->Render(seg.text), seg.x, line.baseline - seg.font->Ascent(),
                      seg.color);
    return image;
}

Image RenderText(std::string_view text, const TextSettings& settings, int boxWidth, int boxHeight,
                 FontLibrary& fonts) {
    return RenderText(TextLayout::Build(text, settings, boxWidth, boxHeight, fonts));
}

}  // namespace eng
