#pragma once
// A list of listeners that a UI control calls (a button's onClick, a toggle's onValueChanged). Listeners
// run in the order they were added, over a copy of the list, so one may add or remove listeners. The
// list is a value: copying a control (Instantiate) copies its listeners.
#include <functional>
#include <utility>
#include <vector>

namespace eng {

template <class... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;

    // The handle removes the listener again.
    int AddListener(Listener listener) {
        listeners_.emplace_back(++lastId_, std::move(listener));
        return lastId_;
    }
    void RemoveListener(int handle) {
        std::erase_if(listeners_, [handle](const auto& l) { return l.first == handle; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        auto copy = listeners_;
        for (const auto& [id, fn] : copy)
            if (fn) fn(args...);
    }

  private:
    std::vector<std::pair<int, Listener>> listeners_;
    int lastId_ = 0;
};

}  // namespace eng
