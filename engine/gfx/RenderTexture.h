#pragma once
// An off-screen drawing target of a fixed pixel size: a camera renders into it, a UI raw image shows it.
// Its pixels live on the device only; ReadBack() copies them out.
#include <memory>

#include "engine/gfx/Image.h"
#include "engine/gfx/TextureBase.h"

namespace eng {

class RenderTexture : public TextureBase {
  public:
    RenderTexture(int width, int height);
    static std::shared_ptr<RenderTexture> Create(int width, int height) {
        return std::make_shared<RenderTexture>(width, height);
    }

    int width() const override { return width_; }
    int height() const override { return height_; }

    // Whoever draws into it may promise that every pixel ends up opaque (a camera that clears with an
    // opaque colour): it is then copied where it is shown, not blended.
    void SetOpaque(bool opaque) { opaque_ = opaque; }
    bool IsOpaque() const override { return opaque_; }

    // The current pixels, read through the current device; empty (and logged) without a device.
    Image ReadBack() const;

    SDL_Texture* Prepare(RenderDevice& device) const override;

  private:
    int width_, height_;
    bool opaque_ = false;
};

}  // namespace eng
