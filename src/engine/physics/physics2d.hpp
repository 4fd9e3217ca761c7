// Physics2D: the engine's 2D physics world, a Box2D b2World run at a fixed step.
// Install with `Physics2D::Install(engine)` before creating colliders; it ticks in Phase::Physics,
// adding game time (engine.time().deltaTime()) to an accumulator and running one Box2D step of
// fixedDeltaTime (0.02 s) for each whole step it holds. Each step: copy every collider's and
// body's transform (and changed fields) to Box2D, Step, copy dynamic and kinematic bodies back to
// their transforms, then test trigger overlaps and send enter and exit calls (TriggerListener).
//
// Triggers: every pair of a trigger collider and any other collider, where at least one side has
// a Rigidbody2D and the two do not share one, is tested by Physics2D itself after the step (broad
// phase first, then Box2D's exact shape overlap), so a kinematic trigger sees static colliders,
// which Box2D alone never reports. Exits come before enters; both in collider creation order.
//
// Queries sync the transforms first, include triggers, and order colliders by world z, then by
// creation order (stable). OverlapCircle uses Box2D's shape overlap, in which touching counts and
// polygons carry Box2D's 0.01 skin.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/engine_system.hpp"
#include "engine/core/handle.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"

class b2World;
class b2Fixture;

namespace ls {

class Engine;
class TypeRegistry;
class PhysicsContactFilter;

struct ColliderSlot {
  Collider2D* collider = nullptr;
  b2Body* body = nullptr;  // the attached Rigidbody2D's body, or a static body of the slot's own
  bool ownsBody = false;
  Rigidbody2D* rigidbody = nullptr;  // the body the fixtures are on (on the object or a parent)
  Rigidbody2D* attached = nullptr;   // attachedRigidbody() at the last sync
  geo::Pose rel;                     // the collider's place in its body's frame
  std::vector<b2Fixture*> fixtures;
  uint32_t shapeVersion = 0;
  bool hasShape = false;
  bool sensor = false;
  Vec3 syncedPosition{};
  float syncedAngle = 0.0f;
};

class Physics2D final : public EngineSystem {
 public:
  explicit Physics2D(Engine& engine);
  ~Physics2D() override;
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  // Adds the system to the engine (Phase::Physics) and registers the physics component types.
  static Physics2D& Install(Engine& engine);

  void Tick(Phase phase) override;
  // One fixed step now, whatever the accumulator holds (tests and tools).
  void Simulate(float dt);
  // Copies transforms and changed fields to Box2D (queries do this themselves).
  void SyncTransforms();

  Vec2 gravity() const;
  void set_gravity(Vec2 g);
  int velocityIterations = 8;
  int positionIterations = 3;
  // Queries first copy moved transforms to Box2D (on by default: the game moves colliders by
  // tweens between steps). Off, they see the world as the last step left it, and cost O(hits)
  // instead of O(colliders).
  bool autoSyncTransforms = true;
  // Point and circle queries report trigger colliders too.
  bool queriesHitTriggers = true;
  int stepCount() const { return steps_; }

  // First collider containing the point, or null.
  Collider2D* OverlapPoint(Vec2 p);
  // Every collider containing the point, by z then creation order; empty when none.
  std::vector<Collider2D*> OverlapPointAll(Vec2 p);
  // First collider overlapping the circle (touching counts), or null.
  Collider2D* OverlapCircle(Vec2 center, float radius);

  // Colliders and bodies call these from OnEnable / OnDisable.
  void Add(Collider2D& c);
  void Remove(Collider2D& c);
  void Add(Rigidbody2D& rb);
  void Remove(Rigidbody2D& rb);
  size_t colliderCount() const { return slots_.size(); }

 private:
  struct Pair {
    Handle<Collider2D> a, b;  // a is the older collider
    bool aTrigger = false;
    bool bTrigger = false;
  };
  using PairKey = std::pair<uint64_t, uint64_t>;

  void SyncBody(Rigidbody2D& rb);
  void SyncSlot(ColliderSlot& s);
  void DetachFixtures(ColliderSlot& s);
  void BuildFixtures(ColliderSlot& s);
  void WriteBack(float dt);
  void UpdateTriggers();
  void Dispatch(const Pair& p, bool enter);
  void SortByDepth(std::vector<Collider2D*>& cols) const;

  Engine& engine_;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<PhysicsContactFilter> filter_;
  std::vector<std::unique_ptr<ColliderSlot>> slots_;  // registration order
  std::vector<Rigidbody2D*> bodies_;
  // Trigger pairs touching after the last step, sorted by key; UpdateTriggers builds the next
  // list in triggerNow_ and swaps, so a step with no change allocates nothing.
  std::vector<std::pair<PairKey, Pair>> touching_;
  std::vector<std::pair<PairKey, Pair>> triggerNow_;
  // The colliders whose shapes hold `p` (each once, triggers only when queries hit them).
  void CollidersAt(Vec2 p, std::vector<Collider2D*>& hits);
  // Query scratch (broad-phase hits, colliders met, depth keys), kept between calls.
  std::vector<b2Fixture*> queryHits_;
  std::vector<Collider2D*> queryCols_;
  mutable std::vector<std::pair<float, Collider2D*>> depthKeys_;
  uint64_t nextOrder_ = 1;
  double accumulator_ = 0.0;
  int steps_ = 0;
};

// Names the physics components and their fields for scene files and template copies.
void RegisterPhysicsTypes(TypeRegistry& types);

}  // namespace ls
