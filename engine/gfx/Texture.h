#pragma once
// A picture kept on the CPU (pixel reads and writes, PNG encoding; usable with no device at all) and
// mirrored to the current render device when drawn. Pixel writes reach the device after Apply().
#include <functional>
#include <memory>
#include <span>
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

    // CPU pixel bytes held by live textures now, and the most ever held at once (memory budgets).
    static size_t LiveBytes();
    static size_t PeakBytes();

    // Null when the bytes are not a decodable PNG or JPEG (one log line naming `what`).
    static std::shared_ptr<Texture> Decode(std::span<const uint8_t> bytes, std::string_view what);

    int width() const override { return draw_ ? drawWidth_ : image_.width(); }
    int height() const override { return draw_ ? drawHeight_ : image_.height(); }
    const Image& image() const { return Pixels(); }

    Rgba8 GetPixel(int x, int y) const { return Pixels().GetPixel(x, y); }
    void SetPixel(int x, int y, Rgba8 p) {
        Pixels();
        image_.SetPixel(x, y, p);
    }
    void Fill(Rgba8 p) {
        Pixels();
        image_.Fill(p);
    }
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
    // The pixels, drawn first when they are still to come.
    const Image& Pixels() const;

    mutable Image image_;
    mutable std::function<Image()> draw_;
    int drawWidth_ = 0, drawHeight_ = 0;
    uint64_t version_ = 1;
    mutable uint64_t opaqueCheckedVersion_ = 0;
    mutable bool opaque_ = false;
};

}  // namespace eng
