#pragma once
// The named sorting layers, back to front. Renderers name their layer; a name not in the list is
// reported once and drawn as "Default".
#include <string>
#include <vector>

namespace eng {

class SortingLayers {
  public:
    static constexpr const char* kDefault = "Default";
    // Back to front; "Default" is added at the front when missing.
    static void Set(std::vector<std::string> names);
    static const std::vector<std::string>& Names();
    // Position of the layer in the back-to-front order.
    static int IndexOf(const std::string& name);
};

}  // namespace eng
