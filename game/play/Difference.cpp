#include "game/play/Difference.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/play/HintBeacon.h"

void Difference::Awake() {
    found = false;
    spriteRenderers.clear();
    for (eng::SpriteRenderer* r : gameObject().GetComponentsInChildren<eng::SpriteRenderer>())
        spriteRenderers.emplace_back(r);
    if (auto* hint = hintGameObject.get()) hintRenderer = hint->GetComponent<eng::SpriteRenderer>();
    HideMarker();
}

void Difference::Clicked() {
    found = true;
    if (eng::GameObject* b = hintBeacon.get())
        if (auto* beacon = b->GetComponent<HintBeacon>()) beacon->Stop();
    // Before the pop shrinks the marker to nothing.
    eng::Vec3 size = transform().localScale;
    ShowMarker();
    Burst(std::max(std::abs(size.x), std::abs(size.y)));
}

void Difference::Burst(float size) {
    eng::GameObject* burst = foundBurst.get();
    eng::GameObject* side = gameObject().parent();
    if (!burst || !side) return;
    eng::GameObject& copy = eng::GameObject::Instantiate(*burst, side);
    // Sized to the difference, within bounds so that tiny and huge areas still read as a burst.
    eng::Vec3 placed = transform().localPosition;
    copy.transform().localPosition = {placed.x, placed.y, placed.z - 0.5f};
    float k = std::clamp(size, 0.5f, 1.4f);
    copy.transform().localScale = {k, k, 1};
}

void Difference::ShowFoundAtOnce() {
    found = true;
    for (const auto& m : MarkerObjects)
        if (auto* o = m.get()) o->SetActive(true);
}

void Difference::ShowMarker() {
    for (const auto& m : MarkerObjects)
        if (auto* o = m.get()) o->SetActive(true);
    // The whole marker pops from nothing to its placed size with a slight overshoot.
    eng::Transform& t = transform();
    eng::Vec3 placed = t.localScale;
    t.localScale = {0, 0, 0};
    eng::Sequence::Create()
        .Append(eng::Tween::LocalScale(t, placed, 0.2f).SetEase(eng::Ease::OutBack))
        .SetLink(gameObject());
}

void Difference::HideMarker() {
    for (const auto& m : MarkerObjects)
        if (auto* o = m.get()) o->SetActive(false);
    HideHintMarker();
}

void Difference::ShowHintMarker() {
    if (auto* hint = hintGameObject.get()) hint->SetActive(true);
}

void Difference::HideHintMarker() {
    if (auto* hint = hintGameObject.get()) hint->SetActive(false);
}

void Difference::ShowHint() {
    eng::GameObject* hint = hintGameObject.get();
    if (!hint) return;
    // A hint given while one still plays starts over rather than being cut short by the old one's end.
    hintSeq.Kill();
    hint->SetActive(true);
    hint->transform().localScale = {0, 0, 0};
    eng::Ref<eng::GameObject> hintRef(hint);
    eng::Ref<Difference> self(this);
    hintSeq = eng::Sequence::Create()
                  .Append(eng::Tween::Value(0, 1, 0.5f,
                                            [hintRef, self](float v) {
                                                eng::GameObject* h = hintRef.get();
                                                Difference* d = self.get();
                                                if (!h || !d) return;
                                                float k = 0.5f + 1.5f * v;
                                                h->transform().localScale = {k, k, k};
                                                // 3.142 rather than pi: the last step lands just past
                                                // the half turn and clamps to fully transparent.
                                                d->SetHintAlpha(std::clamp(std::sin(3.142f * v), 0.f, 1.f));
                                            }))
                  .AppendCallback([hintRef] {
                      if (auto* h = hintRef.get()) h->SetActive(false);
                  })
                  .SetLink(gameObject());
    if (eng::GameObject* b = hintBeacon.get())
        if (auto* beacon = b->GetComponent<HintBeacon>()) beacon->Play();
}

void Difference::SetAlpha(float alpha) {
    for (const auto& r : spriteRenderers)
        if (auto* sr = r.get()) sr->color.a = alpha;
}

void Difference::SetHintAlpha(float alpha) {
    if (auto* sr = hintRenderer.get()) sr->color.a = alpha;
}
