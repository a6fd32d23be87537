#pragma once
// Base of everything the UI draws: a colour, an optional material, and a mesh in the element's local
// units that a subclass fills in OnPopulateMesh. The mesh is rebuilt when marked dirty and whenever
// the rectangle's size or the colour changed since the last build, so tweens need not mark anything.
// A graphic with raycastTarget set is what pointer raycasts hit.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/gfx/TextureBase.h"
#include "engine/render/Material.h"
#include "engine/ui/UiMesh.h"

namespace eng {

class Canvas;
class RectTransform;

class Graphic : public Component {
  public:
    ENG_COMPONENT(Graphic)

    Color color = Color::White();
    bool raycastTarget = true;
    // Empty draws plainly.
    std::shared_ptr<Material> material;

    // A runtime multiplier on top of the colour, for control transitions (pressed tint, a toggle's
    // check mark); it leaves the authored colour and the mesh alone.
    Color tint() const { return tint_; }
    void SetTint(const Color& tint) { tint_ = tint; }

    RectTransform* rectTransform() const;
    // The nearest canvas above (or on) the object; null outside a canvas.
    Canvas* canvas() const;

    void SetVerticesDirty() { verticesDirty_ = true; }
    // Materials are read at every draw; kept so that callers can say what changed.
    void SetMaterialDirty() {}
    // Layout is worked out every frame; kept so that callers can say what changed.
    void SetLayoutDirty() {}
    void SetAllDirty() {
        SetVerticesDirty();
        SetMaterialDirty();
    }

    // Beyond the rectangle test: whether a raycast at this screen point hits the graphic.
    virtual bool IsRaycastLocationValid(Vec2 /*screen*/) const { return true; }

    // What the mesh samples; null draws vertex colours only.
    virtual std::shared_ptr<TextureBase> mainTexture() const { return nullptr; }
    // The material drawing uses; subclasses may hand out a modified copy.
    virtual std::shared_ptr<Material> materialForRendering() const { return material; }

    // The mesh, rebuilt first when it is out of date.
    const UiMesh& mesh();
    // Times the mesh was rebuilt (diagnostics and tests).
    int meshBuilds() const { return meshBuilds_; }

  protected:
    void Awake() override;
    void OnEnable() override { SetAllDirty(); }
    // Fills the mesh for the current rectangle; the default is one quad of the colour.
    virtual void OnPopulateMesh(UiMesh& mesh);
    // Asked before each use of the mesh: whether something the subclass builds from has changed.
    virtual bool MeshInputsChanged() { return false; }

  private:
    UiMesh mesh_;
    bool verticesDirty_ = true;
    Rect builtRect_{};
    Color builtColor_{};
    Color tint_ = Color::White();
    int meshBuilds_ = 0;
};

}  // namespace eng
