/*
 * Animates a single found-count light: the light goes dark, a fill image grows over it, and at the
 * end the light comes on and the fill is hidden. PlayOnLight finds the light by index and calls
 * Play on it.
 */
#include "game/play/LightFill.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/play/FoundDifferencesIndicator.h"
#include "game/play/FoundDifferencesIndicatorElement.h"

void LightFill::Play() {
    eng::GameObject* f = fill.get();
    auto* element = gameObject().GetComponent<FoundDifferencesIndicatorElement>();
    if (!f || !element) return;
    // Ends a run still in progress; its closing callback would otherwise hide the fill in the
    // middle of the new one.
    seq_.Kill();
    // Empty ring underneath while the fill grows; lit again at the end whatever happened meanwhile.
    element->TurnOff();
    f->SetActive(true);
    f->transform().localScale = {0, 0, 0};
    // The callback runs later, when either object may be gone, so it holds references and checks
    // them instead of raw pointers.
    eng::Ref<eng::GameObject> fillRef(f);
    eng::Ref<FoundDifferencesIndicatorElement> elementRef(element);
    seq_ = eng::Sequence::Create()
               .Append(eng::Tween::LocalScale(f->transform(), 1.f, kDuration).SetEase(eng::Ease::OutBack))
               .AppendCallback([fillRef, elementRef] {
                   if (auto* e = elementRef.get()) e->TurnOn();
                   if (auto* o = fillRef.get()) o->SetActive(false);
               })
               .SetLink(gameObject());
}

void LightFill::PlayOnLight(int index) {
    FoundDifferencesIndicator* indicator = FoundDifferencesIndicator::instance.get();
    // The index is checked before the cast to size_t, where a negative one would turn into a huge
    // number.
    if (!indicator || index < 0 || index >= static_cast<int>(indicator->indicators.size())) return;
    if (auto* element = indicator->indicators[static_cast<size_t>(index)].get())
        if (auto* light = element->gameObject().GetComponent<LightFill>()) light->Play();
}
