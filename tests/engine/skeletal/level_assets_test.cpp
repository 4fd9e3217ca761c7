// The level content skeletons: the nine customer vehicles (vehicle_N.json) and the nine customers
// (customer_N.json). Each loads, carries the animations the main panel and level 1 play, stays
// inside its expected size in every pose, and the wash animations of level 1 visibly change the
// car. Each run writes contact sheets (level_vehicles.png, level1_wash.png, level_customers.png in
// the working directory) for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/skeletal/animation_state.hpp"
#include "engine/skeletal/skeleton_json.hpp"
#include "engine/skeletal/skeleton_renderer.hpp"
#include "sdl_preview.hpp"

namespace ls {
namespace {

constexpr int kLevels = 9;

std::string AssetsDir() {
  const char* a = std::getenv("LIFTSHINE_ASSETS");
  return a != nullptr ? a : "assets";
}

std::shared_ptr<const SkeletonData> Load(const std::string& name) {
  std::string error;
  auto d = LoadSkeletonData(AssetsDir() + "/skeletons/" + name, error);
  EXPECT_NE(d, nullptr) << name << ": " << error;
  return d;
}

std::string Vehicle(int level) { return "vehicle_" + std::to_string(level) + ".json"; }
std::string Customer(int level) { return "customer_" + std::to_string(level) + ".json"; }

// The pose of `anim` at time t (null: the setup pose), reached through the state as the game does.
// (Skeleton is not copyable, hence the pointer.)
std::unique_ptr<Skeleton> Pose(const std::shared_ptr<const SkeletonData>& d, const char* anim, float t,
                               bool loop = false) {
  auto sk = std::make_unique<Skeleton>(d);
  AnimationState st(d);
  if (anim != nullptr) {
    st.SetAnimation(0, anim, loop);
    st.Update(t);
    st.Apply(*sk);
  }
  sk->UpdateWorldTransform();
  return sk;
}

struct Box {
  float x0 = FLT_MAX, y0 = FLT_MAX, x1 = -FLT_MAX, y1 = -FLT_MAX;
  float w() const { return x1 - x0; }
  float h() const { return y1 - y0; }
};

// Bounds of everything visible in the pose, in skeleton units (y up).
Box Bounds(const Skeleton& sk) {
  std::vector<Vertex> v;
  std::vector<int> idx;
  SkeletonRenderer::AppendShapes(sk, Affine2{}, 1.0f, v, idx);
  Box b;
  for (const Vertex& p : v) {
    b.x0 = std::min(b.x0, p.pos.x);
    b.x1 = std::max(b.x1, p.pos.x);
    b.y0 = std::min(b.y0, p.pos.y);
    b.y1 = std::max(b.y1, p.pos.y);
  }
  return b;
}

Affine2 View(float cx, float cy, float ppu) { return {ppu, 0, 0, -ppu, cx, cy}; }

// Pixels of a cell whose colour passes `pred`.
int Count(test::SurfaceTarget& t, int x0, int y0, int w, int h, const std::function<bool(SDL_Color)>& pred) {
  int n = 0;
  for (int y = y0; y < y0 + h; y += 2)
    for (int x = x0; x < x0 + w; x += 2) n += pred(t.Pixel(x, y)) ? 1 : 0;
  return n;
}

bool Muddy(SDL_Color c) { return c.r > c.g + 25 && c.g > c.b + 15 && c.r < 175 && c.r > 70; }
bool White(SDL_Color c) { return c.r > 235 && c.g > 235 && c.b > 235; }
bool Sparkle(SDL_Color c) { return c.r > 245 && c.g > 240 && c.b > 200 && c.b < 235; }  // #fffbe0

struct Expect {
  const char* name;
  float minDuration, maxDuration;
};

void ExpectAnimations(const SkeletonData& d, const std::string& file, std::initializer_list<Expect> list) {
  for (const Expect& e : list) {
    const Animation* a = d.FindAnimation(e.name);
    ASSERT_NE(a, nullptr) << file << " has no animation '" << e.name << "'";
    EXPECT_GE(a->duration, e.minDuration) << file << " " << e.name;
    EXPECT_LE(a->duration, e.maxDuration) << file << " " << e.name;
  }
}

// Every pose an animation passes through stays inside the box [-w/2, w/2] x [ymin, ymax].
void ExpectInside(const std::shared_ptr<const SkeletonData>& d, const std::string& file, float halfW,
                  float yMin, float yMax) {
  std::vector<const char*> names{nullptr};
  for (const auto& a : d->animations) names.push_back(a.name.c_str());
  for (const char* n : names) {
    const float dur = n != nullptr ? d->FindAnimation(n)->duration : 0.0f;
    for (float f : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
      const Box b = Bounds(*Pose(d, n, dur * f));
      EXPECT_GE(b.x0, -halfW) << file << " " << (n ? n : "setup") << " at " << f;
      EXPECT_LE(b.x1, halfW) << file << " " << (n ? n : "setup") << " at " << f;
      EXPECT_GE(b.y0, yMin) << file << " " << (n ? n : "setup") << " at " << f;
      EXPECT_LE(b.y1, yMax) << file << " " << (n ? n : "setup") << " at " << f;
    }
  }
}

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

// Plays `first` to its end, then `second` to time t on the same skeleton (mix duration 0, as the
// wash steps do), and returns that pose.
std::unique_ptr<Skeleton> After(const std::shared_ptr<const SkeletonData>& d, const char* first,
                                const char* second, float t) {
  auto sk = std::make_unique<Skeleton>(d);
  AnimationState st(d);
  if (first != nullptr) {
    st.SetAnimation(0, first, false);
    st.Update(d->FindAnimation(first)->duration + 0.1f);
    st.Apply(*sk);
  }
  st.SetAnimation(0, second, false);
  st.Update(t);
  st.Apply(*sk);
  sk->UpdateWorldTransform();
  return sk;
}

// Each level-1 look is the same whatever played before it: every animation keys every layer it
// relies on, so a skipped or repeated step cannot leave foam or mud behind.
TEST(LevelAssets, LevelOneLooksDoNotDependOnThePreviousAnimation) {
  auto d = Load(Vehicle(1));
  ASSERT_NE(d, nullptr);
  const char* looks[] = {"idle_mud", "wash_1", "foam", "rinse", "move_clean", "move_mud", "stop_mud"};
  for (const char* second : looks) {
    const float end = d->FindAnimation(second)->duration;
    const auto fresh = After(d, nullptr, second, end);
    for (const char* first : looks) {
      const auto after = After(d, first, second, end);
      for (size_t i = 0; i < fresh->slots().size(); ++i) {
        const Slot& a = fresh->slots()[i];
        const Slot& b = after->slots()[i];
        const bool shownA = a.attachment != nullptr && a.color.a > 0.01f;
        const bool shownB = b.attachment != nullptr && b.color.a > 0.01f;
        EXPECT_EQ(shownA, shownB) << second << " after " << first << ": slot " << a.data->name;
        if (shownA && shownB) {
          EXPECT_NEAR(a.color.a, b.color.a, 0.02f) << second << " after " << first << ": " << a.data->name;
        }
      }
    }
  }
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
