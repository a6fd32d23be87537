#pragma once
// Base of the controls a pointer works (buttons, toggles): whether it may be used, and a colour-tint
// transition on a target graphic for its states. The tint fades over fadeDuration in game time.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace eng {

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor = Color::Rgb8(245, 245, 245);
    Color pressedColor = Color::Rgb8(200, 200, 200);
    Color disabledColor = Color::Rgb8(200, 200, 200, 128);
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
enum class SelectableTransition { None, ColorTint };

class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
  public:
    bool interactable = true;
    SelectableTransition transition = SelectableTransition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;

    // Interactable, and no canvas group above says otherwise.
    bool IsInteractable() const;
    SelectionState currentState() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // The mouse's right and middle buttons do not work controls.
    static bool IsPrimary(const PointerEventData& e) { return e.pointerId >= -1; }

  private:
    Color TargetTint() const;
    void ApplyTint(bool instant);

    int pressCount_ = 0;  // pointers pressed on the control
    int hoverCount_ = 0;  // pointers over it
    Color shownTint_ = Color::White();
    Color fadeFrom_ = Color::White();
    Color fadeTo_ = Color::White();
    float fadeElapsed_ = 0;
};

}  // namespace eng
