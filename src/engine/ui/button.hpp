// Button: a pressable UI element. The UiSystem gives it the press when the pointer goes down on
// its graphic (or a graphic below it in the hierarchy) with nothing hit above, and runs onClick
// when the pointer comes up over it again. While held with the pointer over it, the button shows
// its pressed look: its subtree draws scaled by pressedScale about the rect's centre and its
// target graphic tinted by pressedColor. A button that is not interactable (itself, or through a
// CanvasGroup above it) still takes presses — nothing behind it sees them — but never clicks, and
// its target graphic shows disabledColor.
// Copying a button (template instantiation) copies its settings but not its listeners: those are
// wired in code by whoever owns the copy.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/ui_event.hpp"

namespace ls {

class Button : public ComponentT<Button> {
 public:
  Button() = default;
  Button(const Button& o)
      : ComponentT<Button>(o),
        interactable(o.interactable),
        targetGraphic(o.targetGraphic),
        pressedScale(o.pressedScale),
        normalColor(o.normalColor),
        pressedColor(o.pressedColor),
        disabledColor(o.disabledColor) {}

  UiEvent onClick;
  bool interactable = true;
  // The graphic that shows the tint; the Graphic on the button's own object when empty.
  Handle<Graphic> targetGraphic;
  float pressedScale = 0.92f;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // Held down by the pointer and the pointer is over it (the pressed look is on).
  bool isPressed() const { return pressed_; }
  Graphic* ResolveTargetGraphic() const;
  // Runs the click as a press and release would (the built-in player and tests use the pointer instead).
  void Press();

  bool WantsUpdate() const override { return false; }

 private:
  friend class UiSystem;
  bool pressed_ = false;
};

}  // namespace ls
