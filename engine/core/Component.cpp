/*
 * Reads placement, name and activity through the owning object and reports changes of the enabled
 * flag to Lifecycle.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"

namespace eng {

Transform& Component::transform() const {
    return owner_->transform();
}
const std::string& Component::name() const {
    return owner_->name();
}

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Before attachment only the flag changes; Attach brings Lifecycle in later.
    if (owner_) Lifecycle::ComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

}  // namespace eng
