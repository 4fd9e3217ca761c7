// The trowel's loading motion inside a filler in trowel mode: the tilt, the slide, three yoyo
// dips, the loaded sprite after the last one, the callback at about 2.8 s while the trowel is
// still swinging back, and the material sliding away with the hand shown 0.5 s later.
#include <gtest/gtest.h>

#include <cmath>

#include "filler_stage.hpp"

namespace ls::game {
namespace {

using testing::FillerStage;

struct Sample {
  double t;
  Vec3 pos;
  float angle;
  bool loaded;
};

struct TrowelStage : FillerStage {
  Trowel* trowel = nullptr;
  SpriteRenderer* image = nullptr;
  Transform* material = nullptr;
  SpritePtr loadedSprite = std::make_shared<Sprite>();
  TrowelStage() {
    Build();
    tool->set_eulerAngles({0, 0, 20});
    tool->set_position({0.5f, -20, 0});
    trowel = &tool->gameObject().AddComponent<Trowel>();
    trowel->imageTrowel = loadedSprite;
    image = &engine.CreateObject("Blade", tool).AddComponent<SpriteRenderer>();
    image->transform().SetSiblingIndex(0);  // the loaded look goes on the trowel's first child
    GameObject& m = engine.CreateObject("Material");
    material = &m.transform();
    material->set_position({2, 5, 0});
    m.SetActive(false);
    level->filler.isTrowelTool = true;
    level->filler.filler2 = Handle<Transform>(material);
    engine.Frame();  // the trowel's first frame: it keeps its working angle
  }
};

TEST(Trowel, LoadsThenHandsTheToolOverAtAbout2Point8Seconds) {
  TrowelStage st;
  EXPECT_NEAR(st.trowel->initialRotation.z, 20.0f, 1e-4f);
  st.Begin();
  EXPECT_TRUE(st.material->gameObject().activeSelf()) << "the material shows in trowel mode";
  // The trowel comes in to y -1; its loading motion starts when it is there.
  ASSERT_TRUE(st.RunUntil([&] { return std::fabs(st.tool->position().y + 1.0f) < 1e-5f; }, 1.0));
  const double start = st.engine.time().timeAsDouble();
  EXPECT_NEAR(st.material->position().y, -1.5f, 1e-4f);
  const float x0 = st.tool->position().x, y0 = st.tool->position().y;
  std::vector<Sample> samples;
  double readyAt = -1.0;
  st.RunUntil(
      [&] {
        const double t = st.engine.time().timeAsDouble() - start;
        samples.push_back(
            {t, st.tool->position(), st.tool->eulerAngles().z, st.image->sprite == st.loadedSprite});
        if (st.level->filler.executing && readyAt < 0.0) readyAt = t;
        return t > 4.5;
      },
      6.0);
  ASSERT_GT(readyAt, 0.0) << "the filler takes input after the motion";
  EXPECT_NEAR(readyAt, 2.8, 0.05);

  // Half a second in, the tilt is under way toward -150 (210) and the slide begins.
  auto at = [&](double t) {
    for (const Sample& s : samples)
      if (s.t >= t) return s;
    return samples.back();
  };
  EXPECT_NEAR(at(0.75).angle, 210.0f, 0.5f) << "tilted after 0.75 s";
  EXPECT_NEAR(at(1.0).pos.x, x0 + 0.75f, 1e-3f) << "slid over the material";
  // Three dips down to y0 - 0.4, the loaded sprite only after the last one, 0.4 above y0.
  int dips = 0;
  bool low = false;
  double loadedAt = -1.0;
  Vec3 loadedPos{};
  for (const Sample& s : samples) {
    if (s.loaded && loadedAt < 0.0) {
      loadedAt = s.t;
      loadedPos = s.pos;
    }
    if (loadedAt >= 0.0) continue;
    const bool nowLow = s.pos.y < y0 - 0.39f;
    if (nowLow && !low) ++dips;
    low = nowLow;
  }
  EXPECT_EQ(dips, 3);
  ASSERT_GT(loadedAt, 0.0);
  EXPECT_NEAR(loadedAt, 2.8, 0.05);
  EXPECT_NEAR(loadedPos.y, y0 + 0.4f, 1e-3f) << "the dipping ends 0.4 above where it began";
  for (const Sample& s : samples) {
    if (s.t < 2.7) {
      EXPECT_FALSE(s.loaded) << "loaded too early at " << s.t;
    }
  }
  // The callback comes while the trowel swings back: 0.25 s to its place, 0.5 s to its angle.
  const Sample ready = at(readyAt);
  EXPECT_GT(Vec2::Distance(ready.pos.xy(), {0.76f, -0.15f}), 0.1f);
  const Sample placed = at(readyAt + 0.27);
  EXPECT_NEAR(placed.pos.x, 0.76f, 1e-3f);
  EXPECT_NEAR(placed.pos.y, -0.15f, 1e-3f);
  EXPECT_GT(std::fabs(placed.angle - 20.0f), 1.0f) << "still turning back";
  EXPECT_NEAR(at(readyAt + 0.55).angle, 20.0f, 1e-2f) << "back at its working angle";
  // The hand shows 0.5 s after the callback; the material slides to y -15 over 1 s.
  EXPECT_TRUE(st.level->filler.handTUT->activeSelf());
  EXPECT_NEAR(st.material->position().y, -15.0f, 1e-3f);
}

TEST(Trowel, HandShowsHalfASecondAfterTheCallback) {
  TrowelStage st;
  st.Begin();
  ASSERT_TRUE(st.WaitReady(5.0));
  const double ready = st.engine.time().timeAsDouble();
  EXPECT_FALSE(st.level->filler.handTUT->activeSelf());
  ASSERT_TRUE(st.RunUntil([&] { return st.level->filler.handTUT->activeSelf(); }, 1.0));
  EXPECT_NEAR(st.engine.time().timeAsDouble() - ready, 0.5, 0.05);
}

}  // namespace
}  // namespace ls::game
