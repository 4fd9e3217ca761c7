// Level 6's template, loaded with the game's own types on the shipped game: every reference the
// script and its machines follow is set, every look they play exists in the skeleton it is played
// on, the machine gear goes before the inside part, and the geometry lets the machines work: the
// first arm's nozzle can reach the 18 % of the lifted car's grid that completes a wash machine,
// and the dryer's working places lie beyond the car's ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/asset_loader.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/skeletal/skeleton_animation.hpp"
#include "game/Gameplay/Levels/Level6.hpp"
#include "shipped_game.hpp"
#include "template_support.hpp"

namespace ls::game {
namespace {

using testing::Has;

// The car's outline in world units, as the collider has it on the car's transform.
std::vector<Vec2> Outline(const PolygonCollider2D& c) {
  std::vector<Vec2> out;
  for (const Vec2& p : c.points) out.push_back(c.transform().TransformPoint(p));
  return out;
}

bool Inside(const std::vector<Vec2>& poly, Vec2 p) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
    if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
        p.x < poly[j].x + (p.y - poly[j].y) * (poly[i].x - poly[j].x) / (poly[i].y - poly[j].y))
      in = !in;
  return in;
}

bool HiddenWith(const Transform* t, const std::vector<Handle<GameObject>>& roots) {
  for (; t != nullptr; t = t->parent())
    for (const Handle<GameObject>& r : roots)
      if (r && &r->transform() == t) return true;
  return false;
}

class Level6Template : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.installed);
    AssetLoader* loader = game.engine.GetSystem<AssetLoader>();
    ASSERT_NE(loader, nullptr);
    GameObject* root = loader->LoadTemplate("levels/Level6.json");
    ASSERT_NE(root, nullptr) << loader->lastError();
    level = root->GetComponent<Level6>();
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->car && level->currentPhase && level->finishPhase && level->currentPhaseInCar &&
                level->finishPhaseInCar && level->ramp && level->shiny);
  }

  testing::ShippedGame game;
  Level6* level = nullptr;
};

