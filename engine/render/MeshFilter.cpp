/*
 * Makes the filter's own mesh once and points sharedMesh at it too.
 */
#include "engine/render/MeshFilter.h"

namespace eng {

Mesh& MeshFilter::mesh() {
    if (!own_) {
        own_ = sharedMesh ? std::make_shared<Mesh>(*sharedMesh) : std::make_shared<Mesh>();
        sharedMesh = own_;
    }
    return *own_;
}

}  // namespace eng
