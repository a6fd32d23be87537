#pragma once
// A picture kept on the CPU (pixel reads and writes, PNG encoding; usable with no device at all) and
// mirrored to the current render device when drawn. Pixel writes reach the device after Apply().
// A picture made from a JPEG file by FromFile keeps only the file: it is decoded straight into the
// device's copy when first drawn, and into CPU pixels only when something reads or writes them.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/Image.h"
#include "engine/gfx/TextureBase.h"

namespace eng {

class Texture : public TextureBase {
  public:
    explicit Texture(Image image);
    Texture(int width, int height, Rgba8 fill = {});
    // A picture of a known size whose pixels are drawn the first time anything needs them (a draw, a
    // pixel read), so that what is built but never shown costs nothing. `draw` gives a width x height
    // image; one of another size is cut or padded with transparent pixels to that size.
    Texture(int width, int height, std::function<Image()> draw);
    ~Texture() override;

    // Pixel bytes of live textures now, counted from when their pixels first exist (drawn, or decoded
    // on the CPU or only into the device's copy), and the most ever live at once (memory budgets).
    static size_t LiveBytes();
    static size_t PeakBytes();

    // Null when the bytes are not a decodable PNG or JPEG (one log line naming `what`).
    static std::shared_ptr<Texture> Decode(std::span<const uint8_t> bytes, std::string_view what);
    // The same checks before any decoding; a JPEG is then kept as its file until drawn or read (a PNG is
    // decoded at once). Data that fails to decode later shows grey, and is said once.
    static std::shared_ptr<Texture> FromFile(std::vector<uint8_t> bytes, std::string_view what);

    int width() const override { return width_; }
    int height() const override { return height_; }
    const Image& image() const { return Pixels(); }
    // True while the pixels exist only as the file and (once drawn) the device's copy.
    bool keptAsFile() const { return !file_.empty() && image_.empty(); }

    Rgba8 GetPixel(int x, int y) const { return Pixels().GetPixel(x, y); }
    void SetPixel(int x, int y, Rgba8 p) { Writable().SetPixel(x, y, p); }
    void Fill(Rgba8 p) { Writable().Fill(p); }
    // Replaces the whole picture (any size) and applies it.
    void SetImage(Image image);
    // Marks the CPU pixels as changed so the device copy is refreshed before the next draw.
    void Apply() { ++version_; }
    uint64_t version() const { return version_; }
    uint64_t contentVersion() const override { return version_; }

    std::vector<uint8_t> EncodePng() const { return Pixels().EncodePng(); }

    // Looked up once per applied version.
    bool IsOpaque() const override;

    SDL_Texture* Prepare(RenderDevice& device) const override;

  private:
    Texture(std::vector<uint8_t> file, std::string what, int width, int height);
    // The CPU pixels, drawn or decoded from the file first when they are still to come.
    const Image& Pixels() const;
    // The same, for a write: the file then no longer describes them.
    Image& Writable();
    // Counts the pixels as live, once.
    void Counted() const;

    mutable Image image_;
    mutable std::function<Image()> draw_;
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> file_;  // a JPEG not decoded onto the CPU yet; empty otherwise
    std::string what_;
    uint64_t version_ = 1;
    mutable bool counted_ = false;
    mutable bool failed_ = false;  // the file did not decode: grey is shown, and not said again
    mutable uint64_t opaqueCheckedVersion_ = 0;
    mutable bool opaque_ = false;
};

}  // namespace eng
