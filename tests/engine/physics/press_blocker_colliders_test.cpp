// The level's pointer routing (collider pointer events) reads the game's view of the pointer: a
// press a blocker took never reaches a collider under it.
#include "engine/input/pointer.hpp"
#include "engine/physics/pointer_events.hpp"
#include "physics_fixture.hpp"

namespace ls::test {
namespace {

class PressLog : public ComponentT<PressLog>, public PointerListener {
 public:
  int downs = 0, ups = 0, drags = 0;
  void OnMouseDown() override { ++downs; }
  void OnMouseDrag() override { ++drags; }
  void OnMouseUp() override { ++ups; }
};

class BlockedColliders : public PhysicsTest {
 protected:
  Pointer& pointer = engine.AddSystem(std::make_unique<Pointer>(engine), {Phase::Events});
  ColliderPointerEvents& events = ColliderPointerEvents::Install(engine);
};

TEST_F(BlockedColliders, ABlockedPressAndItsDragNeverReachTheCollider) {
  events.screenToWorld = [](Vec2 s) { return s * 0.01f; };  // 100 pixels a unit
  PressLog& piece = Box("piece", {0, 0, 0}, {2, 2}).gameObject().AddComponent<PressLog>();
  bool advertShown = true;
  pointer.AddPressBlocker([&](Vec2) { return advertShown; });
  pointer.FeedPress({50, 50});
  engine.Frame();
  pointer.FeedMove({60, 50});
  engine.Frame();
  advertShown = false;  // the advert closes while the finger is still down: still not the game's
  pointer.FeedRelease({60, 50});
  engine.Frame();
  EXPECT_EQ(piece.downs + piece.drags + piece.ups, 0);
  pointer.FeedPress({50, 50});
  pointer.FeedRelease({50, 50});
  engine.Frame();
  EXPECT_EQ(piece.downs, 1);
  EXPECT_EQ(piece.ups, 1);
}

}  // namespace
}  // namespace ls::test
