/*
 * Turns each tap into a chain of tween callbacks: Hammering moves and swings the tool, Hit decides
 * what was struck, and SwingBack either opens the step for another tap or hands over to
 * StopHammer. `executing` is the gate between taps, first set when the hammer arrives in
 * PrepHammer. Progress is not kept in a counter: FinishCheck recounts the pieces that are hidden
 * or gone after each swing, so hiding a piece in Hit is what moves the step forward. Callbacks
 * that use `this` first test a handle to the level.
 */
#include "game/Gameplay/Steps/Hammer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics2d.hpp"
#include "engine/tween/tweens.hpp"
#include "game/Controllers/AudioController.hpp"
#include "game/Controllers/UIController.hpp"
#include "game/Gameplay/BaseLevel.hpp"
#include "game/UI/Panels/GameplayPanel.hpp"

namespace ls::game {

void Hammer::SetStepData(BaseLevel& lvl, Action levelCallback) {
  BaseStep::SetStepData(lvl, std::move(levelCallback));
  lvl.engine().trace().Event(
      "step", {{"action", "set"}, {"step", "Hammer"}, {"pieces", static_cast<int>(glassPieces.size())}});
}

void Hammer::PrepHammer() {
  const Handle<BaseLevel> lh = levelHandle();
  // The hint and the angle are copied into locals so that the delayed call needs nothing from the
  // step itself when it runs.
  const Handle<Transform> hint = hammerTUT;
  const float swing = hammerRotation;
  // The hint starts rocking a second after the hammer sets off, until the first tap hides it.
  Tweens::DelayedCall(engine(), Handle<Object>(level), 1.0f, [hint, swing] {
    if (hint) Tweens::DORotate(*hint, {0, 0, swing}, 0.5f).SetLoops(-1, LoopType::Yoyo);
  });
  if (!hammer) return;
  // With no origin the hammer tweens to where it already is, so the ready callback still arrives
  // by the same path after 0.75 s.
  const Vec3 origin = hammerOrigin ? hammerOrigin->position() : hammer->position();
  Tweens::DOMove(*hammer, origin, 0.75f).OnComplete([this, lh] {
    if (!lh) return;
    executing = true;
    lh->engine().trace().Event("step", {{"action", "ready"}, {"step", "Hammer"}});
  });
}

void Hammer::Hammering(Vec2 position) {
  if (!executing || !hammer) return;
  if (hammerTUT) hammerTUT->gameObject().SetActive(false);
  // Closed before the first tween starts; otherwise a second tap could send the hammer elsewhere
  // while this one is still in flight.
  executing = false;
  if (hammerVFX) hammerVFX->Stop();
  const Handle<BaseLevel> lh = levelHandle();
  Tweens::DOMove(*hammer, {position.x, position.y, 0.0f}, 0.2f).OnComplete([this, lh] {
    if (!lh) return;
    // Without a body there is nothing to rotate, so the blow lands as soon as the hammer arrives.
    if (!hammerBody) {
      Hit();
      SwingBack();
      return;
    }
    Tweens::DORotate(*hammerBody, {0, 0, hammerRotation}, 0.1f).OnComplete([this, lh] {
      if (!lh) return;
      // The result is not used: SwingBack must run after a miss too, because it is what sets
      // `executing` again.
      Hit();
      SwingBack();
    });
  });
}

bool Hammer::Hit() {
  Physics2D* physics = engine().GetSystem<Physics2D>();
  if (physics == nullptr || !hammer) return false;
  // One sound per tap: the glass breaking when a piece is under the hammer (the first in query
  // order breaks), else a single knock when it lands on anything else, nothing in the air.
  const std::vector<Collider2D*> under = physics->OverlapPointAll(hammer->position().xy());
  Collider2D* piece = nullptr;
  // Pieces are recognised by pointer identity against glassPieces, not by name or tag, so a
  // collider missing from that list counts as "anything else".
  for (Collider2D* c : under) {
    const bool glass = std::any_of(glassPieces.begin(), glassPieces.end(),
                                   [c](const Handle<Collider2D>& g) { return g.Get() == c; });
    if (glass) {
      piece = c;
      break;
    }
  }
  AudioController& audio = *AudioController::Instance;
  if (piece == nullptr) {
    if (!under.empty()) audio.PlaySFX(hammerSound, VFXPlayMode::OneShot);
    return false;
  }
  audio.VibrateOnceShort();
  audio.PlaySFX(soundvfx, VFXPlayMode::OneShot);
  if (level->car) Tweens::DOShakePosition(level->car->transform(), 0.2f, 0.02f, 50, 90.0f, false, false);
  if (hammerVFX) hammerVFX->Play();
  BreakVFX();
  // Must happen before SwingBack reaches FinishCheck, which counts a piece as broken by its
  // inactive flag.
  piece->gameObject().SetActive(false);
  engine().trace().Event("step",
                         {{"action", "break"}, {"step", "Hammer"}, {"piece", piece->gameObject().name}});
  return true;
}

void Hammer::SwingBack() {
  const Handle<BaseLevel> lh = levelHandle();
  // Shared by both branches below, so the finish check runs once per tap whether or not there is a
  // body to swing back.
  auto next = [this, lh] {
    if (!lh) return;
    if (FinishCheck())
      StopHammer();
    else
      executing = true;
  };
  if (hammerBody)
    Tweens::DORotate(*hammerBody, {0, 0, 0}, 0.2f).OnComplete(next);
  else
    next();
}

void Hammer::BreakVFX() {
  // The old hide timer has to go first. With breaks at 0 s and 1.5 s it would otherwise hide the
  // second burst at 2 s, after only half a second.
  level->StopAllRoutines();
  level->StartRoutine(IHideVFX());
  Random& random = engine().random();
  const Vec3 at = hammer ? hammer->position() : Vec3{};
  for (const Handle<Rigidbody2D>& shard : glassVFX) {
    if (!shard) continue;
    shard->gameObject().SetActive(true);
    shard->transform().set_position(at);
    // The angle is measured from straight up, positive to the left: with strength 1, 0 degrees
    // gives (0, 1) and 30 degrees gives about (-0.5, 0.87).
    const float a = random.Range(-vfxMaxAngle, vfxMaxAngle) * Mathf::Deg2Rad;
    shard->velocity = {-std::sin(a) * vfxStrength, std::cos(a) * vfxStrength};
    shard->angularVelocity = random.Range(-vfxAngleStrength, vfxAngleStrength);
  }
}

Routine Hammer::IHideVFX() {
  co_await WaitSeconds(2.0f);
  for (const Handle<Rigidbody2D>& shard : glassVFX)
    if (shard) shard->gameObject().SetActive(false);
}

bool Hammer::FinishCheck() {
  // A piece whose object no longer exists counts as broken as well. activeSelf looks at the
  // piece's own flag, so hiding a parent does not count.
  const size_t broken = static_cast<size_t>(
      std::count_if(glassPieces.begin(), glassPieces.end(),
                    [](const Handle<Collider2D>& g) { return !g || !g->gameObject().activeSelf(); }));
  // One of four pieces gives 0.25. An empty list gives 1, which avoids dividing by zero and lets
  // the first tap finish the step.
  const float fraction =
      glassPieces.empty() ? 1.0f : static_cast<float>(broken) / static_cast<float>(glassPieces.size());
  ReportProgress(fraction);
  return fraction >= 1.0f;
}

void Hammer::StopHammer() {
  const Handle<BaseLevel> lh = levelHandle();
  auto done = [this, lh] {
    if (lh && onComplete) onComplete();
  };
  // With no hammer to move away, completion is reported at once instead of after the 0.5 s exit.
  if (!hammer) return done();
  const Vec3 target = level->rightHidePos ? level->rightHidePos->position() : hammer->position();
  Tweens::DOMove(*hammer, target, 0.5f).OnComplete(done);
}

}  // namespace ls::game
