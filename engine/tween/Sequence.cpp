/*
 * Lays out tweens, inner sequences and callbacks by start time and steps them all from one clock.
 * The runner owns the timeline and advances it; the timeline passes its loop time, less an item's
 * start, to the items already reached, while the public handle keeps just a weak pointer. Adding a
 * playable marks it nested, which hands its stepping from the runner to the timeline. Layout calls
 * are refused once time has passed, a start delay included; loops, link and callbacks can change
 * while the sequence is alive.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Playable.h"
#include "engine/tween/TweenRunner.h"

namespace eng {
using tween_detail::kTimeEpsilon;
using tween_detail::Playable;

class Sequence::Timeline final : public Playable {
  public:
    struct Item {
        double at = 0;
        std::shared_ptr<Playable> playable;  // or else a callback
        std::function<void()> callback;
        bool fired = false;
    };

    double LoopDuration() const override { return length; }

    // Keeps items ordered by start time; items at the same time stay in the order they were added.
    void Place(Item item) {
        auto pos = std::upper_bound(items.begin(), items.end(), item.at,
                                    [](double at, const Item& i) { return at < i.at; });
        // The item's delay and loops are measured here once, so set them before adding it: a 0.25
        // s tween with delay 0.5 placed at 1 ends at 1.75.
        double end = item.at + (item.playable ? item.playable->TotalDuration() : 0.0);
        lastStart = item.at;
        length = std::max(length, end);
        items.insert(pos, std::move(item));
    }

    void Rewind() override {
        // Backwards, so that when two tweens write one value the earliest start is written last:
        // for 0 to 1 followed by 1 to 2, this writes 1, then 0.
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            if (it->playable) it->playable->Rewind();
    }

    void ResetForReplay() override {
        Playable::ResetForReplay();
        for (auto& i : items) {
            i.fired = false;
            if (i.playable) i.playable->ResetForReplay();
        }
    }

    std::vector<Item> items;
    double length = 0;
    double lastStart = 0;

  protected:
    void Show(int, double local) override {
        // Items never change once the timeline plays; a callback may kill the whole sequence.
        for (auto& i : items) {
            double rel = local - i.at;
            if (rel < -kTimeEpsilon) break;
            if (i.playable) {
                i.playable->GoTo(std::max(rel, 0.0));
            } else if (!i.fired) {
                // Set before the call, since a callback that completes this sequence steps the
                // timeline again from inside itself and must not be run a second time.
                i.fired = true;
                if (auto callback = i.callback) callback();
            }
            if (!alive()) return;
        }
    }

    // Unlike ResetForReplay, this leaves the timeline's own clock and loop count alone, because
    // the step that calls it is still counting with them.
    void StartLoop(int) override {
        Rewind();
        for (auto& i : items) {
            i.fired = false;
            if (i.playable) i.playable->ResetForReplay();
        }
    }

    void Release() override {
        Playable::Release();
        for (auto& i : items)
            if (i.playable) i.playable->Kill(false);
        items.clear();
    }
};

Sequence::Sequence(std::shared_ptr<Timeline> t) : timeline_(t) {}

Sequence Sequence::Create() {
    auto t = std::make_shared<Timeline>();
    TweenRunner::Add(t);
    return Sequence(t);
}

Sequence::Timeline* Sequence::Live() const {
    auto t = timeline_.lock();
    return t && t->alive() ? t.get() : nullptr;
}

Sequence::Timeline* Sequence::Editable(const char* what) const {
    Timeline* t = Live();
    if (t && t->begun()) {
        Log::Warning(std::string("Sequence: ") + what + " ignored, the sequence has already started");
        return nullptr;
    }
    return t;
}

Sequence& Sequence::Place(const std::shared_ptr<Playable>& p, float at, bool append) {
    Timeline* t = Editable("adding a tween");
    if (!t) return *this;
    if (!p || !p->alive() || p->nested || p->begun() || p.get() == t) {
        Log::Warning(
            "Sequence: a tween that has ended, has started or belongs to a sequence cannot be added");
        return *this;
    }
    // The runner sweeps out nested playables, and a nested one keeps its callables after
    // completing so that a later loop can replay it.
    p->nested = true;
    // A tween repeating forever would hold the timeline forever; inside a sequence it runs once.
    if (p->loops < 0) p->loops = 1;
    t->Place({append ? t->length : static_cast<double>(at), p, nullptr, false});
    return *this;
}

Sequence& Sequence::Append(const Tween& tween) {
    return Place(tween.playable_.lock(), 0, true);
}

Sequence& Sequence::Append(const Sequence& inner) {
    return Place(inner.timeline_.lock(), 0, true);
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (Timeline* t = Editable("AppendInterval")) {
        // A wait is no item, just extra length, and a Join after it starts with the wait: from
        // length 1, a wait of 0.5 gives lastStart 1 and length 1.5.
        t->lastStart = t->length;
        t->length += std::max(seconds, 0.f);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (Timeline* t = Editable("AppendCallback")) t->Place({t->length, nullptr, std::move(callback), false});
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    Timeline* t = Editable("PrependInterval");
    if (!t) return *this;
    double s = std::max(seconds, 0.f);
    for (auto& i : t->items) i.at += s;
    t->length += s;
    t->lastStart += s;
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    // Live rather than Editable: Place makes that check itself, and a second one would log the
    // warning twice.
    Timeline* t = Live();
    return Place(tween.playable_.lock(), t ? static_cast<float>(t->lastStart) : 0.f, false);
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    return Place(tween.playable_.lock(), std::max(atSeconds, 0.f), false);
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (Timeline* t = Editable("InsertCallback"))
        t->Place({std::max(atSeconds, 0.f), nullptr, std::move(callback), false});
    return *this;
}

Sequence& Sequence::SetDelay(float seconds) {
    if (Timeline* t = Editable("SetDelay")) t->delay = std::max(seconds, 0.f);
    return *this;
}

Sequence& Sequence::SetLoops(int loops) {
    // Steps read this afresh, so it can change during play; 0 becomes 1 and any negative count
    // becomes -1.
    if (Timeline* t = Live()) t->loops = loops < 0 ? -1 : std::max(loops, 1);
    return *this;
}

Sequence& Sequence::SetLink(GameObject& object) {
    if (Timeline* t = Live()) t->link = &object;
    return *this;
}

Sequence& Sequence::SetUnscaledTime(bool unscaled) {
    // The runner is what reads this, so a sequence inside another follows the outer one's time.
    if (Timeline* t = Live()) t->unscaledTime = unscaled;
    return *this;
}

Sequence& Sequence::OnUpdate(std::function<void()> callback) {
    if (Timeline* t = Live()) t->onUpdate = std::move(callback);
    return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> callback) {
    if (Timeline* t = Live()) t->onComplete = std::move(callback);
    return *this;
}

void Sequence::Kill(bool complete) {
    // The locked pointer keeps the timeline alive through callbacks that run during the kill.
    if (auto t = timeline_.lock()) t->Kill(complete);
}

bool Sequence::IsActive() const {
    return Live() != nullptr;
}

float Sequence::Duration() const {
    Timeline* t = Live();
    return t ? static_cast<float>(t->TotalDuration()) : 0.f;
}

}  // namespace eng
