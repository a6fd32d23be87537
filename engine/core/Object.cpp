/*
 * Keeps a process-wide table that turns ids into live objects. Construction, including copying,
 * claims a slot; destruction empties it, raises its generation and offers the index for reuse.
 * Find accepts an id only while its generation matches the slot's.
 */
#include "engine/core/Object.h"

#include <vector>

namespace eng {
namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
struct Registry {
    // Slot 0 stays unused so that index 0 can represent null.
    std::vector<Slot> slots{Slot{}};
    std::vector<uint32_t> free;
    int live = 0;
};
Registry& registry() {
    static Registry r;
    return r;
}

ObjectId Register(Object* o) {
    auto& r = registry();
    uint32_t index;
    // The index freed last is reused first. If {3, 1} is destroyed, the next object becomes {3,
    // 2}, and looking up {3, 1} yields null.
    if (!r.free.empty()) {
        index = r.free.back();
        r.free.pop_back();
    } else {
        index = static_cast<uint32_t>(r.slots.size());
        r.slots.push_back({});
    }
    r.slots[index].object = o;
    ++r.live;
    return {index, r.slots[index].generation};
}
}  // namespace

Object::Object() : id_(Register(this)) {}
Object::Object(const Object&) : id_(Register(this)) {}

Object::~Object() {
    auto& r = registry();
    Slot& s = r.slots[id_.index];
    s.object = nullptr;
    ++s.generation;
    r.free.push_back(id_.index);
    --r.live;
}

Object* Object::Find(ObjectId id) {
    auto& r = registry();
    if (id.index == 0 || id.index >= r.slots.size()) return nullptr;
    const Slot& s = r.slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

int Object::LiveCount() {
    return registry().live;
}

}  // namespace eng
