#include "engine/gfx/TextureBase.h"

#include <atomic>

#include "engine/gfx/RenderDevice.h"

namespace eng {
namespace {
// Ids start at one so that zero never names a texture.
std::atomic<uint64_t> nextTextureId{1};
}  // namespace

TextureBase::TextureBase() : id_(nextTextureId++) {}

TextureBase::~TextureBase() {
    if (RenderDevice* device = RenderDevice::Current()) device->ForgetTexture(id_);
}

}  // namespace eng
