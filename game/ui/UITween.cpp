/*
 * Animates the object from startingValue to the position or scale it has when SetupTween runs. The
 * start value is set at once, so the object holds it during the delay. With loop set, a callback
 * at the sequence's end calls SetupTween again, which repeats the delay and reads the end value
 * anew.
 */
#include "game/ui/UITween.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/RectTransform.h"

void UITween::Start() {
    if (autoStart) SetupTween(tweenType);
}

void UITween::DeleteMe() {
    eng::Destroy(gameObject());
}

void UITween::SetupTween(UITweenType type) {
    if (isDestroyed) return;
    eng::Sequence seq = eng::Sequence::Create().PrependInterval(delay).SetLink(gameObject());
    if (type == UITweenType::Position) {
        if (eng::RectTransform* rect = gameObject().GetComponent<eng::RectTransform>()) {
            // Read before the next line overwrites it, as this is the tween's end value.
            eng::Vec2 open = rect->anchoredPosition();
            rect->SetAnchoredPosition(startingValue.xy());
            // The lambdas outlive this call, so they hold a Ref and test it at each use.
            eng::Ref<eng::RectTransform> r(rect);
            seq.Append(eng::Tween::To<eng::Vec2>([r] { return r ? r->anchoredPosition() : eng::Vec2{}; },
                                                 [r](eng::Vec2 v) {
                                                     if (r) r->SetAnchoredPosition(v);
                                                 },
                                                 open, tweenTime)
                           .SetEase(easeType));
        }
    } else if (type == UITweenType::Scale) {
        eng::Vec3 open = transform().localScale;
        transform().localScale = startingValue;
        seq.Append(eng::Tween::LocalScale(transform(), open, tweenTime).SetEase(easeType));
    }
    if (loop) {
        eng::Ref<UITween> self(this);
        seq.AppendCallback([self, type] {
            if (UITween* t = self.get(); t && !t->isDestroyed) t->SetupTween(type);
        });
    }
}
