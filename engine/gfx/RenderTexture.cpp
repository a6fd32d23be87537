/*
 * Hands a target's drawing and read-back to the RenderDevice, keeping only the size and settings
 * here.
 */
#include "engine/gfx/RenderTexture.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/gfx/RenderDevice.h"

namespace eng {

// Sizes below 1 are raised to 1, so a 0 x 50 request gives 1 x 50.
RenderTexture::RenderTexture(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)) {}

Image RenderTexture::ReadBack() const {
    RenderDevice* device = RenderDevice::Current();
    if (!device) {
        Log::Error("RenderTexture read-back needs a render device");
        return {};
    }
    return device->ReadTexturePixels(*this);
}

SDL_Texture* RenderTexture::Prepare(RenderDevice& device) const {
    return device.TargetTexture(id(), width_, height_, filter());
}

}  // namespace eng
