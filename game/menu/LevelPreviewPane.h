#pragma once
// The level tab's pane: Setup fills it with one preview per level of a pack, three to a column, columns
// from left to right, and sizes the pane's width to the columns. Three rows and `margins` above and below
// fill the pane's height exactly; the same gap separates the columns. The k-th preview pops in after
// (k + 1) × appearDelay. The template must not be a child of the pane, which Setup empties first.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class LevelPreviewPane : public eng::Component {
  public:
    ENG_COMPONENT(LevelPreviewPane)

    static constexpr int kRows = 3;

    eng::Ref<eng::GameObject> levelPreviewObject;
    float margins = 20;
    float appearDelay = 0.05f;

    void Setup(const std::string& packID);
    // For binding in the authored setup; does nothing.
    void Disable() {}
};
