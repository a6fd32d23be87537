#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {

float UiImage::pixelsPerUnit() const {
    float ppu = sprite ? sprite->pixelsPerUnit() / kReferencePixelsPerUnit : 1.f;
    return ppu * (pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1.f);
}

void UiImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    float ppu = pixelsPerUnit();
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({sprite->rect().w / ppu, sprite->rect().h / ppu});
}

std::shared_ptr<TextureBase> UiImage::mainTexture() const {
    return sprite ? sprite->texture() : nullptr;
}

UiImage::Inputs UiImage::CurrentInputs() const {
    return {sprite.get(),   type,          fillMethod,
            fillOrigin,     fillClockwise, fillCenter,
            preserveAspect, fillAmount,    pixelsPerUnitMultiplier,
            border};
}

bool UiImage::MeshInputsChanged() {
    return CurrentInputs() != built_;
}

Rect UiImage::DrawingRect(const Rect& r) const {
    if (!preserveAspect || !sprite || sprite->rect().h <= 0 || r.h <= 0) return r;
    float aspect = sprite->rect().w / sprite->rect().h;
    Rect out = r;
    Vec2 pivot = rectTransform()->pivot();
    if (r.w / r.h > aspect) {
        out.w = r.h * aspect;
        out.x += (r.w - out.w) * pivot.x;
    } else {
        out.h = r.w / aspect;
        out.y += (r.h - out.h) * pivot.y;
    }
    return out;
}

void UiImage::OnPopulateMesh(UiMesh& mesh) {
    built_ = CurrentInputs();
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    Rect uv = sprite ? sprite->UvRect() : Rect{0, 0, 1, 1};
    switch (type) {
        case ImageType::Simple:
            mesh.AddQuad(DrawingRect(r), color, uv);
            break;
        case ImageType::Sliced:
            AddSliced(mesh, r, uv);
            break;
        case ImageType::Filled:
            AddFilled(mesh, DrawingRect(r), uv);
            break;
    }
}

void UiImage::AddSliced(UiMesh& mesh, const Rect& r, const Rect& uv) const {
    if (!sprite) {
        mesh.AddQuad(r, color, uv);
        return;
    }
    float ppu = pixelsPerUnit();
    // Borders in canvas units (left, bottom, right, top), shrunk together when the rectangle is too small.
    float left = border.x / ppu, bottom = border.y / ppu, right = border.z / ppu, top = border.w / ppu;
    if (left + right > r.w && left + right > 0) {
        float k = r.w / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.h && bottom + top > 0) {
        float k = r.h / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const Rect& px = sprite->rect();
    float tw = static_cast<float>(sprite->texture()->width()),
          th = static_cast<float>(sprite->texture()->height());
    const float xs[4] = {r.x, r.x + left, r.xMax() - right, r.xMax()};
    const float ys[4] = {r.y, r.y + bottom, r.yMax() - top, r.yMax()};
    // Texture v runs down: the bottom border sits at the high end of the sprite's v range.
    const float us[4] = {uv.x, (px.x + border.x) / tw, (px.xMax() - border.z) / tw, uv.xMax()};
    const float vs[4] = {uv.yMax(), (px.yMax() - border.y) / th, (px.y + border.w) / th, uv.y};
    // One grid of 16 shared vertices: neighbouring cells meet on the very same coordinates, so the
    // rasteriser's fill rule covers every pixel once and no seam opens at fractional scales.
    int grid[4][4];
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) grid[j][i] = mesh.AddVertex({{xs[i], ys[j]}, color, {us[i], vs[j]}});
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            mesh.AddTriangle(grid[j][i], grid[j + 1][i], grid[j + 1][i + 1]);
            mesh.AddTriangle(grid[j + 1][i + 1], grid[j][i + 1], grid[j][i]);
        }
    }
}

void UiImage::AddFilled(UiMesh& mesh, const Rect& r, const Rect& uv) const {
    float amount = Clamp01(fillAmount);
    if (amount <= 0) return;
    if (fillMethod == FillMethod::Radial360) {
        if (amount >= 1)
            mesh.AddQuad(r, color, uv);
        else
            AddRadial(mesh, r, uv);
        return;
    }
    Rect part = r, partUv = uv;
    if (fillMethod == FillMethod::Horizontal) {
        part.w = r.w * amount;
        partUv.w = uv.w * amount;
        if (fillOrigin == FillOrigin::Right) {
            part.x = r.xMax() - part.w;
            partUv.x = uv.xMax() - partUv.w;
        }
    } else {
        part.h = r.h * amount;
        partUv.h = uv.h * amount;
        // v runs down: filling from the bottom keeps the high end of v.
        if (fillOrigin == FillOrigin::Top)
            part.y = r.yMax() - part.h;
        else
            partUv.y = uv.yMax() - partUv.h;
    }
    mesh.AddQuad(part, color, partUv);
}

// A fan about the centre, swept from the origin's edge; angles are taken over the rectangle as if it
// were a square, so the corners sit at 45 degrees whatever the shape.
void UiImage::AddRadial(UiMesh& mesh, const Rect& r, const Rect& uv) const {
    auto vertexAt = [&](float degrees) {
        float rad = degrees * std::numbers::pi_v<float> / 180.f;
        float cx = std::cos(rad), cy = std::sin(rad);
        float k = std::max(std::abs(cx), std::abs(cy));
        float fx = (cx / k + 1) / 2, fy = (cy / k + 1) / 2;
        return UiVertex{{r.x + fx * r.w, r.y + fy * r.h}, color, {uv.x + fx * uv.w, uv.yMax() - fy * uv.h}};
    };
    static constexpr float kStart[4] = {-90, 0, 90, 180};
    float start = kStart[std::clamp(fillOrigin, 0, 3)];
    float dir = fillClockwise ? -1.f : 1.f;
    float sweep = Clamp01(fillAmount) * 360.f;
    int centre = mesh.AddVertex({r.center(), color, uv.center()});
    std::vector<float> angles{start};
    // Corners passed on the way, at 45 + 90k degrees.
    float corner =
        dir > 0 ? std::floor((start - 45) / 90) * 90 + 135 : std::ceil((start - 45) / 90) * 90 - 45;
    for (; (corner - start) * dir < sweep; corner += 90 * dir) angles.push_back(corner);
    angles.push_back(start + dir * sweep);
    int prev = mesh.AddVertex(vertexAt(angles[0]));
    for (size_t i = 1; i < angles.size(); ++i) {
        int next = mesh.AddVertex(vertexAt(angles[i]));
        mesh.AddTriangle(centre, prev, next);
        prev = next;
    }
}

}  // namespace eng
