/*
 * Runs one tween sequence per element, linked to that element's object. Awake hides the elements
 * and starts the opening sequences; CloseAll starts the closing ones, plus a separate timer that
 * destroys the popup. Both work from the same TweenTime and Delay values.
 */
#include "game/ui/PopupTween.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/UiImage.h"

namespace {
// A fade step: the graphic's colour as it is now, with only its alpha replaced.
std::function<void(float)> AlphaWriter(eng::Ref<eng::UiImage> graphic) {
    // The reference is looked up at every step, so a graphic destroyed in mid-fade is skipped.
    return [graphic](float a) {
        if (eng::UiImage* g = graphic.get()) g->color.a = a;
    };
}

// Only the flagged axes go to zero: with TweenScaleX alone, (1, 1, 1) becomes (0, 1, 1).
eng::Vec3 Flattened(const TweenElement& e, eng::Vec3 s) {
    return {e.TweenScaleX ? 0.f : s.x, e.TweenScaleY ? 0.f : s.y, s.z};
}
}  // namespace

void PopupTween::Awake() {
    for (TweenElement& e : TweenElements) {
        // The random offsets are written back into the element, so that ClosingTime and CloseAll
        // later use the times the opening really had.
        if (randomizeTime) e.TweenTime += eng::Random::Range(-timeDelta, timeDelta);
        if (randomizeDelay) e.Delay += eng::Random::Range(-delayDelta, delayDelta);
        eng::GameObject* element = e.PopupElement.get();
        if (!element) continue;
        eng::Sequence seq = eng::Sequence::Create().PrependInterval(e.Delay).SetLink(*element);
        if (e.TweenScaleX || e.TweenScaleY) {
            // The authored scale must be read before it is flattened, as it is the tween's target.
            eng::Vec3 open = element->transform().localScale;
            element->transform().localScale = Flattened(e, open);
            seq.Append(
                eng::Tween::LocalScale(element->transform(), open, e.TweenTime).SetEase(eng::Ease::OutBack));
        }
        if (eng::UiImage* g = element->GetComponent<eng::UiImage>(); g && e.TweenAlpha) {
            float open = g->color.a;
            g->color.a = 0;
            seq.Append(eng::Tween::Value(0, open, e.TweenTime, AlphaWriter(g)));
        }
    }
}

float PopupTween::ClosingTime() const {
    float m = 0;
    // Elements whose object is gone still count here.
    for (const TweenElement& e : TweenElements) m = std::max(m, e.TweenTime + e.Delay);
    return m;
}

void PopupTween::CloseAll() {
    const float m = ClosingTime();
    for (const TweenElement& e : TweenElements) {
        eng::GameObject* element = e.PopupElement.get();
        if (!element) continue;
        // Elements with TweenTime + Delay of 0.5 and 0.8 give m = 0.8, so they wait 0.3 and 0
        // seconds.
        eng::Sequence seq =
            eng::Sequence::Create().PrependInterval(m - (e.TweenTime + e.Delay)).SetLink(*element);
        if (e.TweenScaleX || e.TweenScaleY) {
            // The same curve as the opening, as authored.
            eng::Vec3 closed = Flattened(e, element->transform().localScale);
            seq.Append(eng::Tween::LocalScale(element->transform(), closed, e.TweenTime)
                           .SetEase(eng::Ease::OutBack));
        }
        if (eng::UiImage* g = element->GetComponent<eng::UiImage>(); g && e.TweenAlpha) {
            eng::Ref<eng::UiImage> graphic(g);
            seq.Append(eng::Tween::To<float>([graphic] { return graphic ? graphic->color.a : 0.f; },
                                             AlphaWriter(graphic), 0.f, e.TweenTime));
        }
    }
    // This timer is not linked to an object, so it holds a reference and checks that the popup
    // still exists when it fires.
    eng::Ref<eng::GameObject> self(&gameObject());
    eng::Sequence::Create().PrependInterval(m).AppendCallback([self] {
        if (eng::GameObject* o = self.get()) eng::Destroy(*o);
    });
}
