#pragma once
// While a hierarchy is being copied, every handle constructed is tracked so that handles which pointed
// inside the original can afterwards be re-pointed to the corresponding objects of the copy.
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Object.h"

namespace eng {

class RefRemap {
  public:
    RefRemap();
    ~RefRemap();
    RefRemap(const RefRemap&) = delete;
    RefRemap& operator=(const RefRemap&) = delete;

    void Map(ObjectId from, ObjectId to) { map_[Key(from)] = to; }
    // Re-points every tracked handle found in the map; handles to outside objects stay as they are.
    void Apply();

    static void Track(ObjectId* id);
    static void Untrack(ObjectId* id);

  private:
    static unsigned long long Key(ObjectId id) {
        return (static_cast<unsigned long long>(id.index) << 32) | id.generation;
    }
    std::unordered_set<ObjectId*> tracked_;
    std::unordered_map<unsigned long long, ObjectId> map_;
    RefRemap* outer_;
};

}  // namespace eng
