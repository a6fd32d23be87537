#include "engine/gfx/ImageFormat.h"

#include <cstring>

namespace eng {
namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t ReadBigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// Chunks are length, type, data, CRC; the last one is IEND.
bool IsCompletePng(std::span<const uint8_t> b) {
    size_t pos = sizeof(kPngSignature);
    while (pos + 12 <= b.size()) {
        uint32_t length = ReadBigEndian32(&b[pos]);
        bool isEnd = std::memcmp(&b[pos + 4], "IEND", 4) == 0;
        if (length > b.size() - pos - 12) return false;
        pos += 12 + length;
        if (isEnd) return true;
    }
    return false;
}

// Marker segments carry a 16-bit length; after a start-of-scan the entropy-coded data runs to the next
// marker that is neither a stuffed 0xFF00 nor a restart marker. Progressive files have several scans.
bool IsCompleteJpeg(std::span<const uint8_t> b) {
    size_t pos = 2;
    while (pos + 1 < b.size()) {
        if (b[pos] != 0xFF) return false;
        uint8_t marker = b[pos + 1];
        if (marker == 0xFF) {  // fill byte
            ++pos;
            continue;
        }
        pos += 2;
        if (marker == 0xD9) return true;                                     // end of image
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        if (pos + 2 > b.size()) return false;
        size_t length = (size_t{b[pos]} << 8) | b[pos + 1];
        if (length < 2 || pos + length > b.size()) return false;
        pos += length;
        if (marker != 0xDA) continue;
        while (pos + 1 < b.size()) {
            const void* ff = std::memchr(&b[pos], 0xFF, b.size() - pos - 1);
            if (!ff) return false;
            pos = static_cast<size_t>(static_cast<const uint8_t*>(ff) - b.data());
            if (b[pos + 1] != 0x00 && !(b[pos + 1] >= 0xD0 && b[pos + 1] <= 0xD7)) break;
            ++pos;
        }
    }
    return false;
}

}  // namespace

ImageFormat DetectImageFormat(std::span<const uint8_t> b) {
    if (b.size() >= sizeof(kPngSignature) && std::memcmp(b.data(), kPngSignature, sizeof(kPngSignature)) == 0)
        return ImageFormat::Png;
    if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return ImageFormat::Jpeg;
    return ImageFormat::Unknown;
}

ImageDimensions ReadImageDimensions(std::span<const uint8_t> b, ImageFormat format) {
    if (format == ImageFormat::Png) {
        // The first chunk is IHDR: width and height right after its type.
        if (b.size() < 24 || std::memcmp(&b[12], "IHDR", 4) != 0) return {};
        uint32_t w = ReadBigEndian32(&b[16]), h = ReadBigEndian32(&b[20]);
        if (w > 1u << 30 || h > 1u << 30) return {};
        return {static_cast<int>(w), static_cast<int>(h)};
    }
    if (format != ImageFormat::Jpeg) return {};
    size_t pos = 2;
    while (pos + 3 < b.size() && b[pos] == 0xFF) {
        uint8_t marker = b[pos + 1];
        if (marker == 0xFF) {
            ++pos;
            continue;
        }
        size_t length = (size_t{b[pos + 2]} << 8) | b[pos + 3];
        // Start-of-frame markers C0..CF, except DHT (C4), JPG (C8) and DAC (CC), carry the size.
        bool isFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (isFrame) {
            if (pos + 9 > b.size()) return {};
            int h = (b[pos + 5] << 8) | b[pos + 6], w = (b[pos + 7] << 8) | b[pos + 8];
            return {w, h};
        }
        if (marker == 0xDA || length < 2) return {};
        pos += 2 + length;
    }
    return {};
}

bool IsCompleteImage(std::span<const uint8_t> bytes, ImageFormat format) {
    switch (format) {
        case ImageFormat::Png:
            return IsCompletePng(bytes);
        case ImageFormat::Jpeg:
            return IsCompleteJpeg(bytes);
        case ImageFormat::Unknown:
            return false;
    }
    return false;
}

}  // namespace eng
