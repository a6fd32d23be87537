#pragma once
// Reads the authored content from the resources: "content/catalog.json" names the packs and the tutorial
// levels in order, "content/packs/ID.json" holds a pack and "content/levels/ID.json" a level. A file that
// is missing, not JSON, lacks a field or has one of the wrong type is reported in one error line naming
// the file and the field, and that asset is left out; the rest loads. The game reads a pack's file and its
// level files only when the pack is first needed (QVRPack::ReadFile, QVRPack::ReadLevels), so that its
// start does not grow with the content; a file's error lines then come at that moment.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/content/QVRLevel.h"
#include "game/content/QVRPack.h"

class ContentCatalog {
  public:
    std::vector<std::shared_ptr<QVRPack>> packs;
    std::vector<std::shared_ptr<QVRLevel>> tutorial;

    // Now: every pack and level file is read by Load, and the packs that fail are left out of `packs`.
    // WhenNeeded: the catalog and the tutorial levels now; each pack is its catalog id until its ReadFile
    // (name, colour, level ids) and holds its levels unread until its ReadLevels.
    enum class LevelReading { Now, WhenNeeded };
    static ContentCatalog Load(const std::string& folder = "content",
                               LevelReading reading = LevelReading::Now);

    // Null, after one error line naming `file`, when the JSON is not a usable level or pack.
    static std::shared_ptr<QVRLevel> ParseLevel(const nlohmann::json& j, const std::string& file);
    static std::shared_ptr<QVRPack> ParsePack(const nlohmann::json& j, const std::string& file,
                                              const std::vector<std::shared_ptr<QVRLevel>>& levels);
    // Ids end up in the stored progress, joined by "%", and in resource names: they may be neither empty
    // nor contain "%", "/" or "\".
    static bool ValidId(const std::string& id);

    // Bounds of a findable difference area, in scene units and degrees.
    static constexpr float kMaxAreaExtent = 100.f;
    static constexpr float kMinAreaScale = 1e-3f;
    static constexpr float kMaxAreaRotation = 360.f;
    // Why the area can never be found (non-finite, far off the picture, no size, absurd rotation), or
    // nothing when it is usable.
    static std::optional<std::string> AreaProblem(const DifferenceArea& area);
};
