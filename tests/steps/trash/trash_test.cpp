// The TrashCollect step and its pieces under a scripted pointer on a small level built in code:
// the pieces take the pointer themselves; a piece that touches the bin stops following at once,
// falls in and is counted 0.5 s later, hidden 0.25 s after that; one dropped elsewhere glides home
// with its pickup sound played only on the next press; reports twice over or from a stranger do
// nothing; the bin leaves and the level hears of it 1.5 s after the last touch; and the built-in
// player clears the bin through the pointer alone.
#include <gtest/gtest.h>

#include "autoplay/trash_player.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "game/Gameplay/BaseLevel.hpp"
#include "game/Gameplay/Steps/TrashCollect.hpp"
#include "trash_stage.hpp"

namespace ls::game {
namespace {

using testing::TrashStage;

// A one-step level: the trash step starts on the first frame; press and release reach it as the
// levels route them.
class TrashLevel : public ComponentT<TrashLevel, BaseLevel> {
 public:
  TrashCollect collect;
  int completions = 0;
  void Start() override {
    BaseLevel::Start();
    const Handle<TrashLevel> me(this);
    collect.SetStepData(*this, [me] {
      if (me) ++me->completions;
    });
    collect.PrepCollect();
  }
  void Update() override {
    const Pointer* p = engine().GetSystem<Pointer>();
    if (p->GetMouseButtonDown()) collect.StartCollecting();
    if (p->GetMouseButtonUp()) collect.StopCollecting();
  }
};

struct TrashRig : TrashStage {
  TrashLevel* level = nullptr;
  Transform* bin = nullptr;
  BoxCollider2D* mouth = nullptr;
  SkeletonAnimation *front = nullptr, *back = nullptr, *puff = nullptr;
  GameObject* group = nullptr;
  std::vector<DraggableTrash*> pieces;

