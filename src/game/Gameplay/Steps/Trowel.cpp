#include "game/Gameplay/Steps/Trowel.hpp"

#include <memory>

#include "engine/core/engine.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tweens.hpp"

namespace ls::game {

void Trowel::Start() { initialRotation = transform().eulerAngles(); }

void Trowel::StartAnimation(Action callback) { StartRoutine(LoadingMotion(std::move(callback))); }

Routine Trowel::LoadingMotion(Action callback) {
  Transform& t = transform();
  // The tilt goes on for another 0.25 s while the trowel already slides over.
  Tweens::DORotate(t, {0.0f, 0.0f, rotationAngle}, 0.75f).SetEase(Ease::InOutQuad);
  co_await WaitSeconds(0.5f);
  Tweens::DOMoveX(t, t.position().x + 0.75f, 0.25f);
  co_await WaitSeconds(0.5f);

  int loops = upDownLoops;
  if (loops < 0) {
    // An endless dip would never hand the tool to the player.
    engine().log().Error("Trowel: upDownLoops " + std::to_string(upDownLoops) + " on '" + gameObject().name +
                         "' would never end; taken as 1");
    loops = 1;
  }
  const float y0 = t.position().y;
  // Shared with the sequence's callback, which may outlive this routine (trowel deactivated).
  auto dipped = std::make_shared<bool>(false);
  const Handle<Trowel> self(this);
  Sequence& dips = Tweens::Sequence(engine(), Handle<Object>(this));
  dips.Append(Tweens::DOMoveY(t, y0 - 0.4f, upDownDuration).SetEase(Ease::InOutSine))
      .Append(Tweens::DOMoveY(t, y0 + 0.4f, upDownDuration).SetEase(Ease::InOutSine))
      .SetLoops(loops, LoopType::Yoyo)
      .OnComplete([self, dipped] {
        *dipped = true;
        if (!self || self->transform().childCount() == 0) return;
        if (auto* sr = self->transform().GetChild(0)->gameObject().GetComponent<SpriteRenderer>())
          sr->sprite = self->imageTrowel;
      });
  // The predicate holds a plain pointer: GCC 12 may destroy a temporary inside a co_await
  // expression twice, which would release a captured shared_ptr early. `dipped` lives in this
  // frame until the routine ends.
  const bool* const done = dipped.get();
  co_await WaitUntil([done] { return *done; });

  Tweens::DOMove(t, {0.76f, -0.15f, 0.0f}, 0.25f);
  Tweens::DORotate(t, initialRotation, 0.5f).SetEase(Ease::InOutQuad);
  if (callback) callback();
}

}  // namespace ls::game
