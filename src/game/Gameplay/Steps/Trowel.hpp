// Trowel: the loading motion of a filler's trowel (the tool of a Filler in trowel mode). Before the
// player may spread body filler, the trowel tilts to rotationAngle (0.75 s, InOutQuad), slides
// 0.75 to the right (0.25 s) over the material, dips up and down (y0 − 0.4 then y0 + 0.4, each
// upDownDuration with InOutSine, the pair looped upDownLoops times as a yoyo), shows its loaded
// sprite on its first child once the last dip is done, then swings back to (0.76, −0.15) in
// 0.25 s and to the angle it had on its first frame in 0.5 s. The callback runs as that swing
// begins, without waiting for it: with the defaults about 0.5 + 0.5 + 3 × 0.6 = 2.8 s after the
// start. The motion is a routine on the trowel's own object: deactivating or destroying the
// trowel drops it (and the callback never runs).
#pragma once

#include <functional>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/render/sprite.hpp"

namespace ls::game {

class Trowel : public ComponentT<Trowel> {
 public:
  using Action = std::function<void()>;

  float rotationAngle = -150.0f;
  float upDownDuration = 0.3f;
  int upDownLoops = 3;
  SpritePtr imageTrowel;
  // The working angle (world Euler angles, degrees), taken on the trowel's first frame.
  Vec3 initialRotation{};

  void Start() override;
  bool WantsUpdate() const override { return false; }

  void StartAnimation(Action callback);

 private:
  Routine LoadingMotion(Action callback);
};

}  // namespace ls::game
