#pragma once
// What an announcement says about a pack, and the authored look of each kind: an icon and a text (which
// may hold the two characters backslash and n for a line break, and is a key of the text table).
#include <memory>
#include <string>

#include "engine/render/Sprite.h"

enum class AnnouncementType { PackComplete = 0, PackAvailable = 1 };

struct AnnouncementPack {
    AnnouncementType type = AnnouncementType::PackAvailable;
    std::string packID;
    bool operator==(const AnnouncementPack&) const = default;
};

struct AnnouncementAssetElement {
    AnnouncementType type = AnnouncementType::PackAvailable;
    std::shared_ptr<eng::Sprite> icon;
    std::string text;
};

struct AnnouncementAsset {
    std::shared_ptr<eng::Sprite> icon;
    std::string text;
};
