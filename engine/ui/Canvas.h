#pragma once
// The root of a UI tree drawn over the screen. A root canvas covers the screen: its rectangle is the
// screen size divided by the scale factor and its transform maps canvas units to screen pixels, so the
// "world" of every element below it is the screen (pixels, origin bottom-left, y up). Canvases draw by
// ascending sortingOrder, ties in the order they were enabled. A canvas below another canvas is part of
// that canvas's tree.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {

class RectTransform;

class Canvas : public Component {
  public:
    ENG_COMPONENT(Canvas)

    int sortingOrder = 0;
    // Drawn over the rest of the screen as an overlay (a curtain, a transition): while only the overlay
    // changes, the screen under it is kept and not drawn again (see RenderDevice::BeginOverlay).
    bool overlay = false;

    // The factor from canvas units to screen pixels, as of the last layout (the root canvas's scaler's,
    // else 1).
    float scaleFactor() const;
    bool isRootCanvas() const;
    // The root canvas this one belongs to (itself when it is a root).
    Canvas* rootCanvas();
    // The canvas's rectangle; added to the object when missing.
    RectTransform& rectTransform();

    // Covers the screen at the current scale factor and lays out every element below.
    void UpdateLayout();

    // Enabled root canvases on active objects, in drawing order (back to front).
    static std::vector<Canvas*> RootCanvasesInDrawOrder();
    // Lays out every root canvas (once per frame before pointer dispatch and before drawing).
    static void UpdateAllLayouts();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    float scaleFactor_ = 1;
    long enableSerial_ = 0;
};

}  // namespace eng
