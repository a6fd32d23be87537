/*
 * Replaces a mesh's arrays whole and bumps the revision on each call, even when the data is the
 * same. Nothing here checks indices or array lengths against the vertices.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace eng {

void Mesh::SetVertices(std::vector<Vec3> v) {
    vertices_ = std::move(v);
    if (vertices_.empty()) {
        bounds_ = {};
    } else {
        // Starting from the first vertex instead of 0 keeps a mesh that lies away from the origin
        // from getting a box stretched to it.
        float x0 = vertices_[0].x, x1 = x0, y0 = vertices_[0].y, y1 = y0;
        for (const Vec3& p : vertices_) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        bounds_ = {x0, y0, x1 - x0, y1 - y0};
    }
    ++revision_;
}

void Mesh::SetTriangles(std::vector<int> t) {
    triangles_ = std::move(t);
    ++revision_;
}

void Mesh::SetNormals(std::vector<Vec3> n) {
    normals_ = std::move(n);
    ++revision_;
}

void Mesh::SetUV(std::vector<Vec2> uv) {
    uv_ = std::move(uv);
    ++revision_;
}

void Mesh::Clear() {
    vertices_.clear();
    triangles_.clear();
    normals_.clear();
    uv_.clear();
    bounds_ = {};
    ++revision_;
}

}  // namespace eng
