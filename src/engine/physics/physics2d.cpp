/*
 * Keeps a Box2D world in step with the engine's components. Tick cuts frame time into fixed steps;
 * Simulate pushes fields and transforms in, steps the world, writes the results back, syncs again
 * and then updates the triggers. Each registered collider has a slot that remembers its body,
 * fixtures and the shape version they were built from. The synced values on bodies and slots
 * record the last exchange, so that a difference means the engine side was changed. A collider
 * uses its rigidbody's body, or a static one of its own.
 */
#include "engine/physics/physics2d.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/physics/box2d_bridge.hpp"

namespace ls {

namespace {

using b2bridge::FromB2;
using b2bridge::SlotOf;
using b2bridge::ToB2;

b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    case RigidbodyType2D::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

// Box2D asserts on pieces whose corners weld together or whose area vanishes; leave those out.
bool UsablePiece(const std::vector<Vec2>& v) {
  if (v.size() < 3 || v.size() > b2_maxPolygonVertices) return false;
  // With Box2D's default slop of 0.005, corners 0.0025 apart or closer are refused, and the area
  // must exceed 0.0001, about a 0.01 by 0.01 square. The area is signed, so a clockwise piece is
  // refused as well.
  const float weld = 0.5f * b2_linearSlop;
  for (size_t i = 0; i < v.size(); ++i)
    for (size_t j = i + 1; j < v.size(); ++j)
      if (Vec2::Distance(v[i], v[j]) <= weld) return false;
  return 0.5f * geo::SignedArea2(v) > 4.0f * b2_linearSlop * b2_linearSlop;
}

}  // namespace

// Colliders that share a Rigidbody2D (on one object or down its children) never push each other.
class PhysicsContactFilter final : public b2ContactFilter {
 public:
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    const ColliderSlot* sa = SlotOf(a);
    const ColliderSlot* sb = SlotOf(b);
    // Two colliders without a rigidbody both have null here, which must not count as sharing one.
    // Other pairs fall through to Box2D's own category and mask rules.
    if (sa != nullptr && sb != nullptr && sa->attached != nullptr && sa->attached == sb->attached)
      return false;
    return b2ContactFilter::ShouldCollide(a, b);
  }
};

Physics2D::Physics2D(Engine& engine)
    : engine_(engine),
      world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      filter_(std::make_unique<PhysicsContactFilter>()) {
  // Box2D stores the bare pointer, so the filter has to be a member that outlives this
  // constructor.
  world_->SetContactFilter(filter_.get());
}

Physics2D::~Physics2D() {
  // Components still alive (the engine normally destroys them first) forget the world.
  for (auto& s : slots_) s->collider->slot_ = nullptr;
  // With these handles null, a later Remove returns at its first test.
  for (Rigidbody2D* rb : bodies_) rb->body_ = nullptr;
}

Physics2D& Physics2D::Install(Engine& engine) {
  // A repeated call returns the system already there and registers no types again.
  if (auto* existing = engine.GetSystem<Physics2D>()) return *existing;
  RegisterPhysicsTypes(engine.types());
  return engine.AddSystem(std::make_unique<Physics2D>(engine), {Phase::Physics});
}

Vec2 Physics2D::gravity() const { return FromB2(world_->GetGravity()); }
void Physics2D::set_gravity(Vec2 g) { world_->SetGravity(ToB2(g)); }

// --- registration ------------------------------------------------------------------------------

void Physics2D::Add(Collider2D& c) {
  if (c.slot_ != nullptr) return;
  // The number is given once and kept through disabling, so a collider that is enabled again keeps
  // its age. Zero means never registered.
  if (c.order_ == 0) c.order_ = nextOrder_++;
  auto slot = std::make_unique<ColliderSlot>();
  slot->collider = &c;
  // The slot is allocated on its own, so its address holds when the list grows; the collider and
  // the fixtures' user data both point to it.
  c.slot_ = slot.get();
  slots_.push_back(std::move(slot));
  SyncSlot(*c.slot_);
}

void Physics2D::Remove(Collider2D& c) {
  if (c.slot_ == nullptr) return;
  // The fixtures go before the slot is freed, because their user data points to it.
  DetachFixtures(*c.slot_);
  const ColliderSlot* gone = c.slot_;
  auto it = std::find_if(slots_.begin(), slots_.end(), [gone](auto& s) { return s.get() == gone; });
  if (it != slots_.end()) slots_.erase(it);
  c.slot_ = nullptr;
  // Its trigger pairs end at the next step (an exit is sent while both colliders still exist).
}

