#pragma once
// Interfaces a component implements (by deriving from them next to Component) to receive pointer
// events. An event goes to the nearest object, from the hit one upwards, that has an enabled component
// implementing its interface; every such component on that object is called.
//
// The order for one pointer:
//   press:    PointerDown, then InitializePotentialDrag on the drag handler
//   movement: once it has moved dragThreshold pixels from the press, BeginDrag, then Drag in every
//             frame in which it moves (the frame of BeginDrag included)
//   release:  PointerUp on the pressed object; Click when the release is over the object that took the
//             press and the press is still eligible; then EndDrag when a drag began
// A drag going to another object than the press cancels the click (PointerUp is sent when it begins).
// Enter and Exit follow the object under the pointer; a finger enters on its press and exits on release.
#include "engine/ui/PointerEventData.h"

namespace eng {

class PointerEnterHandler {
  public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};

class PointerExitHandler {
  public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};

class PointerDownHandler {
  public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};

class PointerUpHandler {
  public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};

class PointerClickHandler {
  public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};

class InitializePotentialDragHandler {
  public:
    virtual ~InitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};

class BeginDragHandler {
  public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};

class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};

class EndDragHandler {
  public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

class ScrollHandler {
  public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};

}  // namespace eng
