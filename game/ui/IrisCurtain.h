#pragma once
// The loading popup's iris: the curtain's colour outside an ellipse that fits the element's rectangle
// (level 1 runs through its corners, level 0 is its centre), nothing inside it, and a soft rim between.
// The material's "_Completion" (0..1) moves it: closing, the rim comes in from the corners until the
// curtain covers everything; opening, it goes out from the centre until nothing is covered. "_Softness"
// is the rim's width in levels.
//
// Drawn the way the software screen draws fastest: IrisCurtain is the opaque part, bands of whole-pixel
// rectangles stepping along the ellipse just outside the rim (copies, and whatever they cover below is
// left out); IrisRim, on a child, is a ring of triangles whose alpha runs from nothing to whole, closed
// by a thin whole ring that fills the steps.
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

// Where the curtain shows, in screen pixels: coverage is 0 up to level `inner`, rises evenly to 1 at
// `outer`, and stays 1 beyond.
struct IrisShape {
    eng::Rect bounds;  // the element on the screen
    float inner = 0, outer = 0;
    bool empty() const { return inner >= 1 || bounds.w <= 0 || bounds.h <= 0; }
    bool full() const { return outer <= 0; }
    bool operator==(const IrisShape&) const = default;
};

class IrisCurtain : public eng::Graphic {
  public:
    ENG_COMPONENT(IrisCurtain)

    // Closing starts from nothing covered, opening from everything covered.
    bool closing = true;

    IrisShape shape() const;

  protected:
    void OnPopulateMesh(eng::UiMesh& mesh) override;
    bool MeshInputsChanged() override;

  private:
    IrisShape built_;
};

class IrisRim : public eng::Graphic {
  public:
    ENG_COMPONENT(IrisRim)

    // Segments of the ellipse: a chord strays under half a pixel inside it on a 4K screen.
    static constexpr int kSegments = 160;

    eng::Ref<IrisCurtain> curtain;

  protected:
    void OnPopulateMesh(eng::UiMesh& mesh) override;
    bool MeshInputsChanged() override;

  private:
    IrisShape built_;
};
