/*
 * Keeps a per-thread chain of remap scopes, linked through outer_; handles register with the
 * innermost one.
 */
#include "engine/core/RefRemap.h"

namespace eng {
namespace {
thread_local RefRemap* current = nullptr;
}

RefRemap::RefRemap() : outer_(current) {
    current = this;
}
RefRemap::~RefRemap() {
    current = outer_;
}

void RefRemap::Track(ObjectId* id) {
    if (current) current->tracked_.insert(id);
}

// A handle destroyed before Apply must leave the set, or Apply would write through a dead address.
void RefRemap::Untrack(ObjectId* id) {
    if (current) current->tracked_.erase(id);
}

void RefRemap::Apply() {
    for (ObjectId* id : tracked_) {
        auto it = map_.find(Key(*id));
        if (it != map_.end()) *id = it->second;
    }
    tracked_.clear();
}

}  // namespace eng
