#include "game/play/FoundDifferencesIndicatorElement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiImage.h"

void FoundDifferencesIndicatorElement::Awake() {
    if (!imageComponent) imageComponent = gameObject().GetComponent<eng::UiImage>();
    // Until it is first turned on or off the light keeps its authored colour.
    if (eng::UiImage* image = imageComponent.get()) image->sprite = spriteOff;
}

void FoundDifferencesIndicatorElement::TurnOn() {
    if (eng::UiImage* image = imageComponent.get()) {
        image->sprite = spriteOn;
        image->color = spriteOnColor;
    }
}

void FoundDifferencesIndicatorElement::TurnOff() {
    if (eng::UiImage* image = imageComponent.get()) {
        image->sprite = spriteOff;
        image->color = spriteOffColor;
    }
}
