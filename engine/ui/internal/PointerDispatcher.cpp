/*
 * Turns queued pointer and scroll input into handler calls on UI objects. Dispatch drains the
 * queue in order, merging moves per pointer, and passes the items to Press, Move, Release and
 * Scroll, which each raycast for the topmost object under the position. Press, Move and Release
 * share one PointerEventData per pointer id in pointers_, which carries the hovered, pressed and
 * dragged objects from one event to the next. Hover changes go through EnterExit. The click
 * history in lastPress_ is separate, so it outlives a pointer's record.
 */
#include "engine/ui/internal/PointerDispatcher.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/internal/UiRaycast.h"

namespace eng {
namespace {

// The mouse's plain pointer, the one that hovers.
constexpr int kMousePointer = -1;

GameObject* TopmostAt(Vec2 screen) {
    auto hits = RaycastUi(screen);
    return hits.empty() ? nullptr : hits.front().gameObject.get();
}

// Ordered from the object itself up to its root, and empty for null.
std::vector<Ref<GameObject>> ChainUpwards(GameObject* from) {
    std::vector<Ref<GameObject>> chain;
    for (GameObject* o = from; o; o = o->parent()) chain.emplace_back(o);
    return chain;
}

// Aims at this one target without climbing to its parents. Clearing `used` first keeps a flag set
// by an earlier handler from reaching this one.
template <class Handler, class Method>
void Send(const Ref<GameObject>& target, PointerEventData& data, Method method) {
    data.used = false;
    events::Execute<Handler>(target.get(), [&](Handler& h) { (h.*method)(data); });
}

}  // namespace

// Null for an unknown id. The result points into pointers_, so it dangles once Release erases that
// record.
const PointerEventData* PointerDispatcher::Pointer(int id) const {
    auto it = pointers_.find(id);
    return it == pointers_.end() ? nullptr : &it->second;
}

void PointerDispatcher::Dispatch(float dragThreshold) {
    dragThreshold_ = dragThreshold;
    // Handlers may queue more input; it waits for the next dispatch.
    auto queue = std::move(queue_);
    // A moved-from container has an unspecified content, so it is emptied explicitly before
    // handlers can add to it.
    queue_.clear();
    std::vector<std::pair<int, Vec2>> moves;  // merged movements, in order of first arrival
    // Delivers the pointer's merged move, if one is waiting. Only the mouse gets a record from a
    // move alone; a move of any other pointer without a record is dropped.
    auto flush = [&](int id) {
        auto it = std::find_if(moves.begin(), moves.end(), [id](const auto& m) { return m.first == id; });
        if (it == moves.end()) return;
        auto [pointer, position] = *it;
        moves.erase(it);
        auto rec = pointers_.find(pointer);
        if (rec == pointers_.end() && pointer == kMousePointer) {
            PointerEventData hover;
            hover.pointerId = pointer;
            hover.position = position;
            rec = pointers_.emplace(pointer, hover).first;
        }
        if (rec != pointers_.end()) Move(rec->second, position);
    };
    for (const auto& item : queue) {
        if (const auto* scroll = std::get_if<ScrollInput>(&item)) {
            Scroll(*scroll);
            continue;
        }
        const auto& in = std::get<PointerInput>(item);
        switch (in.phase) {
            case PointerInput::Phase::Move: {
                auto it =
                    std::find_if(moves.begin(), moves.end(), [&](const auto& m) { return m.first == in.id; });
                // Only the latest position is kept: moves to x = 10, 20 and 30 become one Move to
                // 30, whose delta spans the whole distance.
                if (it != moves.end())
                    it->second = in.position;
                else
                    moves.emplace_back(in.id, in.position);
                break;
            }
            case PointerInput::Phase::Down:
                // The waiting move must go out before the press, or movement made before it would
                // count towards a drag.
                flush(in.id);
                Press(in.id, in.position);
                break;
            case PointerInput::Phase::Up:
            case PointerInput::Phase::Cancel:
                flush(in.id);
                Release(in.id, in.position, in.phase == PointerInput::Phase::Cancel);
                break;
        }
    }
    while (!moves.empty()) flush(moves.front().first);
}

void PointerDispatcher::Press(int id, Vec2 position) {
    auto existing = pointers_.find(id);
    if (existing != pointers_.end() && existing->second.pressed) {
        Log::Warning("EventSystem: pointer " + std::to_string(id) +
                     " pressed again without a release; the earlier press is cancelled");
        // Passing the record's own position avoids an extra Move, and a cancelled release erases
        // the record, so it has to be looked up again.
        Release(id, existing->second.position, true);
        existing = pointers_.find(id);
    }
    if (existing == pointers_.end()) {
        PointerEventData fresh;
        fresh.pointerId = id;
        fresh.position = position;
        existing = pointers_.emplace(id, fresh).first;
    }
    PointerEventData& data = existing->second;
    data.delta = position - data.position;
    data.position = position;
    data.pressPosition = position;
    data.pressed = true;
    data.dragging = false;
    data.eligibleForClick = true;
    data.pressEventCamera.Reset();

    GameObject* hit = TopmostAt(position);
    data.pointerCurrentRaycast = hit;
    EnterExit(data, hit);

    data.used = false;
    GameObject* press = events::ExecuteHierarchy<PointerDownHandler>(
        hit, [&](PointerDownHandler& h) { h.OnPointerDown(data); });
    // An object that handles only clicks can still become the pressed one.
    if (!press) press = events::FindHandlerInParents<PointerClickHandler>(hit);

    float now = Time::time();
    LastPress& last = lastPress_[id];
    // Time is measured from press to press. Three quick presses on one object count 1, 2, 3; a
    // press on another object, or a late one, starts again at 1.
    bool repeat = press && last.object == press && now - last.time < kMultiClickSeconds;
    last.count = repeat ? last.count + 1 : 1;
    last.time = now;
    last.object = press;
    data.clickCount = last.count;
    data.clickTime = now;

    data.pointerPress = press;
    data.rawPointerPress = hit;
    // Looked up separately from the press object, so a button inside a draggable list gives the
    // button the press and the list the drag.
    data.pointerDrag = events::FindHandlerInParents<DragHandler>(hit);
    if (data.pointerDrag)
        Send<InitializePotentialDragHandler>(data.pointerDrag, data,
                                             &InitializePotentialDragHandler::OnInitializePotentialDrag);
}

void PointerDispatcher::Move(PointerEventData& data, Vec2 position) {
    data.delta = position - data.position;
    data.position = position;
    GameObject* hit = TopmostAt(position);
    data.pointerCurrentRaycast = hit;
    EnterExit(data, hit);
    if (!data.pressed || !data.pointerDrag) return;

    // Distance is taken from the press position, not per move: with a threshold of 10, moves to 4,
    // 8 and 12 units away start the drag at the third. That same move then goes on to OnDrag.
    if (!data.dragging && data.IsPointerMoving() &&
        Vec2::Distance(data.pressPosition, position) >= dragThreshold_) {
        Send<BeginDragHandler>(data.pointerDrag, data, &BeginDragHandler::OnBeginDrag);
        data.dragging = true;
    }
    if (!data.dragging) return;
    // A drag taken by another object than the press ends the press: no click will follow.
    if (data.pointerPress && data.pointerPress != data.pointerDrag) {
        Send<PointerUpHandler>(data.pointerPress, data, &PointerUpHandler::OnPointerUp);
        data.eligibleForClick = false;
        // With pointerPress empty, later moves of this drag skip the block, so the early
        // OnPointerUp is sent once.
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
    }
    if (data.IsPointerMoving()) Send<DragHandler>(data.pointerDrag, data, &DragHandler::OnDrag);
}

// Does nothing unless the pointer is pressed. Handlers run in the order up, click, end of drag; a
// cancelled release leaves out only the click.
void PointerDispatcher::Release(int id, Vec2 position, bool cancelled) {
    auto it = pointers_.find(id);
    if (it == pointers_.end() || !it->second.pressed) return;
    PointerEventData& data = it->second;
    // A release away from the last known position is a movement first.
    if (position != data.position) Move(data, position);
    data.delta = {};

    GameObject* hit = TopmostAt(position);
    data.pointerCurrentRaycast = hit;
    Send<PointerUpHandler>(data.pointerPress, data, &PointerUpHandler::OnPointerUp);
    // The object under the release must lead to the same click handler, so pressing a button's
    // label and releasing on its icon still clicks.
    if (!cancelled && data.pointerPress && data.eligibleForClick &&
        events::FindHandlerInParents<PointerClickHandler>(hit) == data.pointerPress.get())
        Send<PointerClickHandler>(data.pointerPress, data, &PointerClickHandler::OnPointerClick);
    if (data.pointerDrag && data.dragging)
        Send<EndDragHandler>(data.pointerDrag, data, &EndDragHandler::OnEndDrag);

    // Cleared only after the handlers above, which still see the press and drag state.
    data.pressed = false;
    data.dragging = false;
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    data.pointerDrag.Reset();

    // A finger leaves the screen with its release; the mouse stays and keeps hovering.
    if (id == kMousePointer && !cancelled) {
        // The hit can differ from the hovered object even without movement, when the UI under the
        // pointer has changed.
        EnterExit(data, hit);
    } else {
        EnterExit(data, nullptr);
        // `data` refers into this record and must not be used after the erase.
        pointers_.erase(id);
    }
}

// Works on a copy of the mouse's record, so scrolling changes neither the stored position nor the
// hover.
void PointerDispatcher::Scroll(const ScrollInput& input) {
    PointerEventData data;
    if (const PointerEventData* mouse = Pointer(kMousePointer)) data = *mouse;
    data.pointerId = kMousePointer;
    data.position = input.position;
    data.scrollDelta = {0, input.amount};
    GameObject* hit = TopmostAt(input.position);
    data.pointerCurrentRaycast = hit;
    events::ExecuteHierarchy<ScrollHandler>(hit, [&](ScrollHandler& h) { h.OnScroll(data); });
}

// Moving from an icon in a button to a label beside that button, both in one panel, exits icon
// then button and enters the label; the panel hears nothing.
void PointerDispatcher::EnterExit(PointerEventData& data, GameObject* target) {
    GameObject* old = data.pointerEnter.get();
    if (old == target) return;
    auto oldChain = ChainUpwards(old);
    auto newChain = ChainUpwards(target);
    // The nearest object both chains share keeps the pointer: it gets neither exit nor enter.
    GameObject* common = nullptr;
    for (const auto& o : newChain)
        if (std::find(oldChain.begin(), oldChain.end(), o) != oldChain.end()) {
            common = o.get();
            break;
        }
    for (const auto& o : oldChain) {
        if (o.get() == common) break;
        Send<PointerExitHandler>(o, data, &PointerExitHandler::OnPointerExit);
    }
    // Set between the two loops: exit handlers still see the old object here, enter handlers the
    // new one.
    data.pointerEnter = target;
    for (const auto& o : newChain) {
        if (o.get() == common) break;
        Send<PointerEnterHandler>(o, data, &PointerEnterHandler::OnPointerEnter);
    }
}

}  // namespace eng
