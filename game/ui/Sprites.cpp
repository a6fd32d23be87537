#include "game/ui/Sprites.h"

#include <map>
#include <optional>
#include <string>

#include "engine/core/Resources.h"
#include "engine/gfx/ImageFormat.h"
#include "engine/gfx/PictureCache.h"
#include "engine/gfx/Texture.h"
#include "game/core/ResourceLoader.h"

namespace ui_kit {

std::shared_ptr<eng::Sprite> WorldSprite(eng::Image image, float units) {
    float ppu = image.width() / units;
    return eng::Sprite::Create(std::make_shared<eng::Texture>(std::move(image)), ppu);
}

std::shared_ptr<eng::Sprite> CanvasSprite(eng::Image image) {
    return eng::Sprite::Create(std::make_shared<eng::Texture>(std::move(image)), 100.f);
}

namespace {
std::shared_ptr<eng::Texture> DrawnLater(const Drawing& drawing) {
    return std::make_shared<eng::Texture>(drawing.width(), drawing.height(), drawing.drawing());
}
}  // namespace

std::shared_ptr<eng::Sprite> WorldSprite(const Drawing& drawing, float units) {
    return eng::Sprite::Create(DrawnLater(drawing), drawing.width() / units);
}

std::shared_ptr<eng::Sprite> CanvasSprite(const Drawing& drawing) {
    return eng::Sprite::Create(DrawnLater(drawing), 100.f);
}

namespace {
// The icon's file decoded the first time the icon shows (icons of pages never opened cost nothing),
// or now, with the loader's own checks and messages, when its header gives no usable size. The decoded
// pixels are kept on disk (eng::PictureCache) under the file's bytes: a later start reads them back and
// needs no PNG decoder, whose library and its dependencies would cost every start their loading.
std::shared_ptr<eng::Sprite> LoadIcon(const std::string& resource) {
    auto bytes = eng::Resources::LoadBytes(resource);
    if (!bytes) return nullptr;
    const eng::ImageDimensions size = eng::ReadImageDimensions(*bytes, eng::DetectImageFormat(*bytes));
    if (size.width <= 0 || size.height <= 0 || size.width > ResourceLoader::kMaxPictureSide ||
        size.height > ResourceLoader::kMaxPictureSide)
        return ResourceLoader::LoadSprite(resource);
    auto texture =
        std::make_shared<eng::Texture>(size.width, size.height, [bytes = std::move(*bytes), resource, size] {
            const std::string slot = "icon-" + resource.substr(resource.find_last_of('/') + 1);
            const uint64_t key = eng::PictureCache::Hash(bytes);
            if (std::optional<eng::Image> kept = eng::PictureCache::Load(slot, key, size.width, size.height))
                return std::move(*kept);
            eng::Image image = eng::Image::Decode(bytes, resource);
            // Undecodable (said in one line by the decoder): grey, as the loader shows a broken picture.
            if (image.empty()) return eng::Image(size.width, size.height, eng::Rgba8{128, 128, 128, 255});
            if (image.width() == size.width && image.height() == size.height)
                eng::PictureCache::Store(slot, key, image);
            return image;
        });
    eng::Rect whole{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
    return eng::Sprite::Create(texture, whole, {0.5f, 0.5f}, ResourceLoader::kPixelsPerUnit);
}
}  // namespace

std::shared_ptr<eng::Sprite> Icon(const char* name) {
    std::string resource = std::string("ui/icons/") + name;
    // Keyed by the file, so that another assets root never gets this one's icons; held only while in use.
    std::optional<std::string> file = eng::Resources::Resolve(resource);
    if (!file) return nullptr;
    static std::map<std::string, std::weak_ptr<eng::Sprite>> shown;
    std::weak_ptr<eng::Sprite>& entry = shown[*file];
    std::shared_ptr<eng::Sprite> sprite = entry.lock();
    if (!sprite) {
        sprite = LoadIcon(resource);
        entry = sprite;
    }
    return sprite;
}

}  // namespace ui_kit
