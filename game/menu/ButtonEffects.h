#pragma once
// What the two kinds of level buttons share: the uniform press tweens and the activation effect, a copy
// of a highlight image laid exactly over it that grows to four times its size while it fades out.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"

namespace button_effects {

inline constexpr float kActivationTime = 0.75f;

// A part taking a pack's colour: a renderer's material (its own instance, so the shared one stays as it
// is) and a UI image, whichever the part has.
void Tint(eng::GameObject& part, eng::Color c);
// A tween of the object's uniform scale (all three axes); it does not cancel one under way.
void ScaleTo(eng::GameObject& object, float scale, float time, eng::Ease ease);
// The copy's sequence, or an empty one when the copy carries no image (the copy then stays as it is).
// With destroyWhenDone the copy goes when it has faded.
eng::Sequence ThrowOffCopy(eng::GameObject& highlight, bool destroyWhenDone);

}  // namespace button_effects
