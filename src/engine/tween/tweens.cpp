/*
 * Builds tweens for transforms, timelines and delayed calls, and kills or queries them, through
 * the engine's TweenManager. The Transform shortcuts pair a getter with a setter and hand them
 * through On to the typed To, which registers the tween. Nothing moves at the call: the start
 * value is read when the tween starts up on a later tick, and the setter runs as it advances.
 */
#include "engine/tween/tweens.hpp"

namespace ls::Tweens {

// Queries such as IsTweening come through here too, so even they can add the system.
TweenManager& Manager(Engine& engine) {
  if (auto* m = engine.GetSystem<TweenManager>()) return *m;
  return engine.AddSystem(std::make_unique<TweenManager>(engine), {Phase::Tweens});
}

namespace {
// Shortcuts write a Transform; the tween checks the transform's Handle before every call, so the
// closures may hold the pointer.
template <class V, class Get, class Set>
Tweener<V>& On(Transform& t, const char* kind, V end, float duration, Get get, Set set) {
  return To(t, get, set, end, duration, kind);
}
}  // namespace

Tweener<Vec3>& DOMove(Transform& t, Vec3 end, float duration) {
  return On(
      t, "DOMove", end, duration, [](Transform& x) { return x.position(); },
      [](Transform& x, Vec3 v) { x.set_position(v); });
}

Tweener<float>& DOMoveX(Transform& t, float end, float duration) {
  return On(
      t, "DOMoveX", end, duration, [](Transform& x) { return x.position().x; },
      [](Transform& x, float v) {
        // The setter takes a whole vector, so y and z are read back first. DOMoveX and DOMoveY can
        // then run together: if the other tween has moved y to 3, this one writes {v, 3, z}.
        Vec3 p = x.position();
        p.x = v;
        x.set_position(p);
      });
}

Tweener<float>& DOMoveY(Transform& t, float end, float duration) {
  return On(
      t, "DOMoveY", end, duration, [](Transform& x) { return x.position().y; },
      [](Transform& x, float v) {
        Vec3 p = x.position();
        p.y = v;
        x.set_position(p);
      });
}

Tweener<float>& DOMoveZ(Transform& t, float end, float duration) {
  return On(
      t, "DOMoveZ", end, duration, [](Transform& x) { return x.position().z; },
      [](Transform& x, float v) {
        Vec3 p = x.position();
        p.z = v;
        x.set_position(p);
      });
}

Tweener<Vec3>& DOLocalMove(Transform& t, Vec3 end, float duration) {
  return On(
      t, "DOLocalMove", end, duration, [](Transform& x) { return x.localPosition(); },
      [](Transform& x, Vec3 v) { x.set_localPosition(v); });
}

Tweener<float>& DOLocalMoveX(Transform& t, float end, float duration) {
  return On(
      t, "DOLocalMoveX", end, duration, [](Transform& x) { return x.localPosition().x; },
      [](Transform& x, float v) {
        Vec3 p = x.localPosition();
        p.x = v;
        x.set_localPosition(p);
      });
}

Tweener<float>& DOLocalMoveY(Transform& t, float end, float duration) {
  return On(
      t, "DOLocalMoveY", end, duration, [](Transform& x) { return x.localPosition().y; },
      [](Transform& x, float v) {
        Vec3 p = x.localPosition();
        p.y = v;
        x.set_localPosition(p);
      });
}

Tweener<float>& DOLocalMoveZ(Transform& t, float end, float duration) {
  return On(
      t, "DOLocalMoveZ", end, duration, [](Transform& x) { return x.localPosition().z; },
      [](Transform& x, float v) {
        Vec3 p = x.localPosition();
        p.z = v;
        x.set_localPosition(p);
      });
}

Tweener<Vec3>& DOScale(Transform& t, Vec3 end, float duration) {
  return On(
      t, "DOScale", end, duration, [](Transform& x) { return x.localScale(); },
      [](Transform& x, Vec3 v) { x.set_localScale(v); });
}

Tweener<Vec3>& DOScale(Transform& t, float end, float duration) {
  // Changes z too, unlike DOScaleX and DOScaleY: 1.2 becomes {1.2, 1.2, 1.2}, and each axis starts
  // from its own current scale.
  return DOScale(t, Vec3{end, end, end}, duration);
}

Tweener<float>& DOScaleX(Transform& t, float end, float duration) {
  return On(
      t, "DOScaleX", end, duration, [](Transform& x) { return x.localScale().x; },
      [](Transform& x, float v) {
        Vec3 s = x.localScale();
        s.x = v;
        x.set_localScale(s);
      });
}

Tweener<float>& DOScaleY(Transform& t, float end, float duration) {
  return On(
      t, "DOScaleY", end, duration, [](Transform& x) { return x.localScale().y; },
      [](Transform& x, float v) {
        Vec3 s = x.localScale();
        s.y = v;
        x.set_localScale(s);
      });
}

namespace {
// Brings start angles into 0..360 before the change is worked out. An angle of -90 reads as 270; a
// Fast turn to 0 has a raw change of -270, which becomes +90, so the tween ends at 360 and writes
// 0.
Vec3 Wrapped(Vec3 e) { return {detail::Wrap360(e.x), detail::Wrap360(e.y), detail::Wrap360(e.z)}; }
}  // namespace

// The mode may be set after creation because it is first used at startup. Setting it also marks
// the tween as a rotation, so the setter gets wrapped angles: FastBeyond360 from 0 to 720 writes
// 72 when the running value is 432.
Tweener<Vec3>& DORotate(Transform& t, Vec3 end, float duration, RotateMode mode) {
  return On(
             t, "DORotate", end, duration, [](Transform& x) { return Wrapped(x.eulerAngles()); },
             [](Transform& x, Vec3 v) { x.set_eulerAngles(v); })
      .SetRotateMode(mode);
}

Tweener<Vec3>& DOLocalRotate(Transform& t, Vec3 end, float duration, RotateMode mode) {
  return On(
             t, "DOLocalRotate", end, duration, [](Transform& x) { return Wrapped(x.localEulerAngles()); },
             [](Transform& x, Vec3 v) { x.set_localEulerAngles(v); })
      .SetRotateMode(mode);
}

ShakeTweener& DOShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness,
                              bool snapping, bool fadeOut) {
  Engine& e = t.engine();
  Transform* p = &t;
  const Handle<Object> h(static_cast<Object*>(p));
  // The legs are made at the call with the engine's random source, but the position they shake
  // around is read at startup.
  auto legs = ShakeTweener::MakeLegs(e.random(), duration, strength, vibrato, randomness, fadeOut, true);
  return Manager(e).Create<ShakeTweener>(
      "DOShakePosition", h, h, [p] { return p->localPosition(); }, [p](Vec3 v) { p->set_localPosition(v); },
      std::move(legs), snapping);
}

