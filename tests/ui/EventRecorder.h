/*
 * Turns pointer callbacks into lines of text, so that a test can compare a whole sequence of
 * events, order included, with one matcher. One component handles every event type listed in its
 * bases and passes each through a single formatter, which also keeps the event's data. The other
 * takes a press but writes down clicks alone. Each holds its list through a shared pointer, so a
 * test can keep a copy and read or clear it apart from the component.
 */
#pragma once
// A component that writes every pointer event it receives into a shared list, as "Name:Event#id".
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventHandlers.h"

namespace eng::test {

using EventList = std::vector<std::string>;

class EventRecorder : public Component,
                      public PointerEnterHandler,
                      public PointerExitHandler,
                      public PointerDownHandler,
                      public PointerUpHandler,
                      public PointerClickHandler,
                      public InitializePotentialDragHandler,
                      public BeginDragHandler,
                      public DragHandler,
                      public EndDragHandler,
                      public ScrollHandler {
  public:
    ENG_COMPONENT(EventRecorder)
    std::shared_ptr<EventList> events = std::make_shared<EventList>();
    // The last event's data, for checks on positions and deltas.
    PointerEventData last;

    // The event name is the handler's name without "On" or "Pointer", and the initial drag event
    // is shortened to PotentialDrag. Tests match these strings exactly, so changing one here
    // breaks them.
    void OnPointerEnter(PointerEventData& e) override { Note("Enter", e); }
    void OnPointerExit(PointerEventData& e) override { Note("Exit", e); }
    void OnPointerDown(PointerEventData& e) override { Note("Down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("Up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("Click", e); }
    void OnInitializePotentialDrag(PointerEventData& e) override { Note("PotentialDrag", e); }
    void OnBeginDrag(PointerEventData& e) override { Note("BeginDrag", e); }
    void OnDrag(PointerEventData& e) override { Note("Drag", e); }
    void OnEndDrag(PointerEventData& e) override { Note("EndDrag", e); }
    void OnScroll(PointerEventData& e) override { Note("Scroll", e); }

  private:
    // A left mouse click on an object called Panel, with pointer id -1, gives "Panel:Click#-1".
    void Note(const char* what, PointerEventData& e) {
        events->push_back(gameObject().name() + ":" + what + "#" + std::to_string(e.pointerId));
        // A copy, so later changes to the event object do not alter what a test reads. Only the
        // newest event is kept: after a release this is usually the Exit, not the Click.
        last = e;
    }
};

// Press and click, as a button takes them; records only the clicks.
class ClickRecorder : public Component, public PointerDownHandler, public PointerClickHandler {
  public:
    ENG_COMPONENT(ClickRecorder)
    std::shared_ptr<EventList> events = std::make_shared<EventList>();
    // Empty but needed: it makes this object a handler for the press, which would otherwise bubble
    // up to a parent that has one.
    void OnPointerDown(PointerEventData&) override {}
    void OnPointerClick(PointerEventData& e) override {
        events->push_back(gameObject().name() + ":Click#" + std::to_string(e.pointerId));
    }
};

}  // namespace eng::test
