#pragma once
// Pictures a game draws for itself that cost many milliseconds each (a photo turned on a card, drawn
// pixel by pixel) kept on disk from one run to the next, so that a start only reads them back. Each
// picture has a slot (its file) and a key that says what it was drawn from; a slot whose key, size or
// file does not match is drawn again and overwritten, so the folder holds one file per slot.
// Without a folder (tests, a device with no writable storage) nothing is kept.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/gfx/Image.h"

namespace eng {

class PictureCache {
  public:
    // The folder the pictures live in, made when first written; empty: none are kept.
    static void SetFolder(const std::string& folder);
    static const std::string& folder();

    // The picture kept in `slot` for `key`, of width x height pixels; nothing when there is none.
    // `note` receives the number kept with it.
    static std::optional<Image> Load(const std::string& slot, uint64_t key, int width, int height,
                                     uint32_t* note = nullptr);
    // Keeps the picture in `slot`, with a number the drawing needs besides its pixels (a text's fitted
    // size); a failure to write is not an error (the next run draws it again).
    static void Store(const std::string& slot, uint64_t key, const Image& image, uint32_t note = 0);

    // A 64-bit hash of bytes (FNV-1a over eight-byte words), chained through `seed`, for keys.
    static uint64_t Hash(std::span<const uint8_t> bytes, uint64_t seed = kHashSeed);
    static constexpr uint64_t kHashSeed = 14695981039346656037ull;
};

}  // namespace eng
