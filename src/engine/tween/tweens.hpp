// Tweens: the calls game code makes to animate values. Every call creates a tween owned by the
// engine's TweenManager and returns it for chaining (see tween.hpp for timing, loops, callbacks and
// killing; sequence.hpp for timelines):
//
//   Tweens::DOMoveY(transform, 3.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.2f)
//       .SetLoops(3, LoopType::Yoyo).OnComplete([h = Handle<Lift>(this)] { if (h) h->Arrived(); });
//   Sequence& s = Tweens::Sequence(engine, this);
//   s.Append(Tweens::DOMoveY(tr, -0.4f, 0.3f)).Join(Tweens::DOScale(tr, 1.2f, 0.3f))
//    .AppendInterval(0.5f).AppendCallback([h = Handle<Step>(this)] { if (h) h->Ready(); });
//   Tweens::DelayedCall(engine, this, 0.75f, [h = Handle<Level>(this)] { if (h) h->Next(); });
//   Tweens::Kill(transform, /*complete=*/true);
//
// Targets and owners. A shortcut's target (and owner) is the object it writes, a Transform here;
// kill-by-target finds tweens by it. `To` with closures takes an owner instead: the object whose
// members the closures touch; SetOwner re-owns any tween (a level tweening the camera owns that
// tween). A tween dies without OnComplete when its target or owner dies.
// Delayed calls have an owner but no target, so Kill(target) never cancels them.
//
// Clocks. Tweens count scaled game time unless SetUpdate(true); delayed calls count unscaled real
// time unless told otherwise (ignoreTimeScale = false).
//
// Defaults. Ease OutQuad (TweenManager::settings.defaultEase, one project-wide setting),
// overshoot 1.70158; a Sequence's own ease is Linear; a shake's legs are Linear.
//
// Adding a shortcut for another component (UI, audio) is one line on the typed To below: the
// closures receive the live target, so they cannot outlive it:
//
//   inline Tweener<float>& DOFade(CanvasGroup& g, float end, float duration) {
//     return Tweens::To(g, [](CanvasGroup& c) { return c.alpha; },
//                       [](CanvasGroup& c, float a) { c.alpha = a; }, end, duration, "DOFade");
//   }
//   // DOFillAmount(Image&) on fillAmount, DOColor(Image&) on color (Color), DOAnchorPos(RectTransform&)
//   // on anchoredPosition (Vec2), DOAnchorPosX/Y on one axis of it, DOVolume(AudioSource&) on volume.
#pragma once

#include <functional>
#include <type_traits>

#include "engine/core/engine.hpp"
#include "engine/core/transform.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/shake.hpp"
#include "engine/tween/tween.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/tween/tweener.hpp"

namespace ls::Tweens {

// The engine's tween manager; added (to Phase::Tweens) on first use if the app has not.
TweenManager& Manager(Engine& engine);

// --- generic --------------------------------------------------------------------------------
// A tween of any value through closures. The owner (may be empty) guards them: once it dies the
// tween dies before calling them again. No target: use SetTarget for kill-by-target.
template <class V>
Tweener<V>& To(Engine& engine, Handle<Object> owner, std::type_identity_t<std::function<V()>> getter,
               std::type_identity_t<std::function<void(V)>> setter, V end, float duration) {
  using Made = detail::TweenerWith<V, std::function<V()>, std::function<void(V)>>;
  return Manager(engine).Create<Made>("To", owner, Handle<Object>(), std::move(getter), std::move(setter),
                                      end, duration);
}

// A tween of a value of one object, the recipe for shortcuts. `get(C&) -> V` and `set(C&, V)` are
// called with the target, which is also the owner and the kill-by-target key.
template <class C, class Get, class Set, class V>
Tweener<V>& To(C& target, Get get, Set set, V end, float duration, const char* kind = "To") {
  static_assert(std::is_base_of_v<Object, C>, "Tweens::To: the target must be an engine object");
  C* p = &target;
  const Handle<Object> h(static_cast<Object*>(p));
  auto read = [p, get] { return static_cast<V>(get(*p)); };
  auto write = [p, set](V v) { set(*p, v); };
  using Made = detail::TweenerWith<V, decltype(read), decltype(write)>;
  return Manager(target.engine())
      .template Create<Made>(kind, h, h, std::move(read), std::move(write), end, duration);
}

// --- Transform shortcuts (target = the transform) ----------------------------------------------
Tweener<Vec3>& DOMove(Transform& t, Vec3 end, float duration);
// One axis of the world position; the other axes are read live on every tick.
Tweener<float>& DOMoveX(Transform& t, float end, float duration);
Tweener<float>& DOMoveY(Transform& t, float end, float duration);
Tweener<float>& DOMoveZ(Transform& t, float end, float duration);
Tweener<Vec3>& DOLocalMove(Transform& t, Vec3 end, float duration);
Tweener<float>& DOLocalMoveX(Transform& t, float end, float duration);
Tweener<float>& DOLocalMoveY(Transform& t, float end, float duration);
Tweener<float>& DOLocalMoveZ(Transform& t, float end, float duration);
Tweener<Vec3>& DOScale(Transform& t, Vec3 end, float duration);
Tweener<Vec3>& DOScale(Transform& t, float end, float duration);  // uniform
Tweener<float>& DOScaleX(Transform& t, float end, float duration);
Tweener<float>& DOScaleY(Transform& t, float end, float duration);
// Euler angles in degrees, from the current (0..360) angles; see RotateMode.
Tweener<Vec3>& DORotate(Transform& t, Vec3 end, float duration, RotateMode mode = RotateMode::Fast);
Tweener<Vec3>& DOLocalRotate(Transform& t, Vec3 end, float duration, RotateMode mode = RotateMode::Fast);
// Shakes the local position around where it is at startup and ends back there (see shake.hpp).
ShakeTweener& DOShakePosition(Transform& t, float duration, float strength = 1.0f, int vibrato = 10,
                              float randomness = 90.0f, bool snapping = false, bool fadeOut = true);

// --- sequences and delayed calls ---------------------------------------------------------------
// An empty timeline; its owner (may be empty) guards it like a tween's.
ls::Sequence& Sequence(Engine& engine, Handle<Object> owner = {});
// Runs `callback` once after `delay` seconds (0: on the next tween tick, never at once), counting
// real time by default. Dropped without running when the owner dies. Kill(true) does not run it.
ls::Sequence& DelayedCall(Engine& engine, Handle<Object> owner, float delay, TweenCallback callback,
                          bool ignoreTimeScale = true);

// --- by target and by id ----------------------------------------------------------------------
// Kills every top-level tween whose target is this object (completing them first when asked).
// Returns how many it reached. Nested tweens and delayed calls are not reached.
int Kill(Object& target, bool complete = false);
int Complete(Object& target);
// True while a top-level tween with this target is alive (paused ones count).
bool IsTweening(Object& target);
// False once the tween died; Kill on a dead id does nothing.
bool IsActive(Engine& engine, TweenId id);
void Kill(Engine& engine, TweenId id, bool complete = false);

}  // namespace ls::Tweens
