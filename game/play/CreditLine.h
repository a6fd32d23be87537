#pragma once
// The photo credit as one line under the pictures ("Photo by Rachel Michetti") with an info button
// beside it; the button opens the full licence note (the level manager's credit label, on a card) and a
// tap anywhere closes it again. The win popup puts the whole line away while it shows.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
class TextLabel;
class RectTransform;
}  // namespace eng

class CreditLine : public eng::Component {
  public:
    ENG_COMPONENT(CreditLine)

    eng::Ref<eng::TextLabel> line;
    // Stands just right of the line's text.
    eng::Ref<eng::RectTransform> infoButton;
    // The card with the full note, and the screen-wide catcher that closes it.
    eng::Ref<eng::GameObject> notePanel;

    void ToggleNote();
    void CloseNote();
    void Hide();
    bool NoteOpen() const;

  protected:
    void Start() override;
    void LateUpdate() override;

  private:
    std::string shownFor_;
};
