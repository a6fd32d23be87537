/*
 * Holds the layer list and the unknown names already reported, both in one EngineState table, and
 * turns a layer name into its sort position.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>
#include <set>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"

namespace eng {
namespace {
struct LayerTable {
    std::vector<std::string> layers{SortingLayers::kDefault};
    std::set<std::string> reported;
};
std::vector<std::string>& Layers() {
    return EngineState<LayerTable>().layers;
}
std::set<std::string>& Reported() {
    return EngineState<LayerTable>().reported;
}
}  // namespace

void SortingLayers::Set(std::vector<std::string> names) {
    // IndexOf falls back to the position of "Default", so the list must contain it: {"Back",
    // "Front"} becomes {"Default", "Back", "Front"}.
    if (std::find(names.begin(), names.end(), kDefault) == names.end()) names.insert(names.begin(), kDefault);
    Layers() = std::move(names);
    // With a new list, a name that is still unknown is reported once more.
    Reported().clear();
}

const std::vector<std::string>& SortingLayers::Names() {
    return Layers();
}

int SortingLayers::IndexOf(const std::string& name) {
    const auto& layers = Layers();
    auto it = std::find(layers.begin(), layers.end(), name);
    if (it != layers.end()) return static_cast<int>(it - layers.begin());
    // insert yields true only for a new name, so repeated lookups don't repeat the warning.
    if (Reported().insert(name).second)
        Log::Warning("Unknown sorting layer '" + name + "', drawn as Default");
    return static_cast<int>(std::find(layers.begin(), layers.end(), kDefault) - layers.begin());
}

}  // namespace eng
