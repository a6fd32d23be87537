#pragma once
// The menu's pack strip: on its first frame it lays out one copy of its pack button template per pack of
// the level bank, left to right in the bank's order, centred in the pane's height with the same gap
// between neighbours, and sizes its own width to the row (a row wider than its parent shrinks to fit). Each
// button gets its pack's id, colour, name (in the device language) and lock state, and slides in
// `globalDelay` + i × `appearDelay` after the pane's first frame. The pane builds once and keeps the children
// it already has.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class LevelPackPane : public eng::Component {
  public:
    ENG_COMPONENT(LevelPackPane)

    eng::Ref<eng::GameObject> packObject;
    float margins = 40;
    float globalDelay = 0.1f;
    float appearDelay = 0.08f;

  protected:
    void Start() override;
};
