#include "engine/gfx/PictureCache.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

namespace eng {
namespace {

std::string& folderPath() {
    static std::string f;
    return f;
}

// A kept picture: this header, then width x height pixels of R, G, B, A.
struct Header {
    char magic[8] = {'D', 'T', 'P', 'I', 'C', 'S', '2', '\n'};
    uint64_t key = 0;
    uint32_t width = 0, height = 0;
    uint32_t note = 0, unused = 0;
};

// Slots are the game's own names; anything but letters, digits and '-' becomes '_'.
std::filesystem::path SlotFile(const std::string& slot) {
    std::string name;
    for (char c : slot)
        name +=
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ? c : '_';
    return std::filesystem::path(folderPath()) / (name + ".pic");
}

}  // namespace

void PictureCache::SetFolder(const std::string& folder) {
    folderPath() = folder;
}

const std::string& PictureCache::folder() {
    return folderPath();
}

std::optional<Image> PictureCache::Load(const std::string& slot, uint64_t key, int width, int height,
                                        uint32_t* note) {
    if (folderPath().empty() || width <= 0 || height <= 0) return std::nullopt;
    std::ifstream in(SlotFile(slot), std::ios::binary);
    Header h, expected;
    if (!in || !in.read(reinterpret_cast<char*>(&h), sizeof h)) return std::nullopt;
    if (std::memcmp(h.magic, expected.magic, sizeof h.magic) != 0 || h.key != key ||
        h.width != static_cast<uint32_t>(width) || h.height != static_cast<uint32_t>(height))
        return std::nullopt;
    Image image(width, height);
    auto size = static_cast<std::streamsize>(image.pixels().size());
    // A file cut short, or with anything after the pixels, is not the picture that was kept.
    if (!in.read(reinterpret_cast<char*>(image.pixels().data()), size) || in.peek() != EOF)
        return std::nullopt;
    if (note) *note = h.note;
    return image;
}

void PictureCache::Store(const std::string& slot, uint64_t key, const Image& image, uint32_t note) {
    if (folderPath().empty() || image.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(folderPath(), ec);
    std::filesystem::path file = SlotFile(slot);
    // Written beside it under a name of its own (two runs at once never write into one file), then
    // renamed over it.
    std::filesystem::path part = file;
    part += "." + std::to_string(std::random_device{}()) + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        Header h;
        h.key = key;
        h.width = static_cast<uint32_t>(image.width());
        h.height = static_cast<uint32_t>(image.height());
        h.note = note;
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(image.pixels().data()),
                  static_cast<std::streamsize>(image.pixels().size()));
        if (!out.flush()) {
            out.close();
            std::filesystem::remove(part, ec);
            return;
        }
    }
    // Whole or not at all: a run stopped while writing leaves the old file or none.
    std::filesystem::rename(part, file, ec);
    if (ec) std::filesystem::remove(part, ec);
}

uint64_t PictureCache::Hash(std::span<const uint8_t> bytes, uint64_t seed) {
    // Eight bytes a step (a photo's file is hashed at every start), then the rest one by one.
    constexpr uint64_t kPrime = 1099511628211ull;
    uint64_t h = seed;
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        h = (h ^ word) * kPrime;
    }
    for (; i < bytes.size(); ++i) h = (h ^ bytes[i]) * kPrime;
    return h;
}

}  // namespace eng
