/*
 * Keeps delayed actions in a list held by the engine context and runs them when they fall due.
 * Schedule stamps an entry with its due time, a sequence number and the current frame. Run drops
 * entries whose host is gone, moves the due ones to a local list, sorts them and calls them. An
 * action may therefore call Schedule while Run is still going through its batch.
 */
#include "engine/core/Scheduler.h"
#include "engine/core/EngineContext.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace eng {
struct Scheduler::State {
    std::vector<Entry> entries;
    long nextSeq = 0;
};

Scheduler::State& Scheduler::state() {
    return EngineState<State>();
}

std::vector<Scheduler::Entry>& Scheduler::entries() {
    return state().entries;
}

void Scheduler::Schedule(Component& host, float delay, std::function<void()> action) {
    entries().push_back({Ref<Component>(&host), Time::timeExact() + std::max(0.f, delay), state().nextSeq++,
                         Time::frameCount(), std::move(action)});
}

double Scheduler::NextDue() {
    double next = std::numeric_limits<double>::infinity();
    for (const Entry& e : entries()) next = std::min(next, e.due);
    return next;
}

void Scheduler::Run() {
    auto& all = entries();
    // Drop actions whose host went away or went inactive since they were scheduled.
    std::erase_if(all, [](const Entry& e) {
        Component* h = e.host.get();
        return !h || !h->gameObject().activeInHierarchy() || h->gameObject().destroyRequested();
    });
    std::vector<Entry> due;
    // A small tolerance so that a delay of N frame steps lands on frame N despite rounding.
    double now = Time::timeExact() + 1e-6;
    long frame = Time::frameCount();
    for (auto it = all.begin(); it != all.end();) {
        // The frame test holds back new entries: a delay of 0 scheduled in frame 7 is due at once
        // but runs in frame 8 at the earliest.
        if (it->due <= now && it->frame < frame) {
            due.push_back(std::move(*it));
            it = all.erase(it);
        } else {
            ++it;
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    for (auto& e : due) {
        // Checked again here, since an earlier action of this batch may have destroyed or
        // deactivated the host.
        Component* h = e.host.get();
        if (h && h->gameObject().activeInHierarchy() && !h->gameObject().destroyRequested()) e.action();
    }
}

void Scheduler::Clear() {
    entries().clear();
}
size_t Scheduler::PendingCount() {
    return entries().size();
}

}  // namespace eng