void Physics2D::Add(Rigidbody2D& rb) {
  if (rb.body_ != nullptr) return;
  b2BodyDef def;
  def.type = ToB2(rb.bodyType);
  const Vec3 p = rb.transform().position();
  const float angle = rb.transform().eulerAngles().z;
  def.position = {p.x, p.y};
  def.angle = angle * Mathf::Deg2Rad;
  def.gravityScale = rb.gravityScale;
  def.fixedRotation = rb.freezeRotation;
  rb.body_ = world_->CreateBody(&def);
  rb.syncedPosition_ = p;
  rb.syncedAngle_ = angle;
  // A new body is at rest, so zero is recorded. A velocity set before enabling then differs from
  // it and is pushed by the SyncBody call below.
  rb.syncedVelocity_ = {};
  rb.syncedAngular_ = 0.0f;
  bodies_.push_back(&rb);
  SyncBody(rb);
  // Colliders already on the object or below it move onto the new body now.
  for (auto& s : slots_) SyncSlot(*s);
}

void Physics2D::Remove(Rigidbody2D& rb) {
  if (rb.body_ == nullptr) return;
  // The slots must drop their pointers before the body dies. With a null body, the next SyncSlot
  // attaches each collider afresh, to another rigidbody or to a static body of its own.
  for (auto& s : slots_)
    if (s->rigidbody == &rb) {
      s->fixtures.clear();  // DestroyBody takes them
      s->body = nullptr;
      s->rigidbody = nullptr;
      s->hasShape = false;
    }
  world_->DestroyBody(rb.body_);
  rb.body_ = nullptr;
  rb.pendingMove_.reset();
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &rb), bodies_.end());
}

// --- engine -> Box2D ---------------------------------------------------------------------------

void Physics2D::SyncBody(Rigidbody2D& rb) {
  b2Body* b = rb.body_;
  const b2BodyType type = ToB2(rb.bodyType);
  if (b->GetType() != type) b->SetType(type);
  if (b->GetGravityScale() != rb.gravityScale) b->SetGravityScale(rb.gravityScale);
  if (b->IsFixedRotation() != rb.freezeRotation) b->SetFixedRotation(rb.freezeRotation);
  const Vec3 pos = rb.transform().position();
  const float angle = rb.transform().eulerAngles().z;
  // The comparison is exact, against the values recorded at the last exchange. The result of a
  // step therefore does not look like a move, while a transform set by game code does and places
  // the body.
  if (pos != rb.syncedPosition_ || angle != rb.syncedAngle_) {
    b->SetTransform({pos.x, pos.y}, angle * Mathf::Deg2Rad);
    if (type != b2_staticBody) b->SetAwake(true);  // a placed body must not stay asleep in mid-air
    rb.syncedPosition_ = pos;
    rb.syncedAngle_ = angle;
  }
  if (type == b2_staticBody) return;
  // The field is pushed when it differs from the value last exchanged; otherwise Box2D's own
  // velocity stands.
  if (rb.velocity != rb.syncedVelocity_) {
    b->SetLinearVelocity(ToB2(rb.velocity));
    rb.syncedVelocity_ = rb.velocity;
  }
  if (rb.angularVelocity != rb.syncedAngular_) {
    b->SetAngularVelocity(rb.angularVelocity * Mathf::Deg2Rad);
    rb.syncedAngular_ = rb.angularVelocity;
  }
}

void Physics2D::DetachFixtures(ColliderSlot& s) {
  if (s.body != nullptr) {
    // Destroying an owned body takes its fixtures with it. A rigidbody's body may carry other
    // colliders, so there this slot's fixtures are removed one by one.
    if (s.ownsBody) {
      world_->DestroyBody(s.body);
    } else {
      for (b2Fixture* f : s.fixtures) s.body->DestroyFixture(f);
    }
  }
  s.fixtures.clear();
  s.body = nullptr;
  s.ownsBody = false;
  s.rigidbody = nullptr;
  s.hasShape = false;
}

