#pragma once
// Keeps a UI element square, at creation and every frame: the width follows the height (adjustWidth) or
// the height follows the width. Anchors and position stay as they are.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

class SquareButton : public eng::Component {
  public:
    ENG_COMPONENT(SquareButton)

    bool adjustWidth = true;
    eng::Ref<eng::RectTransform> rt;

  protected:
    void Awake() override;
    void Update() override { Square(); }

  private:
    void Square();
};
