#pragma once
// One TrueType face at one pixel size, with its metrics, measuring and rendering of UTF-8 runs.
// The file's bytes stay alive with the font (FreeType reads them lazily).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/Image.h"

typedef struct _TTF_Font TTF_Font;

namespace eng {

struct FontFaceOptions {
    int pixelSize = 32;
    // Drawn by slanting or emboldening the outlines when the family has no such face.
    bool synthesiseBold = false;
    bool synthesiseItalic = false;
};

class Font {
  public:
    // Null (and one log line naming `what`) when the bytes are not a usable font.
    static std::shared_ptr<Font> FromBytes(std::shared_ptr<const std::vector<uint8_t>> bytes,
                                           const FontFaceOptions& options, std::string_view what);
    ~Font() = default;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int pixelSize() const { return pixelSize_; }
    // Above the baseline, positive.
    int Ascent() const;
    // Below the baseline, positive.
    int Descent() const;
    // Distance between baselines of consecutive lines.
    int LineSkip() const;
    // Advance width of the run, kerning and shaping included.
    int MeasureWidth(std::string_view utf8) const;
    // The run in white with coverage in alpha, Ascent() + Descent() tall-ish (as the rasteriser makes it);
    // the baseline lies Ascent() below the top.
    Image Render(std::string_view utf8) const;
    bool HasGlyph(char32_t codepoint) const;

  private:
    // Holds one reference on the font library, so FreeType outlives every face.
    struct LibraryReference {
        LibraryReference();
        ~LibraryReference();
        LibraryReference(const LibraryReference&) = delete;
        LibraryReference& operator=(const LibraryReference&) = delete;
        bool started;
    };
    struct FaceCloser {
        void operator()(TTF_Font* font) const;
    };
    Font() = default;

    // Member order is destruction order reversed: the face closes before its bytes and the library.
    LibraryReference library_;
    std::shared_ptr<const std::vector<uint8_t>> bytes_;
    std::unique_ptr<TTF_Font, FaceCloser> face_;
    // For a slanted face: the same face upright, whose advances are the true ones (the slanted
    // measure includes the overhang of the last glyph, which would open a gap before the next run).
    std::unique_ptr<TTF_Font, FaceCloser> uprightFace_;
    int pixelSize_ = 0;
};

}  // namespace eng
