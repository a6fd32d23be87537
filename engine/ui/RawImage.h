#pragma once
// Shows a whole texture or a render texture (a camera's view) over the element's rectangle. uvRect picks
// the part shown, 0..1 over the texture with the origin at its top-left corner (v down).
#include <memory>

#include "engine/core/Math.h"
#include "engine/gfx/TextureBase.h"
#include "engine/ui/Graphic.h"

namespace eng {

class RawImage : public Graphic {
  public:
    ENG_COMPONENT(RawImage)

    std::shared_ptr<TextureBase> texture;
    Rect uvRect{0, 0, 1, 1};

    std::shared_ptr<TextureBase> mainTexture() const override { return texture; }

  protected:
    void OnPopulateMesh(UiMesh& mesh) override;
    bool MeshInputsChanged() override { return uvRect != builtUv_; }

  private:
    Rect builtUv_{};
};

}  // namespace eng
