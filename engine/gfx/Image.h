#pragma once
// A CPU-side RGBA8 picture: the form every decoded file, text block and screen capture takes.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/Rgba8.h"

namespace eng {

class Image {
  public:
    Image() = default;
    Image(int width, int height, Rgba8 fill = {});

    // Decodes PNG or JPEG bytes. Undecodable or truncated data gives an empty image and one log line
    // naming `what` (a file or resource name).
    static Image Decode(std::span<const uint8_t> bytes, std::string_view what);

    // PNG file bytes; empty on failure (logged).
    std::vector<uint8_t> EncodePng() const;
    bool SavePng(const std::string& path) const;

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    // Rows top to bottom, four bytes per pixel.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    std::vector<uint8_t>& pixels() { return pixels_; }
    uint8_t* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_ * 4; }
    const uint8_t* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_ * 4; }

    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    // Outside the picture: reads transparent black, writes are dropped.
    Rgba8 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Rgba8 p);
    void Fill(Rgba8 p);
    // The part of this image inside (x, y, w, h), clipped to the picture.
    Image SubImage(int x, int y, int w, int h) const;
    // Copies `src` with its top-left corner at (x, y), replacing pixels (no blending), clipped.
    void CopyFrom(const Image& src, int x, int y);

    bool operator==(const Image&) const = default;

  private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
};

// Largest difference of any channel of any pixel; a size mismatch counts as 255.
int MaxChannelDifference(const Image& a, const Image& b);
// Pixels whose channels differ by more than `tolerance`; a size mismatch counts every pixel of the larger.
int CountDifferentPixels(const Image& a, const Image& b, int tolerance = 0);

}  // namespace eng
