// Physics2D: point and circle queries.
#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/physics/box2d_bridge.hpp"

namespace ls {

using b2bridge::FixtureQuery;
using b2bridge::SlotOf;
using b2bridge::ToB2;

// --- queries -----------------------------------------------------------------------------------

void Physics2D::SortByDepth(std::vector<Collider2D*>& cols) const {
  std::vector<std::pair<float, Collider2D*>> keyed;
  keyed.reserve(cols.size());
  for (Collider2D* c : cols) keyed.emplace_back(c->transform().position().z, c);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) {
    if (x.first != y.first) return x.first < y.first;
    return x.second->creationOrder() < y.second->creationOrder();
  });
  for (size_t i = 0; i < cols.size(); ++i) cols[i] = keyed[i].second;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 p) {
  if (autoSyncTransforms) SyncTransforms();
  FixtureQuery q;
  const float e = geo::kEdgeEpsilon;
  b2AABB box;
  box.lowerBound = {p.x - e, p.y - e};
  box.upperBound = {p.x + e, p.y + e};
  world_->QueryAABB(&q, box);
  std::vector<ColliderSlot*> seen;
  std::vector<Collider2D*> out;
  for (b2Fixture* f : q.hits) {
    ColliderSlot* s = SlotOf(f);
    if (s == nullptr || std::find(seen.begin(), seen.end(), s) != seen.end()) continue;
    if (!queriesHitTriggers && s->collider->isTrigger) continue;
    seen.push_back(s);
    if (s->collider->OverlapPoint(p)) out.push_back(s->collider);
  }
  SortByDepth(out);
  return out;
}

Collider2D* Physics2D::OverlapPoint(Vec2 p) {
  auto all = OverlapPointAll(p);
  return all.empty() ? nullptr : all.front();
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius) {
  if (autoSyncTransforms) SyncTransforms();
  b2CircleShape circle;
  circle.m_radius = std::max(radius, 0.0f);
  const b2Transform xf(ToB2(center), b2Rot(0.0f));
  FixtureQuery q;
  b2AABB box;
  box.lowerBound = {center.x - circle.m_radius, center.y - circle.m_radius};
  box.upperBound = {center.x + circle.m_radius, center.y + circle.m_radius};
  world_->QueryAABB(&q, box);
  std::vector<Collider2D*> hits;
  for (b2Fixture* f : q.hits) {
    ColliderSlot* s = SlotOf(f);
    if (s == nullptr || std::find(hits.begin(), hits.end(), s->collider) != hits.end()) continue;
    if (!queriesHitTriggers && s->collider->isTrigger) continue;
    if (b2TestOverlap(&circle, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform()))
      hits.push_back(s->collider);
  }
  if (hits.empty()) return nullptr;
  SortByDepth(hits);
  return hits.front();
}

}  // namespace ls
