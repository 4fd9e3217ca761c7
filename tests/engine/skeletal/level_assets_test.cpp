// The level content skeletons: the nine customer vehicles (vehicle_N.json) and the nine customers
// (customer_N.json). Each loads, carries the animations the main panel and level 1 play, stays
// inside its expected size in every pose, and the wash animations of level 1 visibly change the
// car. Each run writes contact sheets (level_vehicles.png, level1_wash.png, level_customers.png in
// the working directory) for a person to look at.
#include "level_assets.hpp"

namespace ls {
namespace {

using namespace level_assets;

TEST(LevelAssets, EveryVehicleSkinHasTheMainPanelAnimationsAndSize) {
  for (int level = 1; level <= kLevels; ++level) {
    const std::string file = Vehicle(level);
    auto d = Load(file);
    ASSERT_NE(d, nullptr);
    ExpectAnimations(*d, file, {{"idle", 1.0f, 3.0f}, {"in", 0.3f, 1.5f}, {"b1", 0.4f, 0.9f}});
    const Box b = Bounds(*Pose(d, nullptr, 0));
    EXPECT_GE(b.w(), 7.0f) << file;
    EXPECT_LE(b.w(), 8.8f) << file;
    EXPECT_GE(b.h(), 2.0f) << file;
    // The exhaust puffs of "in" drift up to a unit behind the car.
    ExpectInside(d, file, 5.0f, -0.3f, 4.1f);
  }
}

// The tyres stand on y = 0 (the outline reaches a little below), flat ones too, so every vehicle
// stands on the ground and on the lift's platform.
TEST(LevelAssets, TyresStandOnTheGround) {
  for (int level = 1; level <= kLevels; ++level) {
    auto d = Load(Vehicle(level));
    ASSERT_NE(d, nullptr);
    auto sk = Pose(d, nullptr, 0);
    int tyres = 0;
    for (Slot& s : sk->slots()) {
      if (s.data->name.rfind("tyre_", 0) == 0 && s.data->name.rfind("tyre_gloss", 0) != 0) {
        ++tyres;
      } else {
        s.attachment = nullptr;
      }
    }
    EXPECT_EQ(tyres, 2) << Vehicle(level);
    const Box b = Bounds(*sk);
    EXPECT_NEAR(b.y0, -0.055f, 0.03f) << Vehicle(level);
    EXPECT_LT(b.w(), 7.0f) << Vehicle(level) << ": the wheels fit on the 7-unit platform";
  }
}

TEST(LevelAssets, LevelOneVehicleHasItsWashAnimations) {
  auto d = Load(Vehicle(1));
  ASSERT_NE(d, nullptr);
  ExpectAnimations(*d, Vehicle(1),
                   {{"move_mud", 0.3f, 1.5f},
                    {"stop_mud", 0.4f, 0.9f},
                    {"idle_mud", 0.5f, 3.0f},
                    {"wash_1", 0.6f, 2.0f},
                    {"foam", 0.6f, 2.0f},
                    {"rinse", 1.0f, 2.5f},
                    {"move_clean", 0.3f, 1.5f}});
}

TEST(LevelAssets, CustomersHaveIdleAndTalkAndFitTheirSize) {
  for (int level = 1; level <= kLevels; ++level) {
    const std::string file = Customer(level);
    auto d = Load(file);
    ASSERT_NE(d, nullptr);
    ExpectAnimations(*d, file, {{"idle", 1.0f, 4.0f}, {"talk", 0.2f, 1.5f}});
    const Box b = Bounds(*Pose(d, nullptr, 0));
    EXPECT_GE(b.h(), 2.6f) << file;
    EXPECT_LE(b.w(), 3.2f) << file;
    ExpectInside(d, file, 1.7f, -0.1f, 3.6f);
  }
}

// The level-1 wash: mud in the starting look, gone after the rinse; white foam only after "foam";
// the rinse leaves a glossy car (more white highlight than the wet one after "wash_1").
TEST(LevelAssets, WashAnimationsChangeTheCar) {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  auto d = Load(Vehicle(1));
  ASSERT_NE(d, nullptr);
  const int cw = 520, ch = 260;
  test::SurfaceTarget t(cw * 2, ch * 4);
  ASSERT_TRUE(t.ok()) << SDL_GetError();
  t.Clear(120, 135, 150);  // a mid tone, so that "white" can only be foam, gloss or sparkle
  SkeletonRenderer r;
  struct Cell {
    const char* anim;
    float time;
  };
  const Cell cells[] = {{"idle_mud", 1.0f}, {"wash_1", 5.0f},     {"foam", 5.0f},     {"rinse", 1.45f},
                        {"rinse", 5.0f},    {"move_clean", 0.3f}, {"stop_mud", 0.2f}, {"foam", 0.5f}};
  for (int i = 0; i < 8; ++i) {
    const auto sk = Pose(d, cells[i].anim, cells[i].time);
    r.Draw(*sk, View(static_cast<float>((i % 2) * cw + cw / 2), static_cast<float>((i / 2) * ch + 225), 62),
           1.0f, t, nullptr);
  }
  EXPECT_TRUE(t.SavePng("level1_wash.png")) << SDL_GetError();
  auto cell = [&](int i, const std::function<bool(SDL_Color)>& pred) {
    return Count(t, (i % 2) * cw, (i / 2) * ch, cw, ch, pred);
  };
  const int mudStart = cell(0, Muddy), mudWashed = cell(1, Muddy), mudClean = cell(4, Muddy);
  EXPECT_GT(mudStart, 1500) << "the starting look is muddy";
  EXPECT_LT(mudWashed, mudStart / 3) << "wash_1 takes most of the mud";
  EXPECT_LT(mudClean, mudStart / 20) << "the rinse leaves no mud";
  const int whiteWet = cell(1, White), whiteFoam = cell(2, White), whiteClean = cell(4, White);
  EXPECT_GT(whiteFoam, whiteWet + 3000) << "foam covers the body";
  EXPECT_LT(whiteClean, whiteFoam / 3) << "the rinse takes the foam";
  EXPECT_GT(whiteClean, whiteWet) << "the clean car shines";
  EXPECT_GT(cell(3, Sparkle), 40) << "sparkles pop during the rinse";
  EXPECT_LT(cell(1, Sparkle), 5) << "no sparkle before the rinse";
}

// Each level-1 look is the same whatever played before it: every animation keys every layer it
// relies on, so a skipped or repeated step cannot leave foam or mud behind.
TEST(LevelAssets, LevelOneLooksDoNotDependOnThePreviousAnimation) {
  auto d = Load(Vehicle(1));
  ASSERT_NE(d, nullptr);
  ExpectLooksIndependent(d, Vehicle(1),
                         {"idle_mud", "wash_1", "foam", "rinse", "move_clean", "move_mud", "stop_mud"});
}

// The rinse takes every foam blob away by its end, and already by 0.5 s, when the rinse step
// reports done (the hose has moved off, the tick and the advert come): none is left on the car
// then, whether the rinse follows the foam step or not.
TEST(LevelAssets, RinseLeavesNoFoamOnceTheStepIsDone) {
  auto d = Load(Vehicle(1));
  ASSERT_NE(d, nullptr);
  const float end = d->FindAnimation("rinse")->duration;
  int foamSlots = 0;
  for (const char* first : {static_cast<const char*>(nullptr), "foam"}) {
    for (const float t : {0.5f, end}) {
      const auto sk = After(d, first, "rinse", t);
      for (const Slot& s : sk->slots()) {
        if (s.data->name.rfind("foam_", 0) != 0) continue;
        ++foamSlots;
        EXPECT_FALSE(s.attachment != nullptr && s.color.a > 0.01f)
            << s.data->name << " still shows (alpha " << s.color.a << ") at " << t << " s of rinse"
            << (first != nullptr ? " after foam" : "");
      }
    }
  }
  EXPECT_GT(foamSlots, 0) << "vehicle_1 has no foam slots";
}

// "in" turns the wheels and bounces the body; "b1" ends with the body at rest, also right after "in".
TEST(LevelAssets, DriveInTurnsTheWheelsAndSettleEndsAtRest) {
  for (int level = 1; level <= kLevels; ++level) {
    auto d = Load(Vehicle(level));
    ASSERT_NE(d, nullptr);
    const auto half = Pose(d, "in", 0.3f, true);
    EXPECT_NEAR(half->bones()[static_cast<size_t>(d->FindBoneIndex("rim_front"))].rotation, -180.0f, 1.0f)
        << Vehicle(level);
    const auto settled = After(d, "in", "b1", 1.0f);
    const Bone& body = settled->bones()[static_cast<size_t>(d->FindBoneIndex("body"))];
    EXPECT_NEAR(body.rotation, 0.0f, 0.01f) << Vehicle(level);
    EXPECT_NEAR(body.y, 0.0f, 0.001f) << Vehicle(level);
    for (const Slot& s : settled->slots()) {
      if (s.data->name.rfind("puff_", 0) == 0) {
        EXPECT_LT(s.color.a, 0.01f) << Vehicle(level) << " " << s.data->name;
      }
    }
  }
}

// Contact sheets of every skin and every customer, idle and mid-talk.
TEST(LevelAssets, PreviewSheets) {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SkeletonRenderer r;
  {
    const int cw = 440, ch = 260;
    test::SurfaceTarget t(cw * 3, ch * 3);
    ASSERT_TRUE(t.ok()) << SDL_GetError();
    t.Clear(236, 242, 247);
    for (int i = 0; i < kLevels; ++i) {
      auto d = Load(Vehicle(i + 1));
      ASSERT_NE(d, nullptr);
      const auto sk = Pose(d, "in", 0.15f, true);
      r.Draw(*sk, View(static_cast<float>((i % 3) * cw + cw / 2), static_cast<float>((i / 3) * ch + 240), 52),
             1.0f, t, nullptr);
    }
    EXPECT_TRUE(t.SavePng("level_vehicles.png")) << SDL_GetError();
  }
  {
    // Close-ups of level 1's car, muddy and clean, to judge the detail.
    test::SurfaceTarget t(1000, 760);
    ASSERT_TRUE(t.ok()) << SDL_GetError();
    t.Clear(236, 242, 247);
    auto d = Load(Vehicle(1));
    ASSERT_NE(d, nullptr);
    r.Draw(*Pose(d, "idle_mud", 0), View(500, 350, 115), 1.0f, t, nullptr);
    r.Draw(*Pose(d, "rinse", 1.5f), View(500, 730, 115), 1.0f, t, nullptr);
    EXPECT_TRUE(t.SavePng("level1_closeup.png")) << SDL_GetError();
  }
  {
    const int cw = 200, ch = 260;
    test::SurfaceTarget t(cw * kLevels, ch * 2);
    ASSERT_TRUE(t.ok()) << SDL_GetError();
    t.Clear(236, 242, 247);
    for (int i = 0; i < kLevels; ++i) {
      auto d = Load(Customer(i + 1));
      ASSERT_NE(d, nullptr);
      for (int row = 0; row < 2; ++row) {
        const auto sk = row == 0 ? Pose(d, "idle", 0.3f, true) : Pose(d, "talk", 0.12f, true);
        r.Draw(*sk, View(static_cast<float>(i * cw + cw / 2), static_cast<float>(row * ch + 245), 72), 1.0f,
               t, nullptr);
      }
    }
    EXPECT_TRUE(t.SavePng("level_customers.png")) << SDL_GetError();
    // Talking moves the mouth: the two rows differ around every face.
    for (int i = 0; i < kLevels; ++i) {
      int diff = 0;
      for (int y = 0; y < ch; y += 2)
        for (int x = i * cw; x < (i + 1) * cw; x += 2) {
          const SDL_Color a = t.Pixel(x, y), b = t.Pixel(x, y + ch);
          diff += (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60) ? 1 : 0;
        }
      EXPECT_GT(diff, 15) << Customer(i + 1) << ": talk looks like idle";
    }
  }
}

}  // namespace
}  // namespace ls
