#include "game/play/FoundDifferencesIndicatorElement.h"

void FoundDifferencesIndicatorElement::Awake() {}

void FoundDifferencesIndicatorElement::TurnOn() {}

void FoundDifferencesIndicatorElement::TurnOff() {}
