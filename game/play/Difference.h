#pragma once
// One difference marker on one side: hidden until its difference is found, then its found markings pop
// into view; on request it plays a short hint glow. Its 2D collider is what a tap's point query hits.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace eng {
class GameObject;
class SpriteRenderer;
}  // namespace eng

class Difference : public eng::Component {
  public:
    ENG_COMPONENT(Difference)

    std::string differenceName = "undefined_difference";
    bool found = false;
    std::vector<eng::Ref<eng::GameObject>> MarkerObjects;
    eng::Ref<eng::GameObject> hintGameObject;
    // Optional: a particle burst copied onto the side where the difference is found.
    eng::Ref<eng::GameObject> foundBurst;
    // Optional: the bright pulsing ring that carries the hint on any photo (HintBeacon).
    eng::Ref<eng::GameObject> hintBeacon;

    bool IsFound() const { return found; }
    const std::string& DifferenceName() const { return differenceName; }
    void SetName(std::string newName) { differenceName = std::move(newName); }

    void Clicked();
    // Found in an earlier visit of the level: the markings show at once, without pop or burst.
    void ShowFoundAtOnce();
    void ShowHint();

    void ShowMarker();
    void HideMarker();
    void ShowHintMarker();
    void HideHintMarker();
    void SetAlpha(float alpha);
    void SetHintAlpha(float alpha);

  protected:
    void Awake() override;

  private:
    void Burst(float size);

    std::vector<eng::Ref<eng::SpriteRenderer>> spriteRenderers;
    eng::Ref<eng::SpriteRenderer> hintRenderer;
    eng::Sequence hintSeq;
};
