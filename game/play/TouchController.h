#pragma once
// The meeting point of both comparison panels' pointers: the panels report presses, drags, releases and
// clicks; the controlling camera reads one pan movement, one pinch amount and the queued clicks per frame.
// Used only through its static operations, so the panels need no reference to it.
#include <deque>
#include <map>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/play/ZqClick.h"
#include "game/play/ZqTouchEvent.h"

class TouchController : public eng::Component {
  public:
    ENG_COMPONENT(TouchController)

    // The registry of the open level scene; the first use after a scene change starts it empty.
    static TouchController* Instance();

    static int TouchCount();
    // The press of a pointer; its position is kept so that a finger that never moves still anchors a pinch.
    static void PotentialDrag(int pointerId, eng::Vec2 screenPosition);
    static void BeginDrag(int pointerId);
    static void DragPercent(int pointerId, eng::Vec2 screenPosition, eng::Vec2 screenDelta,
                            eng::Vec2 percentDelta);
    static void EndDrag(int pointerId);
    // Whether the release counts as a click: no drag and no other finger down.
    static bool Click(int pointerId);
    static void RegisterClick(eng::Vec2 pos, int source);
    static std::optional<ZqClick> GetClick();
    static eng::Vec2 GetDrag();
    static float GetZoom();
    static void ResetZoom();

  private:
    ZqTouchEvent& Track(int pointerId);
    ZqTouchEvent& TrackedOrRepaired(int pointerId);

    std::map<int, ZqTouchEvent> touchEvents;
    std::deque<ZqClick> clicks;
    static inline eng::Ref<TouchController> diffController;
};
