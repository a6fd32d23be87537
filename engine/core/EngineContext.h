#pragma once
// Where the engine keeps what one run builds up: each module's state (the scene manager's scenes, pending
// starts, delayed actions, preferences, game time, the random generator, keys, tweens, event systems,
// canvases, colliders, sorting layers, pending screen captures, sound ends, ...) is one object of the
// context of the engine that runs. The engine owns its context, so a new engine starts with every piece
// fresh and nothing of an earlier one reaches it; two engines in one process each have their own.
// Outside any engine (tools, tests of one module) the process's own context serves.
//
// What belongs to the process rather than to a run stays outside: the object id registry (an old handle
// must never find a later object), the frame-stage hooks and the platform's wiring (made before the engine
// starts), the automation command table, the log, the screen, the audio device, the resource root and the
// font cache.
#include <cstddef>
#include <memory>
#include <vector>

namespace eng {

class EngineContext {
  public:
    EngineContext() = default;
    ~EngineContext();
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    // The context of the engine that runs (or was made last), else the process's own.
    static EngineContext& Current();

    // This context's state of type T, value-initialised on first use.
    template <class T>
    T& Get() {
        const size_t i = SlotIndex<T>();
        if (i >= slots_.size()) slots_.resize(i + 1);
        if (!slots_[i]) {
            slots_[i] = std::make_unique<Holder<T>>();
            order_.push_back(i);
        }
        return static_cast<Holder<T>*>(slots_[i].get())->value;
    }

    // Makes this the current context; Restore (or its end) gives the place back to the one before.
    void MakeCurrent();
    void Restore();
    // Destroys every state, the latest made first.
    void Clear();

  private:
    struct Slot {
        virtual ~Slot() = default;
    };
    template <class T>
    struct Holder : Slot {
        T value{};
    };
    static size_t NextSlotIndex();
    template <class T>
    static size_t SlotIndex() {
        static const size_t index = NextSlotIndex();
        return index;
    }

    std::vector<std::unique_ptr<Slot>> slots_;
    std::vector<size_t> order_;
};

// Shorthand for a module's state in the current context.
template <class T>
T& EngineState() {
    return EngineContext::Current().Get<T>();
}

}  // namespace eng
