/*
 * Keeps sprites for the whole run in one map. KeptIcon resolves an icon's file and uses that path
 * as the key for KeptArt, which draws on a name's first request.
 */
#include "game/scenes/KeptArt.h"

#include <map>
#include <optional>

#include "engine/core/Resources.h"
#include "game/ui/Sprites.h"

namespace game_level {
namespace {
std::map<std::string, std::shared_ptr<eng::Sprite>>& Kept() {
    static std::map<std::string, std::shared_ptr<eng::Sprite>> kept;
    return kept;
}
}  // namespace

std::shared_ptr<eng::Sprite> KeptArt(const std::string& name,
                                     const std::function<std::shared_ptr<eng::Sprite>()>& draw) {
    auto [it, added] = Kept().try_emplace(name);
    // A null from draw is kept as well, so that name is not tried again.
    if (added) it->second = draw();
    return it->second;
}

std::shared_ptr<eng::Sprite> KeptIcon(const char* name) {
    std::optional<std::string> file = eng::Resources::Resolve(std::string("ui/icons/") + name);
    if (!file) return nullptr;
    return KeptArt("icon " + *file, [name] { return ui_kit::Icon(name); });
}

}  // namespace game_level
