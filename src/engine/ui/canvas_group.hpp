// CanvasGroup: one alpha and two switches for a whole subtree of a canvas. Alpha multiplies into
// every graphic below (nested groups multiply, unless a group ignores its parents); `interactable`
// false makes every selectable below act disabled; `blocksRaycasts` false lets pointer hit tests
// pass through every graphic below, to whatever lies behind.
#pragma once

#include "engine/core/component.hpp"

namespace ls {

class CanvasGroup : public ComponentT<CanvasGroup> {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  bool WantsUpdate() const override { return false; }
};

}  // namespace ls
