#pragma once
// Turns queued raw pointer input into handler calls, one record per pointer, so several fingers each get
// their own press, drag and release. The order of calls is written down in EventHandlers.h. Movements
// of one pointer are merged until its next press or release or the end of the queue, so a handler sees
// at most one movement per frame and pointer between those.
#include <map>
#include <variant>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerInput.h"

namespace eng {

class PointerDispatcher {
  public:
    // Two presses on one object closer than this count as a double click.
    static constexpr float kMultiClickSeconds = 0.3f;

    void Queue(const PointerInput& input) { queue_.emplace_back(input); }
    void Queue(const ScrollInput& input) { queue_.emplace_back(input); }
    void DropQueued() { queue_.clear(); }
    // Delivers everything queued so far.
    void Dispatch(float dragThreshold);

    // The pointer's record while it is down (or, for the mouse, while it hovers); null otherwise.
    const PointerEventData* Pointer(int id) const;

  private:
    struct LastPress {
        Ref<GameObject> object;
        float time = 0;
        int count = 0;
    };

    void Press(int id, Vec2 position);
    void Move(PointerEventData& data, Vec2 position);
    void Release(int id, Vec2 position, bool cancelled);
    void Scroll(const ScrollInput& input);
    void EnterExit(PointerEventData& data, GameObject* target);

    std::vector<std::variant<PointerInput, ScrollInput>> queue_;
    std::map<int, PointerEventData> pointers_;
    std::map<int, LastPress> lastPress_;
    float dragThreshold_ = 10;
};

}  // namespace eng
