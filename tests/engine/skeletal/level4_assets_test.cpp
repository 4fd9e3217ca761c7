// Level 4's skeletons: the van's looks and tyre changes (vehicle_4.json), its cabin
// (interior_4.json) and the trash bin (trash_bin_front/back.json, trash_smoke.json). Each carries
// the animations the level and the trash step play, each look is the same whatever played before
// it, and by pixels every step takes off what it should and the tyres end on their new look. Each
// run writes level4.png (the van through the level and its three tyres) and level4_inside.png
// (the cabin and the bin) in the working directory.
#include <cmath>

#include "level_assets.hpp"

namespace ls {
namespace {
namespace level4_assets_test {

using namespace level_assets;

const char* const kLooks[] = {"idle_dirty", "wash_1", "sponge", "brush",  "brush_2", "foam",
                              "rinse",      "b5",     "b7",     "tire_1", "tire_2",  "tire_3"};

TEST(LevelFourAssets, VanHasItsAnimations) {
  auto d = Load(Vehicle(4));
  ASSERT_NE(d, nullptr);
  ExpectAnimations(*d, Vehicle(4),
                   {{"idle_dirty", 0.5f, 3.0f},
                    {"wash_1", 0.6f, 2.0f},
                    {"sponge", 0.6f, 2.0f},
                    {"brush", 0.6f, 2.0f},
                    {"brush_2", 0.6f, 2.0f},
                    {"foam", 0.6f, 2.0f},
                    {"rinse", 1.0f, 2.5f},
                    {"out", 0.3f, 2.0f},
                    {"b5", 0.5f, 3.0f},
                    {"b7", 0.5f, 3.0f},
                    {"tire_1", 0.8f, 1.2f},
                    {"tire_2", 0.8f, 1.2f},
                    {"tire_3", 0.8f, 1.2f},
                    {"in", 0.3f, 2.0f},
                    {"b1", 0.3f, 2.0f}});
  ExpectLooksIndependent(d, Vehicle(4),
                         {"idle_dirty", "wash_1", "sponge", "brush", "brush_2", "foam", "rinse", "out", "b5",
                          "b7", "tire_1", "tire_2", "tire_3"});
  ExpectInside(d, Vehicle(4), 5.0f, -0.25f, 3.6f);  // exhaust puffs trail behind
}

TEST(LevelFourAssets, CabinAndBinHaveTheirAnimations) {
  auto cabin = Load("interior_4.json");
  ASSERT_NE(cabin, nullptr);
  ExpectAnimations(*cabin, "interior_4.json",
                   {{"idle_dirty", 0.5f, 3.0f}, {"foam", 0.6f, 2.0f}, {"rinse", 1.0f, 2.5f}});
  ExpectLooksIndependent(cabin, "interior_4.json", {"idle_dirty", "foam", "rinse"});
  for (const char* file : {"trash_bin_front.json", "trash_bin_back.json", "trash_smoke.json"}) {
    auto d = Load(file);
    ASSERT_NE(d, nullptr) << file;
    // The bin stays on its floor and under its lid while it wobbles.
    ExpectInside(d, file, 2.0f, -0.3f, 3.6f);
  }
  ExpectAnimations(*Load("trash_bin_front.json"), "trash_bin_front.json",
                   {{"smoke2", 0.3f, 1.0f}, {"stop1", 0.1f, 0.6f}});
  ExpectAnimations(*Load("trash_bin_back.json"), "trash_bin_back.json",
                   {{"smoke3", 0.3f, 1.0f}, {"stop2", 0.1f, 0.6f}});
  ExpectAnimations(*Load("trash_smoke.json"), "trash_smoke.json", {{"smoke4", 0.4f, 1.0f}});
}

bool Dark(SDL_Color c) { return c.r < 70 && c.g < 80 && c.b < 90; }
bool Red(SDL_Color c) { return c.r > 200 && c.g < 100 && c.b < 90; }
bool Gold(SDL_Color c) { return c.r > 220 && c.g > 180 && c.b < 120; }
bool Worn(SDL_Color c) { return c.r > 90 && c.r < 118 && c.g > 97 && c.g < 124 && c.b > 106 && c.b < 132; }
bool Brownish(SDL_Color c) { return c.r > c.b + 20 && c.r < 170 && c.g < 140 && c.r > 60; }

// Pixels of the box (skeleton units) that differ between two cells by more than a faint tint.
struct Sheet {
  test::SurfaceTarget& t;
  int cw, ch, cols;
  float ppu;
  std::pair<int, int> Origin(int i) const { return {(i % cols) * cw + cw / 2, (i / cols) * ch + ch - 30}; }
  int Box(int i, float x0, float y0, float x1, float y1, const std::function<bool(SDL_Color)>& pred) const {
    const auto [ox, oy] = Origin(i);
    return Count(t, static_cast<int>(static_cast<float>(ox) + x0 * ppu),
                 static_cast<int>(static_cast<float>(oy) - y1 * ppu), static_cast<int>((x1 - x0) * ppu),
                 static_cast<int>((y1 - y0) * ppu), pred);
  }
  int Diff(int a, int b, float x0, float y0, float x1, float y1) const {
    const auto [ax, ay] = Origin(a);
    const auto [bx, by] = Origin(b);
    int n = 0;
    for (int y = static_cast<int>(-y1 * ppu); y < static_cast<int>(-y0 * ppu); y += 2)
      for (int x = static_cast<int>(x0 * ppu); x < static_cast<int>(x1 * ppu); x += 2) {
        const SDL_Color p = t.Pixel(ax + x, ay + y), q = t.Pixel(bx + x, by + y);
        n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 45 ? 1 : 0;
      }
    return n;
  }
};

// The van through the level: each step takes off its own dirt and leaves the rest; the tyres end
// on three different new looks.
TEST(LevelFourAssets, StepsCleanTheVanAndTheTyresChange) {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  auto van = Load(Vehicle(4));
  ASSERT_NE(van, nullptr);
  const int cw = 540, ch = 250, cols = 4;
  test::SurfaceTarget t(cw * cols, ch * 3);
  ASSERT_TRUE(t.ok()) << SDL_GetError();
  t.Clear(120, 135, 150);
  SkeletonRenderer r;
  Sheet s{t, cw, ch, cols, 62.0f};
  for (int i = 0; i < 12; ++i) {
    const auto [x, y] = s.Origin(i);
    // Looping looks at rest (their time 0), the others at their end.
    const bool loops = i == 0 || i == 7 || i == 8;
    r.Draw(*Pose(van, kLooks[i], loops ? 0.0f : 5.0f),
           View(static_cast<float>(x), static_cast<float>(y), s.ppu), 1.0f, t, nullptr);
  }
  EXPECT_TRUE(t.SavePng("level4.png")) << SDL_GetError();
  enum { kDirty, kWash, kSponge, kBrush, kBrush2, kFoam, kRinse, kB5, kB7, kTire1, kTire2, kTire3 };
  // The upper side, clear of the wheels and the sills: the wash takes the dust, the sponge the film.
  auto side = [&](int a, int b) { return s.Diff(a, b, -3.4f, 1.3f, 2.2f, 2.1f); };
  EXPECT_GT(side(kDirty, kWash), 200) << "the wash takes the dust off";
  EXPECT_GT(side(kWash, kSponge), 60) << "the sponge wipes the film off";
  EXPECT_LT(side(kSponge, kBrush), 10) << "the wheel brush leaves the side alone";
  auto wheels = [&](int a, int b) { return s.Diff(a, b, -2.85f, 0.25f, -2.05f, 1.0f); };
  EXPECT_GT(wheels(kSponge, kBrush), 40) << "the brush scrubs the grime off the rims";
  auto sill = [&](int a, int b) { return s.Diff(a, b, -1.6f, 0.45f, 1.6f, 0.75f); };
  EXPECT_GT(sill(kBrush, kBrush2), 40) << "the second brush scrubs the sill splash off";
  EXPECT_LT(sill(kSponge, kBrush), 10) << "the wheel brush leaves the sill";
  EXPECT_GT(s.Box(kFoam, -3.4f, 0.6f, 3.4f, 3.0f, White), 400) << "foam covers the side";
  // (the van's own white bands and the rinse's shine strips are white too)
  EXPECT_GT(s.Box(kFoam, -3.4f, 0.6f, 3.4f, 3.0f, White), s.Box(kB5, -3.4f, 0.6f, 3.4f, 3.0f, White) + 1500);
  EXPECT_LT(s.Box(kRinse, -3.4f, 0.6f, 3.4f, 3.0f, White), s.Box(kFoam, -3.4f, 0.6f, 3.4f, 3.0f, White) / 2)
      << "the rinse takes the foam";
  // The old tyres are bald, faded grey rubber; every new tyre is fresh and dark.
  auto worn = [&](int i) { return s.Box(i, 2.0f, 0.26f, 3.0f, 0.45f, Worn); };  // above the shadow
  EXPECT_GT(worn(kB7), 15) << "the old front tyre is worn";
  for (int i : {kTire1, kTire2, kTire3}) {
    EXPECT_LT(worn(i), 4) << kLooks[i] << ": the new front tyre is fresh";
    EXPECT_GT(s.Diff(kB7, i, -3.1f, 0.0f, -1.8f, 1.3f), 40) << kLooks[i] << ": the rear tyre changes";
  }
  auto rear = [&](int i, const std::function<bool(SDL_Color)>& pred) {
    return s.Box(i, -3.1f, 0.0f, -1.8f, 1.3f, pred);
  };
  EXPECT_GT(rear(kTire1, White), rear(kB7, White) + 30) << "white walls";
  EXPECT_GT(rear(kTire2, Red), 30) << "the sport tyre's red stripe";
  EXPECT_GT(rear(kTire2, Gold), 30) << "gold rims";
  // The off-road tread stands out beyond the round tyre, under the body (the arch above is as dark).
  EXPECT_GT(s.Box(kTire3, -3.0f, -0.085f, -1.9f, -0.035f, Dark),
            s.Box(kTire1, -3.0f, -0.085f, -1.9f, -0.035f, Dark) + 5)
      << "the off-road tread stands out";
}

// The cabin is dirty, foamed, then clean and shining; the bin's smoke shows only while it puffs.
TEST(LevelFourAssets, CabinRinsesCleanAndTheBinPuffs) {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  auto cabin = Load("interior_4.json");
  auto front = Load("trash_bin_front.json");
  auto back = Load("trash_bin_back.json");
  auto smoke = Load("trash_smoke.json");
  ASSERT_TRUE(cabin && front && back && smoke);
  const int cw = 560, ch = 380;
  test::SurfaceTarget t(cw * 5, ch);
  ASSERT_TRUE(t.ok()) << SDL_GetError();
  t.Clear(120, 135, 150);
  SkeletonRenderer r;
  Sheet s{t, cw, ch, 5, 62.0f};
  const std::pair<const char*, float> looks[] = {{"idle_dirty", 0.0f}, {"foam", 5.0f}, {"rinse", 5.0f}};
  for (int i = 0; i < 3; ++i) {
    const auto [x, y] = s.Origin(i);
    r.Draw(*Pose(cabin, looks[i].first, looks[i].second),
           View(static_cast<float>(x), static_cast<float>(y - 40), s.ppu), 1.0f, t, nullptr);
  }
  for (int i = 3; i < 5; ++i) {
    const auto [x, y] = s.Origin(i);
    const Affine2 v = View(static_cast<float>(x), static_cast<float>(y), 100.0f);
    const char* puff = i == 3 ? nullptr : "smoke4";
    r.Draw(*Pose(back, i == 3 ? nullptr : "smoke3", 0.2f), v, 1.0f, t, nullptr);
    r.Draw(*Pose(front, i == 3 ? nullptr : "smoke2", 0.2f), v, 1.0f, t, nullptr);
    r.Draw(*Pose(smoke, puff, 0.25f), v, 1.0f, t, nullptr);
  }
  EXPECT_TRUE(t.SavePng("level4_inside.png")) << SDL_GetError();
  const float up = 40.0f / s.ppu;  // the cabin is drawn 40 px higher in its cells
  auto seats = [&](int i, const std::function<bool(SDL_Color)>& pred) {
    return s.Box(i, -3.6f, 0.9f + up, 1.6f, 3.2f + up, pred);
  };
  EXPECT_GT(seats(0, Brownish), 150) << "stains on the seats";
  EXPECT_GT(seats(1, White), seats(0, White) + 300) << "foam over the seats";
  EXPECT_LT(seats(2, Brownish), seats(0, Brownish) / 4) << "the rinse takes the stains";
  EXPECT_LT(seats(2, White), seats(1, White) / 3) << "and the foam";
  // The smoke puffs over the bin's mouth (2.0 up, in cells drawn at 100 px per unit).
  auto mouth = [&](int i) {
    const auto [x, y] = s.Origin(i);
    return Count(t, x - 130, y - 300, 260, 120,
                 [](SDL_Color c) { return c.r > 215 && c.g > 210 && c.b > 195; });
  };
  EXPECT_LT(mouth(3), 5) << "no smoke at rest";
  EXPECT_GT(mouth(4), 200) << "smoke while a piece drops in";
}

}  // namespace level4_assets_test
}  // namespace
}  // namespace ls
