/*
 * Hashes everything a text's pixels depend on into one 64-bit key, asks the picture cache for an
 * image under that key, and lays out and draws the text only on a miss. One optional key governs
 * both the load and the store, so a text that gets none is simply drawn on each call. The key
 * depends on the order of the adds as well as their values, so reordering them turns earlier
 * pictures into misses.
 */
#include "engine/gfx/KeptText.h"

#include <SDL_ttf.h>

#include <cstring>
#include <optional>
#include <vector>

#include "engine/gfx/PictureCache.h"
#include "engine/gfx/TextRenderer.h"

namespace eng {
namespace {

// Raised when what a kept text's pixels depend on changes in this program.
constexpr uint8_t kFormat = 2;  // 2: a fitted text shrinks before it cuts a word

class KeyBuilder {
  public:
    // Hashes the value's raw bytes, so a struct with padding would bring in bytes that mean
    // nothing; settings are therefore added field by field.
    template <typename T>
    void Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        uint8_t bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        hash_ = PictureCache::Hash(bytes, hash_);
    }
    // The length goes in first, or text "ab" with family "c" would hash like "a" with "bc".
    void Add(std::string_view text) {
        Add(text.size());
        hash_ = PictureCache::Hash({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, hash_);
    }
    uint64_t hash() const { return hash_; }

  private:
    uint64_t hash_ = PictureCache::kHashSeed;
};

// Nothing when a face the text may use has no file: drawn fresh, that says so.
std::optional<uint64_t> KeyOf(std::string_view text, const TextSettings& s, int boxWidth, int boxHeight,
                              FontLibrary& fonts) {
    KeyBuilder k;
    k.Add(kFormat);
    const SDL_version* ttf = TTF_Linked_Version();
    k.Add(ttf->major), k.Add(ttf->minor), k.Add(ttf->patch);
    k.Add(text);
    k.Add(std::string_view(s.family));
    k.Add(s.size), k.Add(s.bold), k.Add(s.italic), k.Add(s.color), k.Add(s.horizontal), k.Add(s.vertical);
    k.Add(s.lineSpacing), k.Add(s.richText), k.Add(s.wrap), k.Add(s.bestFit), k.Add(s.minSize),
        k.Add(s.maxSize);
    k.Add(boxWidth), k.Add(boxHeight);
    // Markup can ask for any style of the family.
    std::vector<std::pair<bool, bool>> styles{{s.bold, s.italic}};
    if (s.richText) styles = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (auto [bold, italic] : styles) {
        std::optional<uint64_t> face = fonts.FaceKey({.family = s.family, .bold = bold, .italic = italic});
        if (!face) return std::nullopt;
        k.Add(*face);
    }
    return k.hash();
}

}  // namespace

RenderedText RenderTextKept(const std::string& slot, std::string_view text, const TextSettings& settings,
                            int boxWidth, int boxHeight, FontLibrary& fonts) {
    std::optional<uint64_t> key;
    // Failing any of these tests skips the key's work and both cache calls.
    if (!slot.empty() && !PictureCache::folder().empty() && boxWidth > 0 && boxHeight > 0)
        key = KeyOf(text, settings, boxWidth, boxHeight, fonts);
    uint32_t fontSize = 0;
    if (key)
        if (auto kept = PictureCache::Load(slot, *key, boxWidth, boxHeight, &fontSize))
            return {std::move(*kept), static_cast<int>(fontSize)};
    TextLayout layout = TextLayout::Build(text, settings, boxWidth, boxHeight, fonts);
    RenderedText drawn{RenderText(layout), layout.fontSize};
    // The font size goes in as the note, because a later hit returns without building a layout.
    if (key) PictureCache::Store(slot, *key, drawn.image, static_cast<uint32_t>(drawn.fontSize));
    return drawn;
}

}  // namespace eng
