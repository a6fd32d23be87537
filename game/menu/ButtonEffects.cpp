/*
 * Provides the colouring, scaling and highlight effects that buttons start and then leave to the
 * tween engine. The functions keep no state of their own; what outlives a call is held by the
 * sequences, each linked to the object it animates.
 */
#include "game/menu/ButtonEffects.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiImage.h"

namespace button_effects {

void Tint(eng::GameObject& part, eng::Color c) {
    if (auto* renderer = part.GetComponent<eng::SpriteRenderer>()) {
        // Each call makes another clone, and a renderer without a material gets a new one.
        renderer->material = renderer->material ? renderer->material->Clone() : eng::Material::Create();
        renderer->material->color = c;
    }
    if (auto* image = part.GetComponent<eng::UiImage>()) image->color = c;
}

void ScaleTo(eng::GameObject& object, float scale, float time, eng::Ease ease) {
    eng::Sequence::Create()
        .Append(eng::Tween::LocalScale(object.transform(), scale, time).SetEase(ease))
        .SetLink(object);
}

eng::Sequence ThrowOffCopy(eng::GameObject& highlight, bool destroyWhenDone) {
    eng::GameObject& copy = eng::GameObject::Instantiate(highlight, highlight.parent());
    // The copy has the same parent as the highlight, so equal local values put it in the same
    // place.
    copy.transform().localPosition = highlight.transform().localPosition;
    copy.transform().localEulerAngles = highlight.transform().localEulerAngles;
    copy.transform().localScale = highlight.transform().localScale;
    eng::UiImage* image = copy.GetComponent<eng::UiImage>();
    if (!image) return {};
    // The tween runs long after this function returns, so it tests these references on each step.
    eng::Ref<eng::UiImage> img(image);
    eng::Ref<eng::GameObject> target(&copy);
    eng::Sequence seq =
        eng::Sequence::Create().Append(eng::Tween::Value(1, 0, kActivationTime, [img, target](float v) {
                                           if (!img || !target) return;
                                           eng::Color c = img->color;
                                           // As v falls from 1 to 0 the cube fades alpha faster
                                           // than the scale grows: at v = 0.5 alpha is 0.125 and
                                           // scale 2.5, and at 0 they are 0 and 4.
                                           img->color = {c.r, c.g, c.b, v * v * v};
                                           float s = 1 + 3 * (1 - v);
                                           target->transform().localScale = {s, s, s};
                                       }).SetEase(eng::Ease::InCubic));
    if (destroyWhenDone)
        seq.AppendCallback([target] {
            if (target) eng::Destroy(*target);
        });
    return seq.SetLink(copy);
}

}  // namespace button_effects
