#pragma once
// Triangle geometry of a scene or UI object in its own units: positions, triangles (three indices each),
// normals and texture coordinates per vertex, and the bounding box of the positions. Every change bumps
// the revision, so whoever draws the mesh knows when to rebuild what it made from it.
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Mesh {
  public:
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    const std::vector<Vec3>& normals() const { return normals_; }
    const std::vector<Vec2>& uv() const { return uv_; }
    // The box of the positions (x, y), as of the last SetVertices.
    Rect bounds() const { return bounds_; }
    long revision() const { return revision_; }

    void SetVertices(std::vector<Vec3> v);
    void SetTriangles(std::vector<int> t);
    void SetNormals(std::vector<Vec3> n);
    void SetUV(std::vector<Vec2> uv);
    void Clear();

  private:
    std::vector<Vec3> vertices_;
    std::vector<int> triangles_;
    std::vector<Vec3> normals_;
    std::vector<Vec2> uv_;
    Rect bounds_{};
    long revision_ = 0;
};

}  // namespace eng