TEST_F(Level6Template, EveryReferenceAndLookTheScriptAndItsStepsFollow) {
  Level6& l = *level;
  ASSERT_TRUE(l.upHidePos && l.downHidePos && l.leftHidePos && l.rightHidePos);
  SkeletonAnimation& outside = *l.currentPhase;
  SkeletonAnimation& inside = *l.currentPhaseInCar;
  EXPECT_TRUE(Has(outside, "out")) << "the drive-out the script plays";

  // The pump: its handle, the hint with the name the step plays in this level, the strokes.
  ASSERT_TRUE(l.pump.pumper && l.pump.pumpTUT);
  EXPECT_FALSE(l.pump.pumpTUT->gameObject().activeSelf()) << "the hint shows once the lead-in ends";
  EXPECT_TRUE(Has(*l.pump.pumpTUT, "pump_2"));
  ASSERT_FALSE(l.pump.phases.empty());
  for (const std::string& n : l.pump.phases) EXPECT_TRUE(Has(outside, n)) << n;
  EXPECT_TRUE(Has(outside, l.pump.startAnim) && Has(outside, l.pump.endAnim));
  EXPECT_TRUE(Has(*l.finishPhase, l.pump.finishAnim)) << l.pump.finishAnim;

  // The wash machines: one nozzle, jet and trail per arm, and a look on the vehicle.
  for (WashMachine* m : {&l.wash, &l.foam, &l.wash2}) {
    ASSERT_FALSE(m->pipes.empty());
    ASSERT_EQ(m->cleanPoints.size(), m->pipes.size());
    ASSERT_EQ(m->waterVFXs.size(), m->pipes.size());
    ASSERT_EQ(m->linePresets.size(), m->pipes.size());
    for (size_t i = 0; i < m->pipes.size(); ++i)
      EXPECT_TRUE(m->pipes[i] && m->cleanPoints[i] && m->waterVFXs[i] && m->linePresets[i]) << i;
    EXPECT_GT(m->drawDistance, 0.0f);
    EXPECT_TRUE(Has(outside, m->finishAnim)) << m->finishAnim;
  }

  // The brushes: bodies whose sprites the step swaps, both sprites, the working places, the look.
  BrushMachine& b = l.brush;
  ASSERT_EQ(b.bodies.size(), 2u);
  for (const Handle<SpriteRenderer>& body : b.bodies) EXPECT_TRUE(body);
  for (const Handle<ParticleSystem>& fx : b.twirlsEffect) EXPECT_TRUE(fx);
  // (The shipped game in tests has no renderer: sprites stay unloaded, and a missing file would
  // have failed the load.)
  EXPECT_TRUE(b.brush1 && b.brush2 && b.start1 && b.start2);
  EXPECT_GT(b.sensitive, 0.0f);
  EXPECT_GT(b.maxX1, 0.0f);
  EXPECT_GT(b.maxX2, 0.0f);
  EXPECT_TRUE(Has(outside, b.startupAnim)) << b.startupAnim;

  // The dryer: two pipes a side, hidden until the step shows them, two nozzle groups.
  DryMachine& d = l.dry;
  ASSERT_GE(d.pipeLeft.size(), 2u);
  ASSERT_GE(d.pipeRight.size(), 2u);
  for (const auto* side : {&d.pipeLeft, &d.pipeRight})
    for (const Handle<Transform>& p : *side) {
      ASSERT_TRUE(p);
      EXPECT_FALSE(p->gameObject().activeSelf());
    }
  EXPECT_TRUE(d.group1 && d.group2);
  EXPECT_LT(d.minY, d.maxY);
  ASSERT_FALSE(d.dryVFXs.empty());
  for (const Handle<ParticleSystem>& fx : d.dryVFXs) EXPECT_TRUE(fx);

  // The inside: every step looks at the cabin, and every look the script and the steps play on it
  // exists (the script plays the next step's look on the finished cabin behind).
  for (Wash* w : {&l.wash3, &l.foam2, &l.wash4}) {
    EXPECT_TRUE(w->pipe && w->handTUT && w->linePreset && !w->washVFX.empty());
    EXPECT_TRUE(w->isNotTrueView);
    EXPECT_TRUE(Has(inside, w->finishAnim)) << w->finishAnim;
  }
  EXPECT_EQ(l.wash3.washVFX.size(), 3u) << "one jet per water";
  EXPECT_EQ(l.wash4.washVFX.size(), 3u) << "one jet per water";
  for (Filler* f : {&l.brush2, &l.vacuum}) {
    EXPECT_TRUE(f->filler && f->handTUT && f->linePreset && f->fillArea && f->iconTool);
    EXPECT_TRUE(f->isNotTrueView);
    EXPECT_TRUE(Has(inside, f->finishAnim)) << f->finishAnim;
    EXPECT_TRUE(Has(*l.finishPhaseInCar, f->finishAnim)) << f->finishAnim;
  }

  // Icons: the waters; the step bars of the four stages (the last has two steps).
  ASSERT_EQ(l.optionIcons.size(), 1u);
  ASSERT_EQ(l.optionIcons[0].sprites.size(), 3u);
  ASSERT_EQ(l.stepIcons.size(), 4u);
  const size_t bars[] = {3, 3, 3, 2};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(l.stepIcons[i].sprites.size(), bars[i]) << "step icon list " << i;
  }
}

