/*
 * Emits one tinted quad and remembers the uvRect it used, so MeshInputsChanged can notice a later
 * change.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"

namespace eng {

void RawImage::OnPopulateMesh(UiMesh& mesh) {
    builtUv_ = uvRect;
    if (RectTransform* rt = rectTransform()) mesh.AddQuad(rt->rect(), color, uvRect);
}

}  // namespace eng
