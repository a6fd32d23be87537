#pragma once
// An image that under a mask draws only where the mask's shape is absent (an inverted mask): its
// rendering material is a copy of the plain one with the stencil comparison set to "not equal".
#include <memory>

#include "engine/ui/UiImage.h"

class CutoutMaskUI : public eng::UiImage {
  public:
    ENG_COMPONENT(CutoutMaskUI)

    std::shared_ptr<eng::Material> materialForRendering() const override;
};
