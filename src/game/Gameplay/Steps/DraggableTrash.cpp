/*
 * Carries a piece of rubbish through grab, drag, release and bin contact, with flags deciding
 * which callbacks still act. isDragging spans press to release, while isTriger latches at the bin
 * contact and closes the pointer handlers from then on. Awake caches the physics handles, and
 * Start records the position a missed drop returns to. Link has to run before the bin contact,
 * because the delayed report needs the step and level it stores.
 */
#include "game/Gameplay/Steps/DraggableTrash.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/input/pointer.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tweens.hpp"
#include "game/Controllers/AudioController.hpp"
#include "game/Gameplay/BaseLevel.hpp"
#include "game/Gameplay/Steps/TrashCollect.hpp"

namespace ls::game {

void DraggableTrash::Link(TrashCollect& step, BaseLevel& level) {
  trashCollect = &step;
  stepLevel_ = Handle<BaseLevel>(&level);
}

void DraggableTrash::Awake() {
  rb = Handle<Rigidbody2D>(gameObject().GetComponent<Rigidbody2D>());
  col = Handle<Collider2D>(gameObject().GetComponent<Collider2D>());
  if (rb) rb->bodyType = RigidbodyType2D::Kinematic;
  if (!rb || !col)
    engine().log().Error("DraggableTrash: '" + gameObject().name + "' needs a " +
                         (rb ? "Collider2D" : "Rigidbody2D") + " on its object");
}

void DraggableTrash::Start() { initialPos = transform().position(); }

Vec3 DraggableTrash::PointerWorld() const {
  const Pointer* p = engine().GetSystem<Pointer>();
  const Camera* cam = Camera::main(engine());
  // With no pointer or camera the piece's own position stands in, so a press made then gets a zero
  // grip offset.
  if (p == nullptr || cam == nullptr) return transform().position();
  const Vec2 s = p->mousePosition();
  return cam->ScreenToWorldPoint({s.x, s.y, 0.0f});
}

void DraggableTrash::ShowFirstChild(bool show) {
  if (transform().childCount() > 0) transform().GetChild(0)->gameObject().SetActive(show);
}

void DraggableTrash::OnMouseDown() {
  if (collected || isTriger) return;
  ShowFirstChild(false);
  if (AudioController* audio = AudioController::Instance.Get())
    audio->PlaySFX(audio->trash, VFXPlayMode::OneShot);
  isDragging = true;
  // A glide home still running would pull the piece away from the finger.
  Tweens::Kill(transform());
  if (col) col->isTrigger = true;
  if (rb) rb->bodyType = RigidbodyType2D::Kinematic;
  // The offset keeps the piece from jumping to the pointer: a piece at (2, 1) gripped at (1.5,
  // 1.2) stores (0.5, -0.2), and a pointer at (3, 3) then puts it at (3.5, 2.8).
  const Vec3 at = transform().position(), pointer = PointerWorld();
  offset = {at.x - pointer.x, at.y - pointer.y, 0.0f};
  engine().trace().Event("trash", {{"action", "pick"}, {"piece", gameObject().name}});
}

void DraggableTrash::OnMouseDrag() {
  if (!isDragging || isTriger) return;
  const Vec3 pointer = PointerWorld();
  transform().set_position({pointer.x + offset.x, pointer.y + offset.y, transform().position().z});
}

void DraggableTrash::OnMouseUp() {
  isDragging = false;
  // After the bin contact a glide home would pull the falling piece back out.
  if (isTriger) return;
  ShowFirstChild(true);
  Tweens::DOMove(transform(), initialPos, 0.3f).SetEase(Ease::OutQuad);
  if (col) col->isTrigger = false;
  engine().trace().Event("trash", {{"action", "drop"}, {"piece", gameObject().name}});
}

void DraggableTrash::OnTriggerEnter2D(Collider2D& other) {
  if (collected || isTriger || !other.CompareTag(kBinTag)) return;
  if (auto* sr = gameObject().GetComponent<SpriteRenderer>()) sr->sortingOrder = 1;
  isTriger = true;
  isDragging = false;
  Tweens::Kill(transform());
  if (rb) rb->bodyType = RigidbodyType2D::Dynamic;
  if (col) col->isTrigger = false;
  collected = true;
  engine().trace().Event("trash", {{"action", "bin"}, {"piece", gameObject().name}});
  // trashCollect is a raw pointer that cannot tell when its step is gone, so the level's handle is
  // tested before it is used.
  const Handle<DraggableTrash> me(this);
  const Handle<BaseLevel> lh = stepLevel_;
  Tweens::DelayedCall(engine(), Handle<Object>(this), 0.5f, [me, lh] {
    if (me && lh && me->trashCollect != nullptr) me->trashCollect->Collecting(*me);
  });
}

}  // namespace ls::game
