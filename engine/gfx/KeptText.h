#pragma once
// Text laid out and rasterised once and kept on disk from one run to the next (in the picture cache),
// for the few labels whose glyphs cost milliseconds at every start (the intro's title and notes): a
// later start reads the pixels back and opens no face at all. The key holds the text, every setting,
// the box, the bytes of the face files the text is drawn from and the rasteriser's version, so any
// change draws it afresh (and overwrites the slot).
#include <string>
#include <string_view>

#include "engine/gfx/FontLibrary.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/TextLayout.h"

namespace eng {

struct RenderedText {
    Image image;
    int fontSize = 0;  // the base size used, as TextLayout::fontSize
};

// The text as RenderText draws it in a box of boxWidth x boxHeight, kept in `slot` (empty: not kept).
RenderedText RenderTextKept(const std::string& slot, std::string_view text, const TextSettings& settings,
                            int boxWidth, int boxHeight, FontLibrary& fonts = FontLibrary::Shared());

}  // namespace eng