ls::Sequence& Sequence(Engine& engine, Handle<Object> owner) {
  // Inside this namespace Sequence names the function, so the type needs its ls:: prefix.
  return Manager(engine).Create<ls::Sequence>("Sequence", owner);
}

ls::Sequence& DelayedCall(Engine& engine, Handle<Object> owner, float delay, TweenCallback callback,
                          bool ignoreTimeScale) {
  // An interval whose end (the end of its only cycle) runs the callback.
  ls::Sequence& s = Manager(engine).Create<ls::Sequence>("DelayedCall", owner);
  // With ignoreTimeScale true the interval counts real time, so the callback still comes while
  // game time is stopped.
  s.AppendInterval(delay).OnStepComplete(std::move(callback)).SetUpdate(ignoreTimeScale);
  return s;
}

int Kill(Object& target, bool complete) {
  return Manager(target.engine()).KillByTarget(target.id(), complete);
}

int Complete(Object& target) { return Manager(target.engine()).CompleteByTarget(target.id()); }

// Can be false while a Sequence moves the object, since nested tweens are not counted.
bool IsTweening(Object& target) { return Manager(target.engine()).CountByTarget(target.id()) > 0; }

bool IsActive(Engine& engine, TweenId id) { return Manager(engine).IsActive(id); }

void Kill(Engine& engine, TweenId id, bool complete) {
  // Find gives null for a dead tween even if its slot was reused, because the generation differs.
  if (Tween* t = Manager(engine).Find(id)) t->Kill(complete);
}

}  // namespace ls::Tweens
