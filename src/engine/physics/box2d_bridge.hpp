// Small glue between our types and Box2D's, shared by the physics sources (not a public header).
#pragma once

#include <box2d/box2d.h>

#include <vector>

#include "engine/physics/physics2d.hpp"

namespace ls::b2bridge {

inline ColliderSlot* SlotOf(b2Fixture* f) {
  return reinterpret_cast<ColliderSlot*>(f->GetUserData().pointer);
}
inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

// Collects every fixture a broad-phase query reports (fattened AABBs: follow with an exact test)
// into a list the caller keeps (Physics2D's scratch, so a query allocates nothing once grown).
struct FixtureQuery final : b2QueryCallback {
  explicit FixtureQuery(std::vector<b2Fixture*>& into) : hits(into) { hits.clear(); }
  std::vector<b2Fixture*>& hits;
  bool ReportFixture(b2Fixture* f) override {
    hits.push_back(f);
    return true;
  }
};

}  // namespace ls::b2bridge
