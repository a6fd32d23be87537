#pragma once
// A UI image: a sprite (or a flat colour without one) drawn over the element's rectangle, whole
// (simple), as a 9-slice that keeps its borders (sliced), or partly shown by fillAmount (filled:
// horizontal, vertical or radial). Sprite pixels per unit against the canvas's reference of 100 give
// the image's pixel density, and pixelsPerUnitMultiplier scales it further (a sliced border of b sprite
// pixels is b / (ppu / 100 * multiplier) canvas units wide).
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace eng {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// Where a fill starts. Horizontal: Left, Right. Vertical: Bottom, Top. Radial: Bottom, Right, Top, Left.
struct FillOrigin {
    static constexpr int Left = 0, Right = 1;
    static constexpr int Bottom = 0, Top = 1;
    static constexpr int RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3;
};

class UiImage : public Graphic {
  public:
    ENG_COMPONENT(UiImage)

    static constexpr float kReferencePixelsPerUnit = 100;

    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    bool fillCenter = true;  // sliced: draw the middle part
    bool preserveAspect = false;
    float pixelsPerUnitMultiplier = 1;
    // The 9-slice borders in sprite pixels: left, bottom, right, top.
    Vec4 border{};

    // Canvas units per sprite pixel's inverse: sprite ppu / 100 * multiplier.
    float pixelsPerUnit() const;
    // Sizes the element to the sprite's pixels at the image's density.
    void SetNativeSize();

    std::shared_ptr<TextureBase> mainTexture() const override;

  protected:
    void OnPopulateMesh(UiMesh& mesh) override;
    bool MeshInputsChanged() override;

  private:
    struct Inputs {
        const Sprite* sprite = nullptr;
        ImageType type = ImageType::Simple;
        FillMethod fillMethod = FillMethod::Radial360;
        int fillOrigin = 0;
        bool fillClockwise = true, fillCenter = true, preserveAspect = false;
        float fillAmount = 1, multiplier = 1;
        Vec4 border{};
        bool operator==(const Inputs&) const = default;
    };
    Inputs CurrentInputs() const;
    Rect DrawingRect(const Rect& r) const;
    void AddSliced(UiMesh& mesh, const Rect& r, const Rect& uv) const;
    void AddFilled(UiMesh& mesh, const Rect& r, const Rect& uv) const;
    void AddRadial(UiMesh& mesh, const Rect& r, const Rect& uv) const;

    Inputs built_;
};

}  // namespace eng
