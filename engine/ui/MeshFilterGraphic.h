#pragma once
// Draws the mesh of its object's MeshFilter in the UI, in one flat colour: a mesh unit spans the
// element's rectangle (x by its width, y by its height) around the pivot, and the object's scale applies
// on top as for every UI element. The UI mesh is rebuilt whenever the filter's mesh changed.
#include "engine/ui/MeshGraphic.h"

namespace eng {

class MeshFilterGraphic : public MeshGraphic {
  public:
    ENG_COMPONENT(MeshFilterGraphic)

  protected:
    void OnPopulateMesh(UiMesh& mesh) override;
    bool MeshInputsChanged() override;

  private:
    const void* builtMesh_ = nullptr;
    long builtRevision_ = -1;
};

}  // namespace eng
