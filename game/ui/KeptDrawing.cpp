/*
 * Wraps a drawing in one of the same size that tries the disk cache before drawing.
 */
#include "game/ui/KeptDrawing.h"

#include "engine/gfx/PictureCache.h"

namespace ui_kit {

Drawing KeptDrawing(const Drawing& drawing, std::string slot, std::function<std::optional<uint64_t>()> key) {
    const int w = drawing.width(), h = drawing.height();
    return Drawing(w, h, [draw = drawing.drawing(), slot = std::move(slot), key = std::move(key), w, h] {
        // Without a key, both the load and the store are skipped.
        std::optional<uint64_t> k = key ? key() : std::nullopt;
        if (k)
            if (std::optional<eng::Image> kept = eng::PictureCache::Load(slot, *k, w, h))
                return std::move(*kept);
        eng::Image image = draw();
        // An image of another size is returned but not stored, as loading asks for w by h.
        if (k && image.width() == w && image.height() == h) eng::PictureCache::Store(slot, *k, image);
        return image;
    });
}

}  // namespace ui_kit
