#pragma once
// Holds the mesh of its object. The shared mesh may be used by several objects; mesh() gives this
// object its own copy on first use (a copied filter gets its own copy again), so changing it changes
// only this object.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace eng {

class MeshFilter : public Component {
  public:
    ENG_COMPONENT(MeshFilter)

    MeshFilter() = default;
    MeshFilter(const MeshFilter& o) : Component(o), sharedMesh(o.sharedMesh) {}

    std::shared_ptr<Mesh> sharedMesh;

    // This object's own mesh, made from the shared one (or empty) the first time.
    Mesh& mesh();
    // The mesh drawn: the own one once made, else the shared one; null when there is neither.
    const Mesh* drawnMesh() const { return own_ ? own_.get() : sharedMesh.get(); }

  private:
    std::shared_ptr<Mesh> own_;
};

}  // namespace eng
