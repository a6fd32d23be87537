/*
 * Builds a closed fan of triangles round a centre vertex and rebuilds it each frame from the
 * current time. Start must run first, since Update needs its mesh filter and start time.
 */
#include "game/ui/BlobbyMesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void BlobbyMesh::Build(eng::Mesh& mesh, int sides, float wobble1, float wobble2, float t, float k) {
    const int n = std::max(0, sides);
    std::vector<eng::Vec3> vertices{{0, 0, 0}};
    for (int i = 0; i < n; ++i) {
        const float theta = static_cast<float>(i) * kTwoPi / static_cast<float>(n);
        // The multiples of theta are whole numbers, so the ripples meet without a seam after a
        // full turn. They add at most 0.12 to the radius, whatever k is.
        const float r = 0.5f * k + 0.05f * std::sin(t * wobble1 + 10 * theta) +
                        0.04f * std::sin(t * wobble2 + 13 * theta) +
                        0.03f * std::sin(17 * theta - t * wobble1);
        vertices.push_back({std::sin(theta) * r, std::cos(theta) * r, 0});
    }
    std::vector<int> triangles;
    for (int i = 0; i + 2 <= n; ++i) triangles.insert(triangles.end(), {0, i + 1, i + 2});
    // Closes the fan: with n = 48 the loop ends at {0, 47, 48}, and this adds {0, 48, 1}.
    if (n > 0) triangles.insert(triangles.end(), {0, n, 1});
    mesh.SetVertices(vertices);
    mesh.SetTriangles(std::move(triangles));
    mesh.SetNormals(std::vector<eng::Vec3>(vertices.size(), eng::Vec3{0, 0, -1}));
    const eng::Rect box = mesh.bounds();
    std::vector<eng::Vec2> uv;
    for (const eng::Vec3& v : vertices)
        uv.push_back({box.w != 0 ? v.x / box.w : 0, box.h != 0 ? v.y / box.h : 0});
    mesh.SetUV(std::move(uv));
}

void BlobbyMesh::Start() {
    filter_ = gameObject().GetComponent<eng::MeshFilter>();
    startedAt_ = eng::Time::time();
}

void BlobbyMesh::Update() {
    eng::MeshFilter* filter = filter_.get();
    if (!filter) return;
    float t = eng::Time::time();
    bool done = wobbleFor > 0 && t >= startedAt_ + wobbleFor;
    // Pins the last build to the exact end time, so the held shape doesn't depend on when the
    // frame fell.
    if (done) t = startedAt_ + wobbleFor;
    Build(filter->mesh(), SidesCount, WobbleSpeed1, WobbleSpeed2, t, transform().localScale.x);
    if (done) SetEnabled(false);
}
