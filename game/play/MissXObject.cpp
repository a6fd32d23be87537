/*
 * Plays the cross's whole life as one sequence of 0.25 s growing, 1.5 s waiting and 0.35 s
 * shrinking, about 2.1 s in all, then destroys the object.
 */
#include "game/play/MissXObject.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

void MissXObject::Start() {
    eng::Transform& t = transform();
    t.localScale = {0, 0, 0};
    // Checked again in the callback, since the object may be destroyed before the sequence ends.
    eng::Ref<MissXObject> self(this);
    seq = eng::Sequence::Create()
              .Append(eng::Tween::LocalScale(t, eng::Vec3::One(), 0.25f).SetEase(eng::Ease::OutBack))
              .AppendInterval(1.5f)
              .Append(eng::Tween::LocalScale(t, eng::Vec3{}, 0.35f).SetEase(eng::Ease::OutQuad))
              .AppendCallback([self] {
                  if (MissXObject* me = self.get(); me && !me->isDestroyed) eng::Destroy(me->gameObject());
              })
              .SetLink(gameObject());
}
