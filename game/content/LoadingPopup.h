#pragma once
// Closes the popup it sits on (through its PopupTween) once the next scene has loaded. It leaves the
// bank's guard alone: that is the masked transition's business.
#include "engine/core/Component.h"

class LoadingPopup : public eng::Component {
  public:
    ENG_COMPONENT(LoadingPopup)
    void Close();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    int sceneLoadedListener_ = 0;
    bool closed_ = false;
};
