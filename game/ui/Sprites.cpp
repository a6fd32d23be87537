#include "game/ui/Sprites.h"

#include <map>
#include <optional>
#include <string>

#include "engine/core/Resources.h"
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

std::shared_ptr<eng::Sprite> Icon(const char* name) {
    std::string resource = std::string("ui/icons/") + name;
    // Keyed by the file, so that another assets root never gets this one's icons; held only while in use.
    std::optional<std::string> file = eng::Resources::Resolve(resource);
    if (!file) return nullptr;
    static std::map<std::string, std::weak_ptr<eng::Sprite>> shown;
    std::weak_ptr<eng::Sprite>& entry = shown[*file];
    std::shared_ptr<eng::Sprite> sprite = entry.lock();
    if (!sprite) {
        sprite = ResourceLoader::LoadSprite(resource);
        entry = sprite;
    }
    return sprite;
}

}  // namespace ui_kit
