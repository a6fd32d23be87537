#pragma once
// Enlarges a group of the menu on a screen taller than wide, where the menu's canvas keeps the landscape
// reference and so grows tall: the group scales by `scale` about its pivot and moves by `offset`. It
// follows the screen's shape every frame, so a resized window re-lays out at once; wide screens keep the
// authored layout.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class NarrowScale : public eng::Component {
  public:
    ENG_COMPONENT(NarrowScale)

    float scale = 1.6f;
    eng::Vec2 offset{0, 0};

  protected:
    void Awake() override;
    void LateUpdate() override { Apply(); }

  private:
    void Apply();
    eng::Vec2 authored_;
    int shown_ = -1;  // 0 wide, 1 narrow, -1 not applied yet
};
