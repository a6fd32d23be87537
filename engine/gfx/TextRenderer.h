#pragma once
// Rasterises laid-out text into an RGBA image (straight alpha, transparent background), anti-aliased.
#include <string_view>

#include "engine/gfx/Image.h"
#include "engine/gfx/TextLayout.h"

namespace eng {

// An image of the layout's box (or of the text block where the box has no size); text outside is cut.
Image RenderText(const TextLayout& layout);
Image RenderText(std::string_view text, const TextSettings& settings, int boxWidth, int boxHeight,
                 FontLibrary& fonts = FontLibrary::Shared());

}  // namespace eng
