#pragma once
// Geometry a UI graphic draws: triangles in the element's local units (relative to its pivot, y up),
// vertex colours 0..1 and texture coordinates 0..1 (v down, as the device samples).
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct UiVertex {
    Vec2 position;
    Color color = Color::White();
    Vec2 uv;
};

struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<int> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    int AddVertex(const UiVertex& v) {
        vertices.push_back(v);
        return static_cast<int>(vertices.size()) - 1;
    }
    void AddTriangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
    // A rectangle (local units, y up) showing the uv rectangle (v down: uv.y is the top edge).
    void AddQuad(const Rect& r, const Color& color, const Rect& uv = {0, 0, 1, 1}) {
        int i = AddVertex({{r.x, r.y}, color, {uv.x, uv.yMax()}});
        AddVertex({{r.x, r.yMax()}, color, {uv.x, uv.y}});
        AddVertex({{r.xMax(), r.yMax()}, color, {uv.xMax(), uv.y}});
        AddVertex({{r.xMax(), r.y}, color, {uv.xMax(), uv.yMax()}});
        AddTriangle(i, i + 1, i + 2);
        AddTriangle(i + 2, i + 3, i);
    }
};

}  // namespace eng
