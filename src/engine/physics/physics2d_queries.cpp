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
  // The z values are read once into scratch pairs, so the sort compares plain floats and does not
  // go through each transform on every comparison.
  std::vector<std::pair<float, Collider2D*>>& keyed = depthKeys_;
  keyed.clear();
  for (Collider2D* c : cols) keyed.emplace_back(c->transform().position().z, c);
  // Creation order breaks ties and is unique: a plain sort is stable here, without a buffer.
  std::sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) {
    // With (z, order) pairs (1, 5), (0, 7) and (0, 3), the result is (0, 3), (0, 7), (1, 5).
    if (x.first != y.first) return x.first < y.first;
    return x.second->creationOrder() < y.second->creationOrder();
  });
  for (size_t i = 0; i < cols.size(); ++i) cols[i] = keyed[i].second;
}

// Works in two passes: the broad phase gathers fixtures whose boxes touch a tiny box around the
// point, then each collider's own OverlapPoint decides. Hits come out in broad-phase order, so
// callers have to apply the depth order themselves.
void Physics2D::CollidersAt(Vec2 p, std::vector<Collider2D*>& hits) {
  // This has to precede the query, or a collider moved since the last step would be looked up at
  // its old place.
  if (autoSyncTransforms) SyncTransforms();
  FixtureQuery q(queryHits_);
  // The box reaches one epsilon to each side of the point, so a shape whose edge the point just
  // touches still becomes a candidate for the exact test.
  const float e = geo::kEdgeEpsilon;
  b2AABB box;
  box.lowerBound = {p.x - e, p.y - e};
  box.upperBound = {p.x + e, p.y + e};
  world_->QueryAABB(&q, box);
  hits.clear();
  for (b2Fixture* f : q.hits) {
    ColliderSlot* s = SlotOf(f);
    // A collider may own several fixtures; once it is accepted, its further fixtures are skipped,
    // which keeps the list free of duplicates.
    if (s == nullptr || std::find(hits.begin(), hits.end(), s->collider) != hits.end()) continue;
    if (!queriesHitTriggers && s->collider->isTrigger) continue;
    if (s->collider->OverlapPoint(p)) hits.push_back(s->collider);
  }
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 p) {
  CollidersAt(p, queryCols_);
  // The result is a copy because the next query overwrites queryCols_; a caller may therefore run
  // other queries while walking its list.
  std::vector<Collider2D*> out = queryCols_;
  SortByDepth(out);
  return out;
}

namespace {
// The first of the hits in depth order (nearest z, then the older collider), without sorting.
Collider2D* Frontmost(const std::vector<Collider2D*>& hits) {
  Collider2D* best = nullptr;
  float bestZ = 0.0f;
  for (Collider2D* c : hits) {
    const float z = c->transform().position().z;
    // Given (z, order) of (1, 5), (0, 7), (0, 3), best moves to order 7 on smaller z, then to
    // order 3 on the tie, the same collider SortByDepth would put first.
    if (best == nullptr || z < bestZ || (z == bestZ && c->creationOrder() < best->creationOrder())) {
      best = c;
      bestZ = z;
    }
  }
  return best;
}
}  // namespace

Collider2D* Physics2D::OverlapPoint(Vec2 p) {
  CollidersAt(p, queryCols_);
  return Frontmost(queryCols_);
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius) {
  if (autoSyncTransforms) SyncTransforms();
  b2CircleShape circle;
  // A negative radius becomes 0, which keeps the box below from having its lower bound above its
  // upper one.
  circle.m_radius = std::max(radius, 0.0f);
  const b2Transform xf(ToB2(center), b2Rot(0.0f));
  FixtureQuery q(queryHits_);
  b2AABB box;
  box.lowerBound = {center.x - circle.m_radius, center.y - circle.m_radius};
  box.upperBound = {center.x + circle.m_radius, center.y + circle.m_radius};
  world_->QueryAABB(&q, box);
  std::vector<Collider2D*>& hits = queryCols_;
  hits.clear();
  for (b2Fixture* f : q.hits) {
    ColliderSlot* s = SlotOf(f);
    if (s == nullptr || std::find(hits.begin(), hits.end(), s->collider) != hits.end()) continue;
    if (!queriesHitTriggers && s->collider->isTrigger) continue;
    // The test is per fixture, so a collider missed through one fixture can still be hit through
    // another.
    if (b2TestOverlap(&circle, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform()))
      hits.push_back(s->collider);
  }
  return Frontmost(hits);
}

}  // namespace ls
