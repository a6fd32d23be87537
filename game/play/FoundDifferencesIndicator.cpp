/*
 * Static calls reach the lights through the instance that Awake registers, and do nothing while
 * there is none. The count must be set before the lights, because lighting only walks the existing
 * list and new elements are not lit here.
 */
#include "game/play/FoundDifferencesIndicator.h"

#include "engine/core/GameObject.h"
#include "game/play/FoundDifferencesIndicatorElement.h"

void FoundDifferencesIndicator::Awake() {
    instance = this;
    indicators.clear();
}

void FoundDifferencesIndicator::SetCount(int c) {
    if (FoundDifferencesIndicator* live = instance.get()) live->SetLocalCount(c);
}

void FoundDifferencesIndicator::SetLights(int c) {
    if (FoundDifferencesIndicator* live = instance.get()) live->SetLocalLights(c);
}

void FoundDifferencesIndicator::SetLocalCount(int c) {
    if (c < 0) c = 0;
    if (static_cast<int>(indicators.size()) == c) return;
    while (static_cast<int>(indicators.size()) > c) {
        if (FoundDifferencesIndicatorElement* first = indicators.front().get()) {
            eng::GameObject& light = first->gameObject();
            // Detached first, so the light stops being a child of this object whenever the
            // destruction itself takes effect.
            light.SetParent(nullptr);
            eng::Destroy(light);
        }
        // Erased even if the reference was empty, so the loop always ends.
        indicators.erase(indicators.begin());
    }
    eng::GameObject* prefab = indicatorElementPrefab.get();
    while (prefab && static_cast<int>(indicators.size()) < c) {
        eng::GameObject& copy = eng::GameObject::Instantiate(*prefab);
        copy.SetParent(&gameObject(), true);
        copy.transform().localScale = eng::Vec3::One();
        auto* element = copy.GetComponent<FoundDifferencesIndicatorElement>();
        if (!element) break;  // the copy stays, unlisted
        indicators.emplace_back(element);
    }
}

void FoundDifferencesIndicator::SetLocalLights(int c) {
    for (size_t i = 0; i < indicators.size(); ++i) {
        FoundDifferencesIndicatorElement* e = indicators[i].get();
        if (!e) continue;
        // With c = 2 and three lights, indices 0 and 1 turn on and 2 turns off.
        if (static_cast<int>(i) < c)
            e->TurnOn();
        else
            e->TurnOff();
    }
}
