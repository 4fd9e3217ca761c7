// Physics2D: trigger overlaps found after each step and the enter / exit calls.
#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/physics/box2d_bridge.hpp"
#include "engine/physics/trigger_listener.hpp"

namespace ls {

using b2bridge::FixtureQuery;
using b2bridge::SlotOf;

// --- triggers ----------------------------------------------------------------------------------

void Physics2D::UpdateTriggers() {
  std::vector<std::pair<PairKey, Pair>>& now = triggerNow_;
  now.clear();
  const auto byKey = [](const std::pair<PairKey, Pair>& x, const std::pair<PairKey, Pair>& y) {
    return x.first < y.first;
  };
  FixtureQuery q(queryHits_);
  for (auto& sp : slots_) {
    ColliderSlot& s = *sp;
    if (!s.collider->isTrigger) continue;
    for (b2Fixture* f : s.fixtures) {
      q.hits.clear();
      world_->QueryAABB(&q, f->GetAABB(0));
      for (b2Fixture* g : q.hits) {
        ColliderSlot* o = SlotOf(g);
        if (o == nullptr || o == &s) continue;
        // A trigger needs a body on one side; colliders of one body never meet.
        if (s.attached == nullptr && o->attached == nullptr) continue;
        if (s.attached != nullptr && s.attached == o->attached) continue;
        const uint64_t oa = s.collider->creationOrder(), ob = o->collider->creationOrder();
        const PairKey key{std::min(oa, ob), std::max(oa, ob)};
        if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, f->GetBody()->GetTransform(),
                           g->GetBody()->GetTransform()))
          continue;
        Collider2D* first = oa < ob ? s.collider : o->collider;
        Collider2D* second = oa < ob ? o->collider : s.collider;
        // A pair met twice (both are triggers, or several fixtures) is the same pair: kept once below.
        now.push_back({key, Pair{first, second, first->isTrigger, second->isTrigger}});
      }
    }
  }
  std::sort(now.begin(), now.end(), byKey);
  now.erase(
      std::unique(now.begin(), now.end(), [](const auto& x, const auto& y) { return x.first == y.first; }),
      now.end());
  std::vector<Pair> exits, enters;
  // Both lists are sorted by key: one merge finds the pairs that ended and the ones that began.
  size_t i = 0, j = 0;
  while (i < touching_.size() || j < now.size()) {
    if (j == now.size() || (i < touching_.size() && touching_[i].first < now[j].first)) {
      exits.push_back(touching_[i++].second);
    } else if (i == touching_.size() || now[j].first < touching_[i].first) {
      enters.push_back(now[j++].second);
    } else {
      ++i;
      ++j;
    }
  }
  std::swap(touching_, now);
  // Callbacks run with the world unlocked; they may change bodies, fields and objects freely.
  for (const Pair& p : exits) Dispatch(p, false);
  for (const Pair& p : enters) Dispatch(p, true);
}

namespace {

void Recipients(Collider2D& c, bool triggerSide, std::vector<GameObject*>& out) {
  Rigidbody2D* rb = c.attachedRigidbody();
  if (triggerSide) {
    out.push_back(&c.gameObject());
    if (rb != nullptr && &rb->gameObject() != &c.gameObject()) out.push_back(&rb->gameObject());
  } else {
    out.push_back(rb != nullptr ? &rb->gameObject() : &c.gameObject());
  }
}

void Send(GameObject& obj, Collider2D& other, bool enter) {
  if (obj.IsDestroyPending()) return;
  std::vector<Component*> comps;
  for (auto& c : obj.components()) comps.push_back(c.get());
  for (Component* c : comps) {
    auto* l = dynamic_cast<TriggerListener*>(c);
    if (l == nullptr || c->IsDestroyPending()) continue;
    if (enter)
      l->OnTriggerEnter2D(other);
    else
      l->OnTriggerExit2D(other);
  }
}

}  // namespace

void Physics2D::Dispatch(const Pair& p, bool enter) {
  Collider2D* a = p.a.Get();
  Collider2D* b = p.b.Get();
  if (a == nullptr || b == nullptr) return;
  std::vector<GameObject*> toA, toB;
  Recipients(*a, p.aTrigger, toA);
  Recipients(*b, p.bTrigger, toB);
  for (GameObject* o : toA) Send(*o, *b, enter);
  for (GameObject* o : toB) Send(*o, *a, enter);
}

}  // namespace ls
