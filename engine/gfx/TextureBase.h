#pragma once
// What the render device can sample from: a texture with CPU pixels or a render target. Each has an
// id that names its copy on the device; the copy is made on first use and freed with the object.
#include <cstdint>
#include <memory>

struct SDL_Texture;

namespace eng {

class RenderDevice;

enum class FilterMode { Linear, Point };

// Shared ownership lets the device keep what a frame drew until the frame is on the screen.
class TextureBase : public std::enable_shared_from_this<TextureBase> {
  public:
    TextureBase(const TextureBase&) = delete;
    TextureBase& operator=(const TextureBase&) = delete;
    virtual ~TextureBase();

    uint64_t id() const { return id_; }
    virtual int width() const = 0;
    virtual int height() const = 0;
    FilterMode filter() const { return filter_; }
    void SetFilter(FilterMode filter) { filter_ = filter; }

    // True when every pixel is known to be fully opaque (blending can then be skipped).
    virtual bool IsOpaque() const { return false; }
    // Changes whenever the picture does; 0 for render targets, whose pixels the device itself draws.
    virtual uint64_t contentVersion() const { return 0; }

    // The device's copy, brought up to date; valid until the next call into the device.
    virtual SDL_Texture* Prepare(RenderDevice& device) const = 0;

  protected:
    TextureBase();

  private:
    uint64_t id_;
    FilterMode filter_ = FilterMode::Linear;
};

}  // namespace eng