TEST_F(Level6Template, TheMachineGearAndTheOutsideLooksGoBeforeTheInsidePart) {
  Level6& l = *level;
  for (const Handle<GameObject>& g : l.arrMustDeActive) EXPECT_TRUE(g);
  // The script does not hide the outside looks itself: they must be in the list, or the pickup
  // would stand over its own cabin.
  EXPECT_TRUE(HiddenWith(&l.currentPhase->transform(), l.arrMustDeActive));
  EXPECT_TRUE(HiddenWith(&l.finishPhase->transform(), l.arrMustDeActive));
  EXPECT_FALSE(HiddenWith(&l.currentPhaseInCar->transform(), l.arrMustDeActive));
  EXPECT_FALSE(HiddenWith(&l.car->transform(), l.arrMustDeActive)) << "the inside steps cover the car's grid";
  std::vector<const Transform*> gear;
  for (const Handle<Transform>& p : l.wash.pipes) gear.push_back(p.Get());
  gear.push_back(l.brush.brush1.Get());
  gear.push_back(l.brush.brush2.Get());
  for (const Handle<Transform>& p : l.dry.pipeLeft) gear.push_back(p.Get());
  for (const Handle<Transform>& p : l.dry.pipeRight) gear.push_back(p.Get());
  for (const Transform* t : gear) {
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(HiddenWith(t, l.arrMustDeActive)) << t->gameObject().name;
  }
}

TEST_F(Level6Template, TheMachinesReachTheLiftedCar) {
  Level6& l = *level;
  // Lift the car as the lift does, and list the grid's points the way the level builds them:
  // (matrixRow + 1) x (matrixCol + 1) candidates over the outline's box, those inside it.
  auto* collider = dynamic_cast<PolygonCollider2D*>(l.car.Get());
  ASSERT_NE(collider, nullptr);
  Transform& car = l.car->transform();
  Vec3 p = car.position();
  p.y += l.levitateDistance;
  car.set_position(p);
  const std::vector<Vec2> outline = Outline(*collider);
  Vec2 lo = outline.front(), hi = outline.front();
  for (const Vec2& q : outline) {
    lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
    hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
  }
  std::vector<Vec2> grid;
  for (int i = 0; i <= l.matrixRow; ++i)
    for (int j = 0; j <= l.matrixCol; ++j) {
      const Vec2 q{lo.x + (hi.x - lo.x) / static_cast<float>(l.matrixCol) * static_cast<float>(j),
                   lo.y + (hi.y - lo.y) / static_cast<float>(l.matrixRow) * static_cast<float>(i)};
      if (Inside(outline, q)) grid.push_back(q);
    }
  ASSERT_FALSE(grid.empty());

  // The first arm swings about its origin, at its working height (local y 0); only its nozzle
  // covers, within 0.25 of each point. Sweep its whole swing and count what it can reach.
  const WashMachine& m = l.wash;
  Transform* arm = m.pipes.front().Get();
  const Vec3 rest = arm->localPosition();
  arm->set_localPosition({rest.x, 0.0f, rest.z});
  const Vec2 pivot{arm->position().x, arm->position().y};
  const Vec2 tip{m.cleanPoints.front()->position().x, m.cleanPoints.front()->position().y};
  const float length = std::hypot(tip.x - pivot.x, tip.y - pivot.y);
  std::vector<bool> reached(grid.size(), false);
  for (float a = -m.maxAngle; a <= m.maxAngle; a += 0.5f) {
    const float r = a * 3.14159265f / 180.0f;
    const Vec2 n{pivot.x + length * std::sin(r), pivot.y - length * std::cos(r)};
    for (size_t i = 0; i < grid.size(); ++i)
      if (std::hypot(grid[i].x - n.x, grid[i].y - n.y) <= 0.25f) reached[i] = true;
  }
  const auto count = static_cast<float>(std::count(reached.begin(), reached.end(), true));
  EXPECT_GE(count / static_cast<float>(grid.size()), 0.18f) << "the wash machines could never complete";

  // The brushes work over the car, and the dryer's working places are beside it.
  EXPECT_GT(l.brush.start1->position().x, lo.x);
  EXPECT_LT(l.brush.start2->position().x, hi.x);
  const Transform* left = l.dry.pipeLeft.front()->parent();
  const Transform* right = l.dry.pipeRight.front()->parent();
  ASSERT_TRUE(left && right);
  EXPECT_LT(left->TransformPoint({-4.6f, 0.0f}).x, lo.x);
  EXPECT_GT(right->TransformPoint({4.6f, 0.0f}).x, hi.x);
}

}  // namespace
}  // namespace ls::game
