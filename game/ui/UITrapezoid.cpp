/*
 * Builds the trapezoid as four corners and two triangles from the stored percentages.
 */
#include "game/ui/UITrapezoid.h"

#include "engine/ui/RectTransform.h"

void UITrapezoid::SetSize(float topSize, float bottomSize, Orientation orientation) {
    topPercent = topSize;
    bottomPercent = bottomSize;
    shapeOrientation = orientation;
}

void UITrapezoid::OnPopulateMesh(eng::UiMesh& mesh) {
    mesh.Clear();
    eng::RectTransform* rt = rectTransform();
    if (!rt) return;
    const float w = rt->size().x, h = rt->size().y;
    const float f = static_cast<float>(static_cast<int>(shapeOrientation)) * 0.5f;
    // B and T are the widths left free beside the bottom and top edges. With w = 200, topPercent
    // 50 and Center, T = 100 and f = 0.5, so the top edge runs from x = 50 to 150.
    const float B = w - w * bottomPercent / 100, T = w - w * topPercent / 100;
    const eng::Vec2 corners[] = {{B * f, 0}, {T * f, h}, {w - T * (1 - f), h}, {w - B * (1 - f), 0}};
    const eng::Color c = Quantize8(color);
    for (const eng::Vec2& p : corners) {
        eng::UiVertex v = DefaultVertex();
        v.color = c;
        v.position = p;
        mesh.AddVertex(v);
    }
    mesh.AddTriangle(0, 1, 2);
    mesh.AddTriangle(2, 3, 0);
}
