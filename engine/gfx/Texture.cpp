#include "engine/gfx/Texture.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include "engine/gfx/RenderDevice.h"
#include "engine/gfx/internal/PictureDecode.h"

namespace eng {
namespace {
size_t liveBytes = 0, peakBytes = 0;

size_t PixelBytes(int width, int height) {
    return static_cast<size_t>(std::max(0, width)) * static_cast<size_t>(std::max(0, height)) * 4;
}

void Count(size_t added, size_t removed) {
    liveBytes += added;
    liveBytes -= std::min(liveBytes, removed);
    peakBytes = std::max(peakBytes, liveBytes);
}

// What a picture that cannot be decoded shows, as the level pictures' placeholder does.
constexpr Rgba8 kUndecodable{128, 128, 128, 255};
}  // namespace

Texture::Texture(Image image) : image_(std::move(image)), width_(image_.width()), height_(image_.height()) {
    Counted();
}

Texture::Texture(int width, int height, Rgba8 fill)
    : image_(width, height, fill), width_(image_.width()), height_(image_.height()) {
    Counted();
}

Texture::Texture(int width, int height, std::function<Image()> draw)
    : draw_(std::move(draw)), width_(std::max(width, 0)), height_(std::max(height, 0)) {
    if (!draw_) {
        image_ = Image(width_, height_);
        Counted();
    }
}

Texture::Texture(std::vector<uint8_t> file, std::string what, int width, int height)
    : width_(width), height_(height), file_(std::move(file)), what_(std::move(what)) {}

Texture::~Texture() {
    if (counted_) Count(0, PixelBytes(width_, height_));
}

void Texture::Counted() const {
    if (counted_) return;
    counted_ = true;
    Count(PixelBytes(width_, height_), 0);
}

const Image& Texture::Pixels() const {
    if (draw_) {
        Image drawn = std::exchange(draw_, nullptr)();
        if (drawn.width() == width_ && drawn.height() == height_) {
            image_ = std::move(drawn);
        } else {
            image_ = Image(width_, height_);
            image_.CopyFrom(drawn, 0, 0);
        }
        Counted();
    } else if (image_.empty() && !file_.empty()) {
        if (!failed_) image_ = Image::Decode(file_, what_);
        // Decoded, it is the size its header said (checked when the file was taken).
        if (image_.width() != width_ || image_.height() != height_) {
            failed_ = true;
            image_ = Image(width_, height_, kUndecodable);
        }
        Counted();
    }
    return image_;
}

Image& Texture::Writable() {
    Pixels();
    std::vector<uint8_t>().swap(file_);
    return image_;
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

std::shared_ptr<Texture> Texture::FromFile(std::vector<uint8_t> bytes, std::string_view what) {
    std::optional<PictureInfo> info = InspectPicture(bytes, what);
    if (!info) return nullptr;
    if (info->format != ImageFormat::Jpeg) return Decode(bytes, what);
    return std::shared_ptr<Texture>(
        new Texture(std::move(bytes), std::string(what), info->width, info->height));
}

void Texture::SetImage(Image image) {
    draw_ = nullptr;
    std::vector<uint8_t>().swap(file_);
    if (counted_) Count(0, PixelBytes(width_, height_));
    counted_ = false;
    image_ = std::move(image);
    width_ = image_.width();
    height_ = image_.height();
    Counted();
    Apply();
}

bool Texture::IsOpaque() const {
    // A JPEG has no alpha; nor has the grey shown when it cannot be decoded.
    if (keptAsFile()) return true;
    if (opaqueCheckedVersion_ != version_) {
        opaque_ = true;
        const auto& px = Pixels().pixels();
        for (size_t i = 3; i < px.size() && opaque_; i += 4) opaque_ = px[i] == 255;
        opaqueCheckedVersion_ = version_;
    }
    return opaque_;
}

SDL_Texture* Texture::Prepare(RenderDevice& device) const {
    if (!keptAsFile()) return device.UploadTexture(id(), Pixels(), version_, filter());
    Counted();
    // Decoded where the device keeps it; the file stays for a device that loses its copies.
    return device.WriteTexture(id(), width_, height_, version_, filter(), [this](uint8_t* pixels, int pitch) {
        auto sink = [&](int width, int height, int& rowPitch) -> uint8_t* {
            rowPitch = pitch;
            return width == width_ && height == height_ ? pixels : nullptr;
        };
        if (!failed_ &&
            DecodePicture(file_, {ImageFormat::Jpeg, width_, height_}, PixelOrder::Bgra, sink, what_))
            return;
        failed_ = true;
        const uint8_t grey[4] = {kUndecodable.b, kUndecodable.g, kUndecodable.r, kUndecodable.a};
        for (int y = 0; y < height_; ++y) {
            uint8_t* row = pixels + static_cast<size_t>(y) * pitch;
            for (int x = 0; x < width_; ++x) std::memcpy(row + x * 4, grey, 4);
        }
    });
}

}  // namespace eng
