#pragma once
// Teaches the first tutorial level: a prompt ("Find the 3 differences") that leaves with the first tap on
// a picture, and, whenever 10 s pass without a find, a pointing hand that glides onto a difference not yet
// found and presses once, then goes. It only shows; the tap is always the player's.
// Active only in the first level of the tutorial list; elsewhere it hides its parts and rests.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace eng {
class GameObject;
class TextLabel;
class SpriteRenderer;
}  // namespace eng

class TutorialCoach : public eng::Component {
  public:
    ENG_COMPONENT(TutorialCoach)

    static constexpr float kIdleDelay = 10;
    // Glide in, press, hold, fade: the hand's one showing.
    static constexpr float kHandDuration = 2.f;

    // Authored.
    eng::Ref<eng::GameObject> prompt;
    eng::Ref<eng::TextLabel> promptText;
    // A child of the left side, drawn in its picture.
    eng::Ref<eng::GameObject> hand;
    eng::Ref<eng::SpriteRenderer> handShadow;
    eng::Ref<eng::SpriteRenderer> handFill;
    eng::Ref<eng::SpriteRenderer> ripple;
    // Where the fingertip sits relative to the hand object's origin, in side units.
    eng::Vec3 fingertip{0, 0, 0};

    enum class Mode { Undecided, Resting, Coaching };
    Mode mode() const { return mode_; }
    bool PromptShown() const;
    bool HandShown() const;
    // Seconds since the level opened, the last find or the hand's last showing.
    float Idle() const { return idle_; }

    void OnTap(const std::string&);
    void OnFound(const std::string&);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void Decide();
    void HidePrompt();
    void StartHand();
    void StepHand(float dt);
    void StopHand();

    Mode mode_ = Mode::Undecided;
    float idle_ = 0;
    float handTime_ = -1;
    bool promptLeaving_ = false;
    eng::Vec3 target_;
    eng::Sequence promptSeq_;
};
