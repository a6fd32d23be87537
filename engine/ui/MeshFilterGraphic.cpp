/*
 * Copies the filter's mesh into the UI mesh, scaled to the element's rectangle. MeshInputsChanged
 * remembers which mesh and revision it last saw, so that the base class rebuilds only after a
 * change.
 */
#include "engine/ui/MeshFilterGraphic.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void MeshFilterGraphic::OnPopulateMesh(UiMesh& mesh) {
    auto* filter = gameObject().GetComponent<MeshFilter>();
    const Mesh* source = filter ? filter->drawnMesh() : nullptr;
    RectTransform* rt = rectTransform();
    if (!source || !rt) return;
    const Vec2 size = rt->size();
    const Color c = Quantize8(color);
    for (const Vec3& p : source->vertices()) {
        UiVertex v = DefaultVertex();
        // In a 200 x 100 rectangle the vertex (0.5, -0.5) lands at (100, -50); z is dropped.
        v.position = {p.x * size.x, p.y * size.y};
        v.color = c;
        mesh.AddVertex(v);
    }
    const auto& t = source->triangles();
    const int n = static_cast<int>(source->vertices().size());
    // An incomplete trailing triple is ignored, and a triangle with an index outside the vertex
    // list is left out.
    for (size_t i = 0; i + 2 < t.size(); i += 3)
        if (t[i] >= 0 && t[i] < n && t[i + 1] >= 0 && t[i + 1] < n && t[i + 2] >= 0 && t[i + 2] < n)
            mesh.AddTriangle(t[i], t[i + 1], t[i + 2]);
}

bool MeshFilterGraphic::MeshInputsChanged() {
    auto* filter = gameObject().GetComponent<MeshFilter>();
    const Mesh* source = filter ? filter->drawnMesh() : nullptr;
    const long revision = source ? source->revision() : -1;
    // The revision catches a mesh edited in place, where the pointer stays the same.
    if (source == builtMesh_ && revision == builtRevision_) return false;
    builtMesh_ = source;
    builtRevision_ = revision;
    return true;
}

}  // namespace eng
