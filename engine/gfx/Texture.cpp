#include "engine/gfx/Texture.h"

#include <algorithm>
#include <utility>

#include "engine/gfx/RenderDevice.h"

namespace eng {
namespace {
size_t liveBytes = 0, peakBytes = 0;

void Count(const Image& added, const Image& removed) {
    liveBytes += added.pixels().size();
    liveBytes -= std::min(liveBytes, removed.pixels().size());
    peakBytes = std::max(peakBytes, liveBytes);
}
}  // namespace

Texture::Texture(Image image) : image_(std::move(image)) {
    Count(image_, {});
}

Texture::Texture(int width, int height, Rgba8 fill) : image_(width, height, fill) {
    Count(image_, {});
}

Texture::Texture(int width, int height, std::function<Image()> draw)
    : draw_(std::move(draw)), drawWidth_(std::max(width, 0)), drawHeight_(std::max(height, 0)) {
    if (!draw_) {
        image_ = Image(drawWidth_, drawHeight_);
        Count(image_, {});
    }
}

const Image& Texture::Pixels() const {
    if (!draw_) return image_;
    Image drawn = std::exchange(draw_, nullptr)();
    if (drawn.width() == drawWidth_ && drawn.height() == drawHeight_) {
        image_ = std::move(drawn);
    } else {
        image_ = Image(drawWidth_, drawHeight_);
        image_.CopyFrom(drawn, 0, 0);
    }
    Count(image_, {});
    return image_;
}

Texture::~Texture() {
    Count({}, image_);
}

size_t Texture::LiveBytes() {
    return liveBytes;
}

size_t Texture::PeakBytes() {
    return peakBytes;
}

std::shared_ptr<Texture> Texture::Decode(std::span<const uint8_t> bytes, std::string_view what) {
    Image image = Image::Decode(bytes, what);
    if (image.empty()) return nullptr;
    return std::make_shared<Texture>(std::move(image));
}

void Texture::SetImage(Image image) {
    draw_ = nullptr;
    Count(image, image_);
    image_ = std::move(image);
    Apply();
}

bool Texture::IsOpaque() const {
    if (opaqueCheckedVersion_ != version_) {
        opaque_ = true;
        const auto& px = Pixels().pixels();
        for (size_t i = 3; i < px.size() && opaque_; i += 4) opaque_ = px[i] == 255;
        opaqueCheckedVersion_ = version_;
    }
    return opaque_;
}

SDL_Texture* Texture::Prepare(RenderDevice& device) const {
    return device.UploadTexture(id(), Pixels(), version_, filter());
}

}  // namespace eng
