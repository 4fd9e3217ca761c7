// The UI tween shortcuts the game uses (engine/ui/ui_tweens.hpp) and a helper to reach the
// RectTransform of a UI object.
#pragma once

#include "engine/tween/tweens.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_tweens.hpp"

namespace ls::game {

using Tweens::DOAnchorPos;
using Tweens::DOAnchorPosX;
using Tweens::DOAnchorPosY;
using Tweens::DOFade;
using Tweens::DOFillAmount;

// The RectTransform of a UI object (every UI object has one).
inline RectTransform& RectOf(GameObject& go) { return go.UseTransform<RectTransform>(); }
inline RectTransform& RectOf(Component& c) { return RectOf(c.gameObject()); }

}  // namespace ls::game
