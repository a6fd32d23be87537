#include "game/ui/Sprites.h"

#include <string>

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

std::shared_ptr<eng::Sprite> Icon(const char* name) {
    return ResourceLoader::LoadSprite(std::string("ui/icons/") + name);
}

}  // namespace ui_kit
