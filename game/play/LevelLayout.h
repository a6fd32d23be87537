#pragma once
// Places the level scene's pictures for the screen's shape. Wider than tall: the two panels side by side
// under the top bar, as authored. Taller than wide: the pictures stacked, the left (original) picture on
// top, each as wide as the screen allows, the credit line at the bottom. It re-lays out in the frame the
// screen changes shape (a desktop window resized or a phone turned).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class RectTransform;
}

struct LevelLayoutRects {
    bool portrait = false;
    float panel = 0;  // side of each square panel
    // Centres relative to the canvas centre, in canvas units, y up.
    eng::Vec2 left, right;
    eng::Vec2 overlaySize, overlay;
    eng::Vec2 credit;
    float creditWidth = 0;
    // Where the first tutorial's prompt stands: between the pictures.
    eng::Vec2 prompt;
};

class LevelLayout : public eng::Component {
  public:
    ENG_COMPONENT(LevelLayout)

    static constexpr float kTopBar = 120;
    // The canvas size the level canvas gets on a screen of that many pixels (see CanvasExpand).
    static eng::Vec2 CanvasUnitsFor(int screenWidth, int screenHeight);
    static LevelLayoutRects Compute(eng::Vec2 canvas);

    // Authored: the panels (pivot top-left), their frames, the blocking overlay, the credit, the prompt.
    eng::Ref<eng::RectTransform> panelL, panelR, borderL, borderR, overlay, credit, prompt;
    // The card with the full licence note, just above the credit line.
    eng::Ref<eng::RectTransform> note;

    void Apply();

  protected:
    void Awake() override { Apply(); }
    void Update() override { Apply(); }

  private:
    eng::Vec2 laidOutFor_{-1, -1};
};