  explicit TrashRig(std::vector<Vec2> at = {{-3.0f, 4.0f}, {3.0f, 4.0f}}, uint64_t seed = 1,
                    bool withPlayer = false)
      : TrashStage(seed, withPlayer) {
    // The bin: a trigger mouth tagged "TrashCan" over a solid floor, starting out of view.
    bin = &Point("TrashCan", {0, -20, 0});
    BoxCollider2D& m = Box("Mouth", {0, 0}, {3.0f, 1.0f});
    m.transform().SetParent(bin);
    m.transform().set_localPosition({0, 1, 0});
    m.isTrigger = true;
    m.gameObject().tag = "TrashCan";
    mouth = &m;
    BoxCollider2D& floor = Box("Floor", {0, 0}, {3.0f, 0.3f});
    floor.transform().SetParent(bin);
    floor.transform().set_localPosition({0, -1, 0});
    back = &Skeleton("Back", *bin);
    front = &Skeleton("Front", *bin);
    puff = &Skeleton("Smoke", *bin);

    group = &engine.CreateObject("Trash");
    group->SetActive(false);
    for (size_t i = 0; i < at.size(); ++i) {
      GameObject& go = engine.CreateObject("Piece" + std::to_string(i), &group->transform());
      go.transform().set_position({at[i].x, at[i].y, -1.0f});
      go.AddComponent<Rigidbody2D>();
      go.AddComponent<BoxCollider2D>().size = {1.0f, 1.0f};
      go.AddComponent<SpriteRenderer>();
      engine.CreateObject("Shadow", &go.transform());
      pieces.push_back(&go.AddComponent<DraggableTrash>());
    }

    GameObject& lo = engine.CreateObject("Level");
    level = &lo.AddComponent<TrashLevel>();
    // The vehicle's box would catch a falling piece before it reaches the bin's floor.
    car->isTrigger = true;
    level->car = Handle<Collider2D>(car);
    TrashCollect& c = level->collect;
    c.trashCan = Handle<Transform>(bin);
    c.trashBin1 = Handle<SkeletonAnimation>(front);
    c.trashBin2 = Handle<SkeletonAnimation>(back);
    c.smoke = Handle<SkeletonAnimation>(puff);
    for (DraggableTrash* p : pieces) c.trash.emplace_back(p);
    c.resetCameraState = false;
    if (driver != nullptr) {
      driver->step = [this]() -> BaseStep* { return level != nullptr ? &level->collect : nullptr; };
      driver->make = [this] { return std::make_unique<autoplay::TrashPlayer>(engine); };
    }
    engine.Frame();
  }
  TrashCollect& step() { return level->collect; }
  Vec2 At(const DraggableTrash& p) const { return p.transform().position().xy(); }
  // Waits for the bin to arrive.
  void Ready() {
    ASSERT_TRUE(RunUntil([&] { return step().executing; }, 1.0));
  }
  // Presses on the piece at `grip` from its centre, drags it to `to` over 0.4 s, releases
  // `hold` seconds after arriving.
  void DragPiece(const DraggableTrash& p, Vec2 to, Vec2 grip = {0.2f, -0.1f}, double hold = 0.1) {
    const Vec2 from = At(p) + grip;
    const double t = Now() + 0.05;
    script->Press(t, ToScreen(from));
    script->Drag(t + 0.02, ToScreen(from), ToScreen(to + grip), 0.4);
    script->Release(t + 0.45 + hold, ToScreen(to + grip));
  }
};

TEST(TrashCollect, SetStepShowsTheGroupLinksThePiecesAndTheBinSlidesIn) {
  TrashRig rig;
  EXPECT_TRUE(rig.group->activeSelf());
  EXPECT_EQ(rig.step().collected, (std::vector<bool>{false, false}));
  for (DraggableTrash* p : rig.pieces) EXPECT_EQ(p->trashCollect, &rig.step());
  for (DraggableTrash* p : rig.pieces) EXPECT_EQ(p->rb->bodyType, RigidbodyType2D::Kinematic);
  EXPECT_FALSE(rig.step().executing);
  rig.Run(0.45);
  EXPECT_FALSE(rig.step().executing);
  rig.Run(0.1);
  EXPECT_TRUE(rig.step().executing);
  EXPECT_NEAR(rig.bin->position().y, 0.0f, 1e-4f);
  const auto set = rig.Events("step");
  ASSERT_FALSE(set.empty());
  EXPECT_EQ(set.front().value("action", ""), "set");
  EXPECT_EQ(set.front().value("step", ""), "TrashCollect");
}

TEST(TrashCollect, APieceTouchingTheBinStopsFollowingFallsInAndIsCountedThenHidden) {
  TrashRig rig;
  rig.Ready();
  DraggableTrash& p = *rig.pieces[0];
  const size_t mark = rig.Mark();
  // Through the bin's mouth and on to the right: the piece must stay where it touched.
  const Vec2 grip{0.2f, -0.1f};
  const Vec2 from = rig.At(p) + grip;
  const double t = rig.Now() + 0.05;
  rig.script->Press(t, rig.ToScreen(from));
  rig.script->Drag(t + 0.02, rig.ToScreen(from), rig.ToScreen(Vec2{0.0f, 1.0f} + grip), 0.4);
  rig.script->Drag(t + 0.44, rig.ToScreen(Vec2{0.0f, 1.0f} + grip), rig.ToScreen({6.0f, 6.0f}), 0.3);
  ASSERT_TRUE(rig.RunUntil([&] { return p.isDragging; }, 0.2));
  EXPECT_FALSE(rig.pieces[0]->transform().GetChild(0)->gameObject().activeSelf());
  EXPECT_TRUE(p.col->isTrigger);
  ASSERT_TRUE(rig.RunUntil([&] { return p.isTriger; }, 1.0));
  const Vec2 touched = rig.At(p);
  EXPECT_FALSE(p.isDragging);
  EXPECT_TRUE(p.collected);
  EXPECT_EQ(p.rb->bodyType, RigidbodyType2D::Dynamic);
  EXPECT_FALSE(p.col->isTrigger);
  EXPECT_EQ(p.gameObject().GetComponent<SpriteRenderer>()->sortingOrder, 1);
  rig.Run(0.4);
  // Not dragged to (6, 6): it fell, straight down into the bin.
  EXPECT_LT(rig.At(p).y, touched.y - 0.1f);
  EXPECT_NEAR(rig.At(p).x, touched.x, 0.2f);
  EXPECT_EQ(rig.step().collectedCount, 0);
  rig.Run(0.15);  // 0.55 s after the touch
  EXPECT_EQ(rig.step().collectedCount, 1);
  EXPECT_EQ(rig.Fills(mark), (std::vector<float>{0.5f}));
  EXPECT_EQ(rig.Sounds("sfx", rig.fall, mark), 1);
  EXPECT_EQ(TrashStage::Playing(*rig.front), "smoke2");
  EXPECT_EQ(TrashStage::Playing(*rig.back), "smoke3");
  EXPECT_EQ(TrashStage::Playing(*rig.puff), "smoke4");
  EXPECT_TRUE(p.gameObject().activeSelf());
  rig.Run(0.25);  // 0.8 s after the touch
  EXPECT_FALSE(p.gameObject().activeSelf());
  EXPECT_EQ(TrashStage::Playing(*rig.front), "stop1");
  EXPECT_EQ(TrashStage::Playing(*rig.back), "stop2");
  EXPECT_EQ(rig.level->completions, 0);
  EXPECT_TRUE(rig.step().executing);
}

TEST(TrashCollect, APieceDroppedOutsideTheBinGlidesHomeAndSoundsOnlyOnTheNextPress) {
  TrashRig rig;
  rig.Ready();
  DraggableTrash& p = *rig.pieces[1];
  const Vec3 home = p.transform().position();
  EXPECT_EQ(p.initialPos, home);
  const size_t mark = rig.Mark();
  rig.DragPiece(p, {5.0f, 7.0f});
  ASSERT_TRUE(rig.RunUntil([&] { return p.isDragging; }, 0.2));
  ASSERT_TRUE(rig.RunUntil([&] { return !p.isDragging; }, 1.0));
  EXPECT_EQ(rig.Sounds("sfx", rig.pickup, mark), 1);
  EXPECT_TRUE(p.transform().GetChild(0)->gameObject().activeSelf());
  EXPECT_FALSE(p.col->isTrigger);
  // Where the finger let go (5.2 with the grip), and already on its way home.
  EXPECT_GT(rig.At(p).x, 4.5f);
  EXPECT_LE(rig.At(p).x, 5.2f + 1e-4f);
  rig.Run(0.15);
  const Vec2 half = rig.At(p);
  EXPECT_GT(half.x, home.x + 0.05f);
  EXPECT_LT(half.x, 5.1f);
  rig.Run(0.2);
  EXPECT_NEAR(rig.At(p).x, home.x, 1e-4f);
  EXPECT_NEAR(rig.At(p).y, home.y, 1e-4f);
  EXPECT_EQ(p.transform().position().z, home.z);
  EXPECT_FALSE(p.collected);
  EXPECT_EQ(rig.Sounds("sfx", rig.pickup, mark), 1);
  // The next press plays the pickup sound again, and the piece can still go into the bin.
  rig.DragPiece(p, {0.0f, 1.0f});
  ASSERT_TRUE(rig.RunUntil([&] { return p.isTriger; }, 1.0));
  EXPECT_EQ(rig.Sounds("sfx", rig.pickup, mark), 2);
}

// An open popup (a canvas on the UI layer with a full-screen dim, as the settings popup has) takes
// every press on it: a piece under it is neither picked nor moved; once it closes the same drag
// picks the piece.
TEST(TrashCollect, APressThroughAnOpenPopupNeverPicksAPiece) {
  TrashRig rig;
  rig.Ready();
  Canvas& popup = CreateCanvas(rig.engine, "Popup");
  popup.sortingLayer = SortingLayer::UI;
  GameObject& dim = CreateUiObject(rig.engine, "Dim", popup.rectTransform());
  static_cast<RectTransform&>(dim.transform()).SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  dim.AddComponent<Image>().color = Color{0.11f, 0.16f, 0.21f, 0.67f};
  DraggableTrash& p = *rig.pieces[0];
  const Vec3 home = p.transform().position();
  const size_t mark = rig.Mark();
  rig.DragPiece(p, {0.0f, 7.0f});
  bool picked = false;
  for (int f = 0; f < 60; ++f) {
    rig.engine.Frame();
    picked = picked || p.isDragging;
  }
  EXPECT_FALSE(picked);
  EXPECT_EQ(p.transform().position(), home);
  EXPECT_EQ(rig.Sounds("sfx", rig.pickup, mark), 0);
  popup.gameObject().SetActive(false);
  rig.DragPiece(p, {0.0f, 7.0f});
  EXPECT_TRUE(rig.RunUntil([&] { return p.isDragging; }, 0.2))
      << "the same drag picks it once the popup is gone";
}

TEST(TrashCollect, ReportsTwiceOverFromAStrangerOrBeforeTheBinArrivesAreIgnored) {
  TrashRig rig;
  DraggableTrash& p = *rig.pieces[0];
  // The bin is still on its way: a report now counts for nothing.
  rig.step().Collecting(p);
  EXPECT_EQ(rig.step().collectedCount, 0);
  rig.Ready();
  GameObject& other = rig.engine.CreateObject("Stranger");
  other.AddComponent<Rigidbody2D>();
  other.AddComponent<BoxCollider2D>();
  DraggableTrash& stranger = other.AddComponent<DraggableTrash>();
  rig.step().Collecting(stranger);
  EXPECT_EQ(rig.step().collectedCount, 0);
  rig.step().Collecting(p);
  rig.step().Collecting(p);
  EXPECT_EQ(rig.step().collectedCount, 1);
  EXPECT_EQ(rig.step().collected, (std::vector<bool>{true, false}));
  EXPECT_TRUE(rig.step().executing);
  rig.Run(2.0);
  EXPECT_EQ(rig.level->completions, 0);
}

TEST(TrashCollect, TheLastPieceSendsTheBinAwayAndCompletesOneAndAHalfSecondsAfterItsTouch) {
  TrashRig rig;
  rig.Ready();
  const size_t mark = rig.Mark();
  rig.DragPiece(*rig.pieces[0], {0.0f, 1.0f});
  ASSERT_TRUE(rig.RunUntil([&] { return rig.pieces[0]->isTriger; }, 1.0));
  rig.Run(0.4);
  rig.DragPiece(*rig.pieces[1], {0.3f, 1.0f});
  ASSERT_TRUE(rig.RunUntil([&] { return rig.pieces[1]->isTriger; }, 1.0));
  rig.Run(0.55);
  EXPECT_EQ(rig.step().collectedCount, 2);
  EXPECT_FALSE(rig.step().executing);
  EXPECT_EQ(rig.Fills(mark), (std::vector<float>{0.5f, 1.0f}));
  rig.Run(0.4);  // 0.95 s after the touch: the bin still waits
  EXPECT_NEAR(rig.bin->position().y, 0.0f, 1e-4f);
  rig.Run(0.2);  // 1.15 s: on its way out
  EXPECT_LT(rig.bin->position().y, -1.0f);
  rig.Run(0.25);  // 1.4 s
  EXPECT_EQ(rig.level->completions, 0);
  rig.Run(0.2);  // 1.6 s
  EXPECT_EQ(rig.level->completions, 1);
  EXPECT_NEAR(rig.bin->position().y, -20.0f, 1e-4f);
  rig.Run(1.0);
  EXPECT_EQ(rig.level->completions, 1);
}

// The level (and the step inside it) goes while a piece's report and the bin's exit are pending:
// nothing left behind may reach the dead step (ASan watches).
TEST(TrashCollect, ALevelDestroyedMidStepLeavesNothingThatRuns) {
  TrashRig rig;
  rig.Ready();
  rig.DragPiece(*rig.pieces[0], {0.0f, 1.0f});
  ASSERT_TRUE(rig.RunUntil([&] { return rig.pieces[0]->isTriger; }, 1.0));
  rig.Run(0.55);  // counted; its hide is pending
  rig.DragPiece(*rig.pieces[1], {0.3f, 1.0f});
  ASSERT_TRUE(rig.RunUntil([&] { return rig.pieces[1]->isTriger; }, 1.0));
  rig.engine.Destroy(rig.level->gameObject());
  rig.level = nullptr;
  rig.Run(2.5);
  EXPECT_TRUE(rig.pieces[1]->collected);
  EXPECT_TRUE(rig.pieces[1]->gameObject().activeSelf());  // its report and hide died with the level
}

// The built-in player, on its own finger, clears pieces lying anywhere around the vehicle.
TEST(TrashCollect, TheBuiltInPlayerDragsEveryPieceIntoTheBinThroughThePointer) {
  struct Case {
    uint64_t seed;
    std::vector<Vec2> at;
  };
  const Case cases[] = {
      {1, {{-3.0f, 4.0f}, {3.0f, 4.0f}}},
      {7, {{-6.0f, 8.0f}, {5.5f, -3.0f}, {0.5f, 6.0f}, {-4.0f, -6.0f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    TrashRig rig(c.at, c.seed, /*withPlayer=*/true);
    ASSERT_TRUE(rig.RunUntil([&] { return rig.level->completions == 1; }, 30.0));
    EXPECT_EQ(rig.step().collectedCount, static_cast<int>(c.at.size()));
    EXPECT_FALSE(rig.driver->finger.held());
    int presses = 0;
    for (const auto& e : rig.Events("autoplay"))
      if (e.value("action", "") == "press") ++presses;
    EXPECT_GE(presses, static_cast<int>(c.at.size()));
  }
}

}  // namespace
}  // namespace ls::game