void Physics2D::BuildFixtures(ColliderSlot& s) {
  for (b2Fixture* f : s.fixtures) s.body->DestroyFixture(f);
  s.fixtures.clear();
  const Collider2D& c = *s.collider;
  const ColliderShape& shape = c.shape();
  b2FixtureDef def;
  def.density = 1.0f;
  def.friction = 0.4f;
  def.isSensor = c.isTrigger;
  // SlotOf turns this value back into the slot, for the contact filter among others.
  def.userData.pointer = reinterpret_cast<uintptr_t>(&s);
  if (shape.circle) {
    if (shape.radius > 0.0f) {
      b2CircleShape circle;
      // On a collider's own static body rel is the identity, because the body itself carries the
      // pose. On a rigidbody it moves the shape into the body's frame.
      circle.m_p = ToB2(s.rel.ToWorld(shape.center));
      circle.m_radius = shape.radius;
      def.shape = &circle;
      s.fixtures.push_back(s.body->CreateFixture(&def));
    }
  } else {
    // Pieces too small for Box2D (a collider scaling up from 0) are left out silently.
    for (const auto& piece : shape.pieces) {
      if (!UsablePiece(piece)) continue;
      b2Vec2 verts[b2_maxPolygonVertices];
      for (size_t i = 0; i < piece.size(); ++i) verts[i] = ToB2(s.rel.ToWorld(piece[i]));
      b2PolygonShape poly;
      poly.Set(verts, static_cast<int32>(piece.size()));
      def.shape = &poly;
      s.fixtures.push_back(s.body->CreateFixture(&def));
    }
    if (shape.pieces.empty() && std::fabs(geo::SignedArea2(shape.outline)) > 1e-6f)
      engine_.log().Warning("Physics2D: the outline of the collider on '" + c.gameObject().name +
                            "' is not a simple polygon; world queries will not find it");
  }
  s.shapeVersion = shape.version;
  // Set even when no fixture came out, so an unusable shape is not rebuilt, and its warning not
  // repeated, at each sync while nothing changes.
  s.hasShape = true;
  s.sensor = c.isTrigger;
}

namespace {

// Where a collider sits in its body's frame.
geo::Pose RelativePose(const Rigidbody2D& rb, const Collider2D& c) {
  const geo::Pose body(rb.transform().position().xy(), rb.transform().eulerAngles().z * Mathf::Deg2Rad);
  const geo::Pose col = c.pose();
  // Scale is absent here because the shape already contains it. For a body at (2, 0) turned by 90°
  // and a collider at (2, 1), the local position is (1, 0).
  return geo::Pose(body.ToLocal(col.position), col.angle - body.angle);
}

// Rounding in the hierarchy must not rebuild fixtures every step (that would drop contacts).
bool SamePlace(const geo::Pose& a, const geo::Pose& b) {
  constexpr float kTolerance = 1e-5f;
  // Comparing cosine and sine instead of the angles makes rotations a full turn apart count as
  // equal.
  return std::fabs(a.position.x - b.position.x) <= kTolerance &&
         std::fabs(a.position.y - b.position.y) <= kTolerance && std::fabs(a.cs - b.cs) <= kTolerance &&
         std::fabs(a.sn - b.sn) <= kTolerance;
}

}  // namespace

void Physics2D::SyncSlot(ColliderSlot& s) {
  Collider2D& c = *s.collider;
  s.attached = c.attachedRigidbody();
  Rigidbody2D* rb = s.attached;
  // A rigidbody can be enabled before it has a Box2D body. The collider stays static until then,
  // and Add(Rigidbody2D) syncs the slots again.
  if (rb != nullptr && rb->body_ == nullptr) rb = nullptr;
  if (s.body == nullptr || rb != s.rigidbody) {
    DetachFixtures(s);
    if (rb != nullptr) {
      s.body = rb->body_;
      s.rigidbody = rb;
    } else {
      b2BodyDef def;
      def.type = b2_staticBody;
      s.body = world_->CreateBody(&def);
      s.ownsBody = true;
      s.syncedPosition = {1e30f, 1e30f, 0.0f};  // force the first placement
    }
    // DetachFixtures has cleared hasShape, so the fixtures are built below even if the relative
    // pose turns out to be the identity.
    s.rel = geo::Pose{};
  }
  if (s.ownsBody) {
    const Vec3 pos = c.transform().position();
    const float angle = c.transform().eulerAngles().z;
    // Moving a static collider places its body and leaves the fixtures as they are, since their
    // coordinates are relative to it.
    if (pos != s.syncedPosition || angle != s.syncedAngle) {
      s.body->SetTransform({pos.x, pos.y}, angle * Mathf::Deg2Rad);
      // Bodies resting on a moved static collider wake up and follow (or fall).
      for (b2ContactEdge* ce = s.body->GetContactList(); ce != nullptr; ce = ce->next)
        ce->other->SetAwake(true);
      s.syncedPosition = pos;
      s.syncedAngle = angle;
    }
  } else if (const geo::Pose rel = RelativePose(*s.rigidbody, c); !SamePlace(rel, s.rel)) {
    // A child collider moved on its body: its fixtures are rebuilt in the body's frame.
    s.rel = rel;
    s.hasShape = false;
  }
  // Calling shape() refreshes the cache, so an edited field or a changed scale shows up here as a
  // new version.
  if (!s.hasShape || c.shape().version != s.shapeVersion) BuildFixtures(s);
  // The flag is switched on the existing fixtures, so a trigger change needs no rebuild.
  if (s.sensor != c.isTrigger) {
    for (b2Fixture* f : s.fixtures) f->SetSensor(c.isTrigger);
    s.sensor = c.isTrigger;
  }
}

