#pragma once
// The loading popup's mask. Phase one plays from creation: the material property "_Completion" of
// PhaseOneImage runs from 0 to 1.5 over transitionTime (ease-in-cubic) and the mask covers the screen.
// Once the next scene has loaded and phase one has run in full, phase two runs the same way on
// PhaseTwoImage, uncovering the new scene; then the bank's guard is cleared and the popup destroyed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

class MaskedLoadingTransition : public eng::Component {
  public:
    ENG_COMPONENT(MaskedLoadingTransition)

    static constexpr const char* kCompletion = "_Completion";
    static constexpr float kEndCompletion = 1.5f;

    eng::Ref<eng::Graphic> PhaseOneImage;
    eng::Ref<eng::Graphic> PhaseTwoImage;
    float transitionTime = 0.6f;
    float animationStartTime = 0;

    // Starts phase two.
    void Close();
    bool closing() const { return closing_; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnSceneLoaded();
    void AnimatePhase(eng::Graphic& image, bool last);

    int sceneLoadedListener_ = 0;
    bool sceneLoaded_ = false;
    bool closing_ = false;
};
