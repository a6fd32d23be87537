#pragma once
// The found-count lights: one light per difference, the first ones lit as differences are found. The
// level manager sets the number of lights and of lit ones through the static operations, which forward
// to the indicator of the open level scene.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
}
class FoundDifferencesIndicatorElement;

class FoundDifferencesIndicator : public eng::Component {
  public:
    ENG_COMPONENT(FoundDifferencesIndicator)

    static inline eng::Ref<FoundDifferencesIndicator> instance;

    eng::Ref<eng::GameObject> indicatorElementPrefab;
    std::vector<eng::Ref<FoundDifferencesIndicatorElement>> indicators;

    static void SetCount(int c);
    static void SetLights(int c);

  protected:
    void Awake() override;

  private:
    void SetLocalCount(int c);
    void SetLocalLights(int c);
};
