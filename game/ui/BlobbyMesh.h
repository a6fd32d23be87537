#pragma once
// Redraws its object's mesh every frame as a wobbling blob: a fan of SidesCount outline points round the
// centre, their radius about half the object's x scale, rippled by three sine waves running in time.
// The outline starts at the top and runs clockwise; texture coordinates are centred on 0. With wobbleFor
// set it wobbles that many seconds from its start and then holds its shape, so a still screen stays still.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

class BlobbyMesh : public eng::Component {
  public:
    ENG_COMPONENT(BlobbyMesh)

    static constexpr float kTwoPi = 6.2831855f;

    int SidesCount = 48;
    float WobbleSpeed1 = 1;
    float WobbleSpeed2 = 1.7f;
    float wobbleFor = 0;  // seconds; 0: for ever

    // The blob at time t for an object of x scale k.
    static void Build(eng::Mesh& mesh, int sides, float wobble1, float wobble2, float t, float k);

  protected:
    void Start() override;
    void Update() override;

  private:
    eng::Ref<eng::MeshFilter> filter_;
    float startedAt_ = 0;
};
