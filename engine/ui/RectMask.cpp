/*
 * Reads the clip from the same object's RectTransform on every call, with nothing cached between
 * calls.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {

Rect RectMask::ScreenClipRect() const {
    auto* rt = gameObject().GetComponent<RectTransform>();
    return rt ? rt->ScreenBounds() : Rect{};
}

}  // namespace eng
