#pragma once
// A multicast event: an ordered list of listeners called one after the other with one payload.
#include <cstdint>
#include <vector>

#include "game/core/ZqListener.h"

template <class Payload>
class ZqEvent {
  public:
    void AddListener(ZqListener<Payload> listener) {
        entries_.push_back({nextSerial_++, std::move(listener)});
    }
    // Removes every listener with the same target and method.
    void RemoveListener(const ZqListener<Payload>& listener) {
        std::erase_if(entries_, [&](const Entry& e) { return e.listener.SameAs(listener); });
    }
    size_t GetListenerCount() const { return entries_.size(); }

    // Listeners added during the call wait for the next one; a listener removed during the call is not
    // reached any more. Listeners whose target is gone are dropped.
    void Invoke(const Payload& payload) {
        std::erase_if(entries_, [](const Entry& e) { return !e.listener.Alive(); });
        std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot)
            if (Contains(e.serial)) e.listener(payload);
    }

  private:
    struct Entry {
        uint64_t serial;
        ZqListener<Payload> listener;
    };
    bool Contains(uint64_t serial) const {
        for (const Entry& e : entries_)
            if (e.serial == serial) return true;
        return false;
    }
    std::vector<Entry> entries_;
    uint64_t nextSerial_ = 1;
};
