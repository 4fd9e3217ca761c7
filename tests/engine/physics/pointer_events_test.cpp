/*
 * Checks how presses, moves and releases fed to the pointer become mouse calls on components
 * beside 2D colliders. Each test places boxes carrying a call log, queues input with the Feed
 * methods and runs engine frames, since the calls are delivered during a frame. The logs are then
 * compared as whole sequences, so an extra, missing or reordered call fails the test.
 */
#include "engine/physics/pointer_events.hpp"

#include "engine/input/pointer.hpp"
#include "physics_fixture.hpp"

namespace ls::test {
namespace {

class PointerLog : public ComponentT<PointerLog>, public PointerListener {
 public:
  std::vector<std::string> calls;
  void OnMouseDown() override { calls.push_back("down"); }
  void OnMouseDrag() override { calls.push_back("drag"); }
  void OnMouseUp() override { calls.push_back("up"); }
  void OnMouseUpAsButton() override { calls.push_back("button"); }
};

using Calls = std::vector<std::string>;

class PointerEventsTest : public PhysicsTest {
 protected:
  // Relies on the base class having built engine and installed physics first; the pointer is then
  // in place before the collider events are installed.
  Pointer& pointer = engine.AddSystem(std::make_unique<Pointer>(engine), {Phase::Events});
  ColliderPointerEvents& events = ColliderPointerEvents::Install(engine);
  PointerLog& Target(const std::string& name, Vec3 pos) {
    return Box(name, pos, {2, 2}).gameObject().AddComponent<PointerLog>();
  }
};

TEST_F(PointerEventsTest, PressDragReleaseGoToThePressedCollider) {
  events.screenToWorld = [](Vec2 s) { return s * 0.01f; };  // 100 pixels a unit
  PointerLog& piece = Target("piece", {0, 0, 0});
  PointerLog& other = Target("other", {5, 0, 0});
  // Maps to world (0.5, 0.5), inside the piece, whose 2 x 2 box spans -1 to 1 on both axes.
  pointer.FeedPress({50, 50});
  engine.Frame();
  pointer.FeedMove({300, 50});
  engine.Frame();
  pointer.FeedMove({500, 0});  // over the other collider now: the drag still goes to the piece
  engine.Frame();
  pointer.FeedRelease({500, 0});
  engine.Frame();
  // Two moves give two drags, and the release adds only "up": "button" is absent because the
  // pointer was let go over the other collider.
  EXPECT_EQ(piece.calls, (Calls{"down", "drag", "drag", "up"}));
  EXPECT_TRUE(other.calls.empty());

  pointer.FeedPress({510, 10});  // a tap: press and release in one frame, over the same collider
  pointer.FeedRelease({510, 10});
  engine.Frame();
  EXPECT_EQ(other.calls, (Calls{"down", "up", "button"}));

  // Maps to (3, 3), outside both boxes. The press captures nothing, so passing over the piece
  // later must leave its count at the earlier four calls.
  pointer.FeedPress({300, 300});  // empty background, then a drag across the piece
  engine.Frame();
  pointer.FeedMove({0, 0});
  engine.Frame();
  pointer.FeedRelease({0, 0});
  engine.Frame();
  EXPECT_EQ(piece.calls.size(), 4u);
}

TEST_F(PointerEventsTest, TopmostHitAndIgnoredLayer) {
  PointerLog& back = Target("back", {0, 0, 1});
  // The lower z wins, so -1 beats 1. The ghost at -5 would beat both if its layer were not
  // ignored.
  PointerLog& front = Target("front", {0, 0, -1});
  PointerLog& ghost = Target("ghost", {0, 0, -5});
  ghost.gameObject().layer = ColliderPointerEvents::kIgnoreRaycastLayer;
  pointer.FeedPress({0, 0});
  pointer.FeedRelease({0, 0});
  engine.Frame();
  EXPECT_EQ(front.calls, (Calls{"down", "up", "button"}));
  EXPECT_TRUE(back.calls.empty());
  EXPECT_TRUE(ghost.calls.empty());
}

TEST_F(PointerEventsTest, HiddenTargetGetsNoMoreCalls) {
  PointerLog& piece = Target("piece", {0, 0, 0});
  pointer.FeedPress({0, 0});
  engine.Frame();
  // Hidden while still pressed: the move and release that follow must reach nobody, and the press
  // must be forgotten.
  piece.gameObject().SetActive(false);
  pointer.FeedMove({0.5f, 0});
  engine.Frame();
  pointer.FeedRelease({0.5f, 0});
  engine.Frame();
  EXPECT_EQ(piece.calls, (Calls{"down"}));
  EXPECT_EQ(events.pressed(), nullptr);
}

}  // namespace
}  // namespace ls::test
