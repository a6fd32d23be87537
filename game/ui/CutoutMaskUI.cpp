/*
 * Sets the stencil comparison on a clone, leaving the base image's own material unchanged; without
 * one, a new material is used.
 */
#include "game/ui/CutoutMaskUI.h"

#include "engine/ui/Mask.h"

std::shared_ptr<eng::Material> CutoutMaskUI::materialForRendering() const {
    std::shared_ptr<eng::Material> plain = eng::UiImage::materialForRendering();
    std::shared_ptr<eng::Material> copy = plain ? plain->Clone() : eng::Material::Create();
    copy->SetInt("_StencilComp", eng::Mask::kStencilNotEqual);
    return copy;
}
