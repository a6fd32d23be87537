/*
 * Opens a font face from bytes in memory through SDL_ttf, then measures and draws UTF-8 runs with
 * it. FromBytes sets style, hinting and kerning once, and the other methods rely on that setup. A
 * face with a synthesised slant gets an upright twin: MeasureWidth prefers the twin, while Render
 * draws with the slanted face.
 */
#include "engine/gfx/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/gfx/internal/SdlPtr.h"

namespace eng {

// TTF_Init counts its calls, so each Font holds its own reference. Only a successful start is
// paired with TTF_Quit, which keeps the count balanced.
Font::LibraryReference::LibraryReference() : started(TTF_Init() == 0) {}
Font::LibraryReference::~LibraryReference() {
    if (started) TTF_Quit();
}

void Font::FaceCloser::operator()(TTF_Font* font) const {
    TTF_CloseFont(font);
}

std::shared_ptr<Font> Font::FromBytes(std::shared_ptr<const std::vector<uint8_t>> bytes,
                                      const FontFaceOptions& options, std::string_view what) {
    // Constructing the Font starts the library through its library_ member, so this must come
    // before any face is opened. The constructor is private, which rules out make_shared.
    auto font = std::shared_ptr<Font>(new Font());
    if (!font->library_.started) {
        Log::Error(std::string("Font '") + std::string(what) + "' cannot be used: " + TTF_GetError());
        return nullptr;
    }
    if (!bytes || bytes->empty()) {
        Log::Error("Font '" + std::string(what) + "' has no data");
        return nullptr;
    }
    int size = std::max(1, options.pixelSize);
    // The stream only borrows the bytes. The 1 passed to TTF_OpenFontRW hands over the stream
    // itself, which is closed with the face, or at once if opening fails.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    font->face_.reset(TTF_OpenFontRW(rw, 1, size));
    if (!font->face_) {
        Log::Error("Font '" + std::string(what) + "' could not be read: " + TTF_GetError());
        return nullptr;
    }
    // Moving the shared pointer leaves the vector where it is, so the open face still reads from a
    // valid address.
    font->bytes_ = std::move(bytes);
    font->pixelSize_ = size;
    int style = TTF_STYLE_NORMAL;
    if (options.synthesiseBold) style |= TTF_STYLE_BOLD;
    if (options.synthesiseItalic) style |= TTF_STYLE_ITALIC;
    TTF_SetFontStyle(font->face_.get(), style);
    // Light hinting keeps glyph shapes true to the design at small sizes while snapping to the pixel rows.
    TTF_SetFontHinting(font->face_.get(), TTF_HINTING_LIGHT);
    TTF_SetFontKerning(font->face_.get(), 1);
    if (options.synthesiseItalic) {
        // A second stream is needed because the first belongs to face_ and carries its read
        // position. If this open fails the font still works, and MeasureWidth falls back to the
        // slanted face.
        SDL_RWops* again = SDL_RWFromConstMem(font->bytes_->data(), static_cast<int>(font->bytes_->size()));
        font->uprightFace_.reset(TTF_OpenFontRW(again, 1, size));
        if (font->uprightFace_) {
            TTF_SetFontStyle(font->uprightFace_.get(), style & ~TTF_STYLE_ITALIC);
            TTF_SetFontHinting(font->uprightFace_.get(), TTF_HINTING_LIGHT);
            TTF_SetFontKerning(font->uprightFace_.get(), 1);
        }
    }
    return font;
}

int Font::Ascent() const {
    return TTF_FontAscent(face_.get());
}
int Font::Descent() const {
    // SDL_ttf gives the descent as a negative number; the sign is turned to match the header.
    return -TTF_FontDescent(face_.get());
}
int Font::LineSkip() const {
    return TTF_FontLineSkip(face_.get());
}

int Font::MeasureWidth(std::string_view utf8) const {
    if (utf8.empty()) return 0;
    // A string_view need not end in a zero byte, which SDL_ttf requires, hence the copy. A zero
    // byte inside the run would end it early.
    std::string text(utf8);
    int w = 0, h = 0;
    TTF_Font* measured = uprightFace_ ? uprightFace_.get() : face_.get();
    if (TTF_SizeUTF8(measured, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

Image Font::Render(std::string_view utf8) const {
    if (utf8.empty()) return {};
    std::string text(utf8);
    SurfacePtr glyphs(TTF_RenderUTF8_Blended(face_.get(), text.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!glyphs) return {};
    // The rasteriser's usual layout, A R G B words, is turned into R, G, B, A bytes here: SDL's conversion
    // makes a surface and runs its generic blitter for the same bytes.
    if (glyphs->format->format == SDL_PIXELFORMAT_ARGB8888) {
        Image image(glyphs->w, glyphs->h);
        for (int y = 0; y < glyphs->h; ++y) {
            // Rows are found by pitch, which counts bytes and may be larger than the width times
            // 4.
            const auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(glyphs->pixels) +
                                                               static_cast<size_t>(y) * glyphs->pitch);
            uint8_t* out = image.Row(y);
            for (int x = 0; x < glyphs->w; ++x, out += 4) {
                // For example, the word 0x80FFFFFF is written as the bytes FF FF FF 80: white at
                // about half coverage.
                const uint32_t p = in[x];
                out[0] = static_cast<uint8_t>(p >> 16), out[1] = static_cast<uint8_t>(p >> 8);
                out[2] = static_cast<uint8_t>(p), out[3] = static_cast<uint8_t>(p >> 24);
            }
        }
        return image;
    }
    // RGBA32 names the byte order R, G, B, A in memory on little and big endian machines alike.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(glyphs.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return {};
    Image image(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.Row(y),
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    return image;
}

bool Font::HasGlyph(char32_t codepoint) const {
    return TTF_GlyphIsProvided32(face_.get(), codepoint) != 0;
}

}  // namespace eng
