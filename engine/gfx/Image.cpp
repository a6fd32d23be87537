/*
 * Holds a picture as 8-bit R, G, B, A bytes, with rows packed at width times 4 and no padding.
 * Decode has the decoder write straight into the pixel buffer, and EncodePng lends the same buffer
 * to SDL as a surface. Pixel access and block copies clip to the image bounds instead of failing.
 * The two comparison functions at the end work on the raw bytes.
 */
#include "engine/gfx/Image.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/gfx/internal/ImageLibrary.h"
#include "engine/gfx/internal/MemoryWriter.h"
#include "engine/gfx/internal/PictureDecode.h"
#include "engine/gfx/internal/SdlPtr.h"

namespace eng {

Image::Image(int width, int height, Rgba8 fill) : width_(std::max(0, width)), height_(std::max(0, height)) {
    // Widening to size_t before multiplying keeps the byte count of a large image from overflowing
    // int.
    pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
    // The vector starts zeroed: transparent black needs no second pass.
    if (fill != Rgba8{}) Fill(fill);
}

Image Image::Decode(std::span<const uint8_t> bytes, std::string_view what) {
    std::optional<PictureInfo> info = InspectPicture(bytes, what);
    if (!info) return {};
    Image image;
    // The decoder calls this to obtain its target: the image gets its size here, and the row pitch
    // goes back through the reference.
    auto sink = [&image](int width, int height, int& pitch) {
        image = Image(width, height);
        pitch = width * 4;
        return image.pixels().data();
    };
    // The image may already be sized or partly written when decoding fails, so an empty one is
    // returned instead.
    if (!DecodePicture(bytes, *info, PixelOrder::Rgba, sink, what)) return {};
    return image;
}

std::vector<uint8_t> Image::EncodePng() const {
    if (empty()) {
        Log::Error("Cannot encode an empty image as PNG");
        return {};
    }
    // The surface borrows our pixels for the duration of this call only.
    SurfacePtr view(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels_.data()), width_, height_,
                                                       32, width_ * 4, SDL_PIXELFORMAT_RGBA32));
    const ImageLibrary* img = ImageLibrary::Get();
    if (!img) {
        Log::Error("PNG encoding failed: " + ImageLibrary::failure());
        return {};
    }
    MemoryWriter writer;
    // The final 0 leaves the stream open, since the writer still needs it after the save.
    if (!view || !writer.stream() || img->SavePNG_RW(view.get(), writer.stream(), 0) != 0) {
        Log::Error(std::string("PNG encoding failed: ") + SDL_GetError());
        return {};
    }
    return std::move(writer.bytes());
}

bool Image::SavePng(const std::string& path) const {
    // Encoding comes before opening the file, because "wb" truncates: a failed encode leaves an
    // existing file as it was. EncodePng has already logged the reason.
    std::vector<uint8_t> png = EncodePng();
    if (png.empty()) return false;
    RWopsPtr file(SDL_RWFromFile(path.c_str(), "wb"));
    if (!file || SDL_RWwrite(file.get(), png.data(), 1, png.size()) != png.size()) {
        Log::Error("Cannot write PNG file '" + path + "': " + SDL_GetError());
        return false;
    }
    return true;
}

Rgba8 Image::GetPixel(int x, int y) const {
    // Outside the image a read gives transparent black, and SetPixel ignores the write.
    if (!Contains(x, y)) return {};
    const uint8_t* p = Row(y) + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Image::SetPixel(int x, int y, Rgba8 c) {
    if (!Contains(x, y)) return;
    uint8_t* p = Row(y) + x * 4;
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

void Image::Fill(Rgba8 c) {
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = c.r, pixels_[i + 1] = c.g, pixels_[i + 2] = c.b, pixels_[i + 3] = c.a;
    }
}

Image Image::SubImage(int x, int y, int w, int h) const {
    // The rectangle is cut at the edges, not shifted. With width 10, x -2 and w 5 the result spans
    // columns 0 to 3 and is 3 wide.
    int x0 = std::clamp(x, 0, width_), y0 = std::clamp(y, 0, height_);
    int x1 = std::clamp(x + w, x0, width_), y1 = std::clamp(y + h, y0, height_);
    Image out(x1 - x0, y1 - y0);
    for (int row = y0; row < y1; ++row)
        std::memcpy(out.Row(row - y0), Row(row) + x0 * 4, static_cast<size_t>(x1 - x0) * 4);
    return out;
}

void Image::CopyFrom(const Image& src, int x, int y) {
    // The bounds are in source coordinates. Placing an 8 wide source at x -3 in a 10 wide image
    // copies source columns 3 to 7 to columns 0 to 4. Pixels are replaced, alpha included, without
    // blending.
    int sx0 = std::max(0, -x), sy0 = std::max(0, -y);
    int sx1 = std::min(src.width(), width_ - x), sy1 = std::min(src.height(), height_ - y);
    // A negative width would turn into a huge size_t in the copy below. Rows need no such test, as
    // their loop simply does not run.
    if (sx1 <= sx0) return;
    for (int row = sy0; row < sy1; ++row)
        std::memcpy(Row(row + y) + (sx0 + x) * 4, src.Row(row) + sx0 * 4, static_cast<size_t>(sx1 - sx0) * 4);
}

int MaxChannelDifference(const Image& a, const Image& b) {
    // Images of different sizes count as differing by the largest possible amount.
    if (a.width() != b.width() || a.height() != b.height()) return 255;
    int worst = 0;
    for (size_t i = 0; i < a.pixels().size(); ++i)
        worst = std::max(worst, std::abs(int{a.pixels()[i]} - int{b.pixels()[i]}));
    return worst;
}

int CountDifferentPixels(const Image& a, const Image& b, int tolerance) {
    if (a.width() != b.width() || a.height() != b.height())
        return std::max(a.width() * a.height(), b.width() * b.height());
    int count = 0;
    const auto& pa = a.pixels();
    const auto& pb = b.pixels();
    for (size_t i = 0; i < pa.size(); i += 4) {
        for (size_t c = 0; c < 4; ++c) {
            // With a tolerance of 2, a channel difference of 2 still matches and 3 does not. The
            // break counts a pixel once, however many of its channels differ.
            if (std::abs(int{pa[i + c]} - int{pb[i + c]}) > tolerance) {
                ++count;
                break;
            }
        }
    }
    return count;
}

}  // namespace eng
