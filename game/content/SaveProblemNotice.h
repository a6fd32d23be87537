#pragma once
// Tells the player, once per run and in their language, that progress cannot be saved on this device
// (the preference file is unreadable or read-only, or writing it failed). The log has said why; the
// player only needs to know that what they play now may not be there next time. Lives on the level
// bank's object, so it survives every scene change, and shows a short notice over whatever is up.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class SaveProblemNotice : public eng::Component {
  public:
    ENG_COMPONENT(SaveProblemNotice)

    // The key of the notice in the strings tables (its English text).
    static constexpr const char* kTextKey = "Progress cannot be saved on this device.";
    static constexpr float kShowSeconds = 5.f;

    bool Shown() const { return shown_; }

  protected:
    void Update() override;

  private:
    void Show();

    bool shown_ = false;
    float hideAt_ = 0;
    eng::Ref<eng::GameObject> notice_;
};
