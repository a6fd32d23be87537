/*
 * Caches a graphic's mesh and rebuilds it on request when its inputs changed. mesh() compares the
 * current rectangle and colour with those of the last build, and OnPopulateMesh supplies the
 * geometry.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void Graphic::Awake() {
    if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

const UiMesh& Graphic::mesh() {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    // MeshInputsChanged stands first so that short-circuiting never skips it: an override may
    // record what it saw on each call.
    if (MeshInputsChanged() || verticesDirty_ || r != builtRect_ || color != builtColor_) {
        mesh_.Clear();
        OnPopulateMesh(mesh_);
        builtRect_ = r;
        builtColor_ = color;
        verticesDirty_ = false;
        ++meshBuilds_;
    }
    return mesh_;
}

void Graphic::OnPopulateMesh(UiMesh& mesh) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    mesh.AddQuad(rt->rect(), color);
}

}  // namespace eng