void Physics2D::SyncTransforms() {
  for (Rigidbody2D* rb : bodies_) SyncBody(*rb);
  for (auto& s : slots_) SyncSlot(*s);
}

// --- stepping ----------------------------------------------------------------------------------

void Physics2D::Tick(Phase phase) {
  if (phase != Phase::Physics) return;
  const double step = static_cast<double>(engine_.time().fixedDeltaTime);
  // A step of zero would keep the loop below running forever.
  if (step <= 0.0) return;
  accumulator_ += static_cast<double>(engine_.time().deltaTime());
  // A hair of slack so 1/60 s frames add up to whole 0.02 s steps despite float rounding.
  while (accumulator_ + 1e-6 >= step) {
    accumulator_ -= step;
    Simulate(static_cast<float>(step));
  }
  // The slack can let a step start slightly early and leave a tiny negative remainder, which is
  // dropped.
  if (accumulator_ < 0.0) accumulator_ = 0.0;
}

void Physics2D::Simulate(float dt) {
  SyncTransforms();
  struct Before {
    b2Vec2 p;
    float a;
  };
  std::vector<Before> before;
  before.reserve(bodies_.size());
  for (Rigidbody2D* rb : bodies_) {
    b2Body* b = rb->body_;
    if (rb->pendingMove_) {
      // A pending move becomes the velocity that covers the distance in one step, so the body
      // sweeps there and can meet others on the way: 0.1 units in 0.02 s is 5 units per second. A
      // static body cannot have a velocity and is placed directly.
      if (b->GetType() == b2_staticBody)
        b->SetTransform(ToB2(*rb->pendingMove_), b->GetAngle());
      else if (dt > 0.0f)
        b->SetLinearVelocity(ToB2((*rb->pendingMove_ - FromB2(b->GetPosition())) / dt));
    }
    // Entries match bodies_ by index, so that list must keep its order until the loop after the
    // step is done.
    before.push_back({b->GetPosition(), b->GetAngle()});
  }
  world_->Step(dt, velocityIterations, positionIterations);
  ++steps_;
  for (size_t i = 0; i < bodies_.size(); ++i) {
    Rigidbody2D& rb = *bodies_[i];
    b2Body* b = rb.body_;
    bool moved = false;
    if (rb.pendingMove_) {
      b->SetTransform(ToB2(*rb.pendingMove_), b->GetAngle());  // land exactly on the target
      // Replaces the velocity that carried the move; otherwise it would be read back below and the
      // body would keep travelling.
      b->SetLinearVelocity(ToB2(rb.velocity));
      rb.pendingMove_.reset();
      moved = true;
    }
    if (b->GetType() == b2_staticBody && !moved) continue;
    Transform& t = rb.transform();
    const b2Vec2 p = b->GetPosition();
    // An unchanged pose is not written, which keeps rounding from creeping into the transforms of
    // resting bodies.
    if (moved || p != before[i].p) {
      // Box2D knows two axes, so the object's depth is kept from its transform.
      const float z = t.position().z;
      t.set_position({p.x, p.y, z});
    }
    if (b->GetAngle() != before[i].a) {
      const Vec3 e = t.eulerAngles();
      t.set_eulerAngles({e.x, e.y, b->GetAngle() * Mathf::Rad2Deg});
    }
    // Read back from the transform, not from Box2D: a value rounded on the way through the
    // hierarchy would otherwise pass for a move by game code at the next SyncBody.
    rb.syncedPosition_ = t.position();
    rb.syncedAngle_ = t.eulerAngles().z;
    if (b->GetType() == b2_staticBody) continue;
    // The field and its synced copy are set together, so a later difference between them is an
    // edit from outside the step.
    rb.velocity = rb.syncedVelocity_ = FromB2(b->GetLinearVelocity());
    rb.angularVelocity = rb.syncedAngular_ = b->GetAngularVelocity() * Mathf::Rad2Deg;
  }
  // Children of moved bodies carry static colliders: place them before the trigger test.
  SyncTransforms();
  UpdateTriggers();
}

}  // namespace ls
