/*
 * Holds references to the member toggles and turns the others off when one reports itself on; the
 * toggles register and unregister themselves.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace eng {

void ToggleGroup::Register(Toggle& t) {
    // Drops dead references and any earlier entry for this toggle, so registering twice leaves one
    // entry.
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.get() == &t; });
    toggles_.emplace_back(&t);
}

void ToggleGroup::Unregister(Toggle& t) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.get() == &t; });
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (const auto& r : toggles_)
        if (Toggle* t = r.get(); t && t->isActiveAndEnabled()) out.push_back(t);
    return out;
}

bool ToggleGroup::AnyTogglesOn() const {
    auto all = toggles();
    return std::any_of(all.begin(), all.end(), [](const Toggle* t) { return t->isOn(); });
}

void ToggleGroup::NotifyToggleOn(Toggle& on) {
    // Walks the copy that toggles() returns, so listeners may change the membership during the
    // loop.
    for (Toggle* t : toggles())
        if (t != &on && t->isOn()) t->SetIsOn(false);
}

}  // namespace eng
