#include "game/core/ResourceLoader.h"

#include <map>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/gfx/ImageFormat.h"
#include "engine/gfx/Texture.h"

std::string ResourceLoader::LevelPictureName(const std::string& levelID, const char* suffix) {
    return "LevelImages\\" + levelID + suffix;
}

std::shared_ptr<eng::Sprite> ResourceLoader::LoadSprite(const std::string& resourceName) {
    auto bytes = eng::Resources::LoadBytes(resourceName);
    if (!bytes) return nullptr;
    std::shared_ptr<eng::Texture> texture;
    // Level pictures are 1024 px; a far larger one would cost gigabytes once decoded, so its header is
    // read first and it is refused unread.
    eng::ImageDimensions size = eng::ReadImageDimensions(*bytes, eng::DetectImageFormat(*bytes));
    if (size.width > kMaxPictureSide || size.height > kMaxPictureSide)
        eng::Log::Error("Error: picture " + resourceName + " is " + std::to_string(size.width) + "x" +
                        std::to_string(size.height) + ", larger than the " + std::to_string(kMaxPictureSide) +
                        " px a level picture may be; not shown");
    else
        texture = eng::Texture::FromFile(std::move(*bytes), resourceName);
    // The picture starts as a 2x2 opaque texture and takes the decoded size; it stays so when decoding fails.
    if (!texture) texture = std::make_shared<eng::Texture>(2, 2, eng::Rgba8{128, 128, 128, 255});
    eng::Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return eng::Sprite::Create(texture, whole, {0.5f, 0.5f}, kPixelsPerUnit);
}

std::shared_ptr<eng::Sprite> ResourceLoader::LoadThumbnail(const std::string& levelID) {
    std::string name = LevelPictureName(levelID, kThumbnail);
    // Keyed by the file, so that another assets root never gets this one's pictures.
    std::optional<std::string> file = eng::Resources::Resolve(name);
    if (!file) return nullptr;
    static std::map<std::string, std::shared_ptr<eng::Sprite>> decoded;
    auto [it, added] = decoded.try_emplace(*file);
    if (added) it->second = LoadSprite(name);
    return it->second;
}
