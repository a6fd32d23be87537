#include "engine/core/EngineContext.h"

#include <algorithm>

namespace eng {
namespace {
// The contexts made current, the latest last; an engine that goes takes its own out wherever it is.
std::vector<EngineContext*>& stack() {
    static std::vector<EngineContext*> s;
    return s;
}
}  // namespace

EngineContext& EngineContext::Current() {
    static EngineContext process;
    return stack().empty() ? process : *stack().back();
}

size_t EngineContext::NextSlotIndex() {
    static size_t next = 0;
    return next++;
}

EngineContext::~EngineContext() {
    Clear();
    Restore();
}

void EngineContext::MakeCurrent() {
    Restore();
    stack().push_back(this);
}

void EngineContext::Restore() {
    std::erase(stack(), this);
}

void EngineContext::Clear() {
    // A state that goes may still reach others (a scene's objects their registries): the latest made go
    // first, and one made again meanwhile goes too.
    while (!order_.empty()) {
        size_t i = order_.back();
        order_.pop_back();
        std::unique_ptr<Slot> gone = std::move(slots_[i]);
        gone.reset();
    }
    slots_.clear();
}

}  // namespace eng
