/*
 * Rasterises the label's text into a texture and draws that texture as one quad. CurrentKey
 * gathers everything that affects the pixels, already scaled to screen size; MeshInputsChanged and
 * OnPopulateMesh compare it with the key of the last render. A new setting that changes the pixels
 * must therefore join the key, or the old texture stays in use.
 */
#include "engine/ui/TextLabel.h"

#include <cmath>

#include "engine/gfx/KeptText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

int Pixels(float units, float scale) {
    return static_cast<int>(std::lround(units * scale));
}

HorizontalAlign HorizontalOf(TextAnchor a) {
    // Relies on TextAnchor's order, three columns to a row: MiddleRight is 5, so 5 % 3 = 2 is
    // Right here and 5 / 3 = 1 is Middle in VerticalOf.
    switch (static_cast<int>(a) % 3) {
        case 0:
            return HorizontalAlign::Left;
        case 1:
            return HorizontalAlign::Center;
        default:
            return HorizontalAlign::Right;
    }
}

VerticalAlign VerticalOf(TextAnchor a) {
    switch (static_cast<int>(a) / 3) {
        case 0:
            return VerticalAlign::Top;
        case 1:
            return VerticalAlign::Middle;
        default:
            return VerticalAlign::Bottom;
    }
}

}  // namespace

float TextLabel::CanvasScale() const {
    Canvas* c = canvas();
    float s = c ? c->rootCanvas()->scaleFactor() : 1.f;
    // A scale of zero or less counts as 1, which also keeps the division by CanvasScale() in
    // OnPopulateMesh valid.
    return s > 0 ? s : 1.f;
}

TextLabel::Key TextLabel::CurrentKey() const {
    float scale = CanvasScale();
    Key k;
    k.text = text;
    k.family = fontFamily;
    // Sizes are compared in whole pixels: font size 32 at scale 1.5 is 48, and a box change that
    // rounds to the same pixel count causes no new render.
    k.size = Pixels(static_cast<float>(fontSize), scale);
    k.minSize = Pixels(static_cast<float>(minSize), scale);
    k.maxSize = Pixels(static_cast<float>(maxSize), scale);
    if (RectTransform* rt = rectTransform()) {
        Vec2 size = rt->size();
        k.boxWidth = Pixels(size.x, scale);
        k.boxHeight = Pixels(size.y, scale);
    }
    k.style = fontStyle;
    k.alignment = alignment;
    k.lineSpacing = lineSpacing;
    k.wrap = wrap;
    k.richText = richText;
    k.bestFit = bestFit;
    return k;
}

bool TextLabel::MeshInputsChanged() {
    return !hasRendered_ || CurrentKey() != rendered_;
}

void TextLabel::OnPopulateMesh(UiMesh& mesh) {
    Key key = CurrentKey();
    // The mesh may be rebuilt for a reason outside the key, such as a new colour; the texture is
    // then kept.
    if (!hasRendered_ || key != rendered_) {
        // Stored even when nothing is drawn below, so an empty label does not count as changed on
        // every check.
        rendered_ = key;
        hasRendered_ = true;
        // Empty text or a box without area leaves no texture and so no quad; renderedFontSize_
        // keeps its earlier value.
        texture_.reset();
        if (!key.text.empty() && key.boxWidth > 0 && key.boxHeight > 0) {
            TextSettings s;
            s.family = key.family;
            s.size = std::max(1, key.size);
            s.bold = key.style == FontStyle::Bold || key.style == FontStyle::BoldItalic;
            s.italic = key.style == FontStyle::Italic || key.style == FontStyle::BoldItalic;
            s.horizontal = HorizontalOf(key.alignment);
            s.vertical = VerticalOf(key.alignment);
            s.lineSpacing = key.lineSpacing;
            s.richText = key.richText;
            s.wrap = key.wrap;
            s.bestFit = key.bestFit;
            s.minSize = std::max(1, key.minSize);
            // Keeps the best-fit range valid: a maximum below the minimum is raised to it.
            s.maxSize = std::max(s.minSize, key.maxSize);
            RenderedText drawn = RenderTextKept(keptAs, key.text, s, key.boxWidth, key.boxHeight);
            texture_ = std::make_shared<Texture>(std::move(drawn.image));
            // Back from pixels to canvas units: 48 at scale 1.5 reads as 32.
            renderedFontSize_ = static_cast<float>(drawn.fontSize) / CanvasScale();
            ++renders_;
        }
    }
    RectTransform* rt = rectTransform();
    if (texture_ && rt) mesh.AddQuad(rt->rect(), color);
}

}  // namespace eng
