/*
 * Finds the graphic that shapes a mask and recognises cut-out materials by their stencil
 * comparison; a null material is no cut-out.
 */
#include "engine/ui/Mask.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"

namespace eng {

Graphic* Mask::graphic() const {
    return gameObject().GetComponent<Graphic>();
}

bool Mask::IsCutout(const Material* material) {
    return material && material->GetInt("_StencilComp", 0) == kStencilNotEqual;
}

}  // namespace eng
