#include "engine/tween/tween_manager.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/tween/sequence.hpp"

namespace ls {

TweenManager::TweenManager(Engine& engine) : engine_(engine) {
  slots_.emplace_back();  // slot 0 is "no tween"
}

// No callback runs here: the objects they would touch are already gone.
TweenManager::~TweenManager() = default;

void TweenManager::Adopt(std::unique_ptr<Tween> t) {
  uint32_t index = 0;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  t->id_ = {index, s.generation};
  active_.push_back(t.get());
  s.tween = std::move(t);
  ++live_;
}

Tween* TweenManager::Find(TweenId id) const {
  if (id.index == 0 || id.index >= slots_.size()) return nullptr;
  const Slot& s = slots_[id.index];
  if (s.generation != id.generation || !s.tween || !s.tween->active_) return nullptr;
  return s.tween.get();
}

void TweenManager::Despawn(Tween& t) {
  if (!t.active_) return;
  t.active_ = false;
  // The id stops answering at once; the memory stays until the next sweep, so a caller holding
  // the reference (a callback of this very tween) is still safe.
  ++slots_[t.id_.index].generation;
  --live_;
  sweepNeeded_ = true;
  // Nested tweens die with their Sequence.
  if (auto* seq = dynamic_cast<Sequence*>(&t))
    for (auto& item : seq->items_)
      if (item.tween != nullptr) Despawn(*item.tween);
  if (t.parent_ != nullptr) return;  // the Sequence fires its children's OnKill
  if (ticking_) {
    killQueue_.push_back(&t);
  } else {
    FireKill(t);
  }
}

void TweenManager::FireKill(Tween& t) {
  if (t.killFired_) return;
  t.killFired_ = true;
  dead_.push_back(&t);
  t.FireOwn(&TweenCallbacks::onKill, "OnKill");
  if (auto* seq = dynamic_cast<Sequence*>(&t))
    for (auto& item : seq->items_)
      if (item.tween != nullptr) FireKill(*item.tween);
}

void TweenManager::Tick(Phase) {
  const Time& time = engine_.time();
  const float scaled = time.deltaTime();
  const float unscaled = time.unscaledDeltaTime();
  ticking_ = true;
  // Tweens created during this loop are appended and wait for the next tick.
  const size_t n = active_.size();
  for (size_t i = 0; i < n; ++i) {
    Tween* t = active_[i];
    if (!t->active_ || t->parent_ != nullptr) continue;
    if (t->Update(t->ignoreTimeScale_ ? unscaled : scaled)) Despawn(*t);
  }
  ticking_ = false;
  Sweep();
}

void TweenManager::Sweep() {
  // OnKill of tweens killed during the tick; kills made from these callbacks fire at once.
  for (size_t i = 0; i < killQueue_.size(); ++i) FireKill(*killQueue_[i]);
  killQueue_.clear();
  if (!sweepNeeded_) return;
  sweepNeeded_ = false;
  active_.erase(std::remove_if(active_.begin(), active_.end(),
                               [](Tween* t) { return !t->active_ || t->parent_ != nullptr; }),
                active_.end());
  // Free the dead. A nested tween dropped from a live Sequence is freed here too.
  auto dead = std::move(dead_);
  dead_.clear();
  for (Tween* t : dead) {
    const uint32_t index = t->id_.index;
    Slot& s = slots_[index];
    if (s.tween.get() != t) continue;
    s.tween.reset();
    freeSlots_.push_back(index);
  }
}

int TweenManager::KillByTarget(ObjectId target, bool complete) {
  if (!target) return 0;
  int hits = 0;
  // Index loop: completing a tween runs callbacks that may create more.
  for (size_t i = 0; i < active_.size(); ++i) {
    Tween* t = active_[i];
    if (!t->active_ || t->parent_ != nullptr || t->target_.id() != target) continue;
    ++hits;
    t->Kill(complete);
  }
  return hits;
}

int TweenManager::CompleteByTarget(ObjectId target) {
  if (!target) return 0;
  int hits = 0;
  for (size_t i = 0; i < active_.size(); ++i) {
    Tween* t = active_[i];
    if (!t->active_ || t->parent_ != nullptr || t->target_.id() != target) continue;
    if (t->loops_ == -1) continue;
    ++hits;
    t->Complete();
  }
  return hits;
}

int TweenManager::KillAll(bool complete) {
  int hits = 0;
  for (size_t i = 0; i < active_.size(); ++i) {
    Tween* t = active_[i];
    if (!t->active_ || t->parent_ != nullptr) continue;
    ++hits;
    t->Kill(complete);
  }
  return hits;
}

int TweenManager::CountByTarget(ObjectId target) const {
  if (!target) return 0;
  int n = 0;
  for (const Tween* t : active_)
    if (t->active_ && t->parent_ == nullptr && t->target_.id() == target) ++n;
  return n;
}

size_t TweenManager::ActiveCount() const {
  size_t n = 0;
  for (const Tween* t : active_)
    if (t->active_ && t->parent_ == nullptr) ++n;
  return n;
}

}  // namespace ls
