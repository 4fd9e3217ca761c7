/*
 * Fires onClick from code under the button's own checks, and picks the graphic its tint goes to.
 */
#include "engine/ui/button.hpp"

#include "engine/core/game_object.hpp"

namespace ls {

void Button::Press() {
  if (interactable && isActiveAndEnabled()) onClick.Invoke();
}

Graphic* Button::ResolveTargetGraphic() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  return gameObject().GetComponent<Graphic>();
}

}  // namespace ls
