// Level 5's off-roader (vehicle_5.json): the animations the level and its weld and scrape steps play,
// each look the same whatever played before it, and by pixels: the wash takes the dust, the weld
// closes the rusty seam bit by bit, the scrape takes the old decal off strip by strip, and each new
// decal ends on a look of its own. Each run writes level5.png in the working directory.
#include <cmath>

#include "level_sheet.hpp"

namespace ls {
namespace {
namespace level5_assets_test {

using namespace level_assets;

TEST(LevelFiveAssets, OffRoaderHasItsAnimations) {
  auto d = Load(Vehicle(5));
  ASSERT_NE(d, nullptr);
  ExpectAnimations(*d, Vehicle(5),
                   {{"idle_dirty", 0.5f, 3.0f},
                    {"in", 0.3f, 2.0f},
                    {"b1", 0.3f, 2.0f},
                    {"wash_1", 0.6f, 2.0f},
                    {"foam", 0.6f, 2.0f},
                    {"rinse", 1.0f, 2.5f},
                    {"weld", 1.9f, 2.1f},
                    {"scrape_start", 0.3f, 1.0f},
                    {"scrape", 1.9f, 2.1f},
                    {"scrape_end", 0.3f, 1.0f},
                    {"decal_1", 0.9f, 1.1f},
                    {"decal_2", 0.9f, 1.1f},
                    {"decal_3", 0.9f, 1.1f}});
  ExpectLooksIndependent(d, Vehicle(5),
                         {"idle_dirty", "in", "b1", "wash_1", "foam", "rinse", "weld", "scrape_start",
                          "scrape", "scrape_end", "decal_1", "decal_2", "decal_3"});
  ExpectInside(d, Vehicle(5), 5.0f, -0.25f, 3.8f);
}

bool Rusty(SDL_Color c) { return c.r > 120 && c.r > c.g + 50 && c.g > c.b + 10; }
bool Steel(SDL_Color c) { return c.r > 125 && c.r < 160 && c.g > 140 && c.g < 170 && c.b > 155 && c.b < 185; }
bool Pale(SDL_Color c) { return c.r > 205 && c.g > 195 && c.b > 170; }  // the old decal's bleached plate
bool Blue(SDL_Color c) { return c.b > 120 && c.r < 80 && c.g < 130; }
bool Red(SDL_Color c) { return c.r > 200 && c.g < 100 && c.b < 90; }
bool Brown(SDL_Color c) { return c.r < 80 && c.g < 60 && c.b < 50 && c.r > c.b; }

TEST(LevelFiveAssets, WeldClosesTheSeamAndTheDecalsChange) {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  auto car = Load(Vehicle(5));
  ASSERT_NE(car, nullptr);
  struct Cell {
    const char* anim;
    float t;
  };
  const Cell cells[] = {{"idle_dirty", 0.0f}, {"wash_1", 5.0f},     {"foam", 5.0f},    {"rinse", 5.0f},
                        {"weld", 0.0f},       {"weld", 1.0f},       {"weld", 2.0f},    {"scrape", 0.0f},
                        {"scrape", 1.0f},     {"scrape_end", 5.0f}, {"decal_1", 5.0f}, {"decal_2", 5.0f},
                        {"decal_3", 5.0f}};
  enum {
    kDirty,
    kWash,
    kFoam,
    kRinse,
    kWeld0,
    kWeldHalf,
    kWeldEnd,
    kScrape0,
    kScrapeHalf,
    kBare,
    kD1,
    kD2,
    kD3
  };
  const int ch = 270, n = 13;
  Sheet sheet(n, 4, 560, ch, 62.0f, ch - 30);
  ASSERT_TRUE(sheet.ok()) << SDL_GetError();
  for (int i = 0; i < n; ++i) sheet.Draw(i, car, cells[i].anim, cells[i].t);
  EXPECT_TRUE(sheet.target().SavePng("level5.png")) << SDL_GetError();
  auto box = [&](int i, float x0, float y0, float x1, float y1, const std::function<bool(SDL_Color)>& pred) {
    return sheet.Box(i, x0, y0, x1, y1, pred);
  };
  // The seam runs across the rear door at y 1.2 from x -1.62 to -0.4.
  auto seam = [&](int i, float x0, float x1, const std::function<bool(SDL_Color)>& pred) {
    return box(i, x0, 1.0f, x1, 1.4f, pred);
  };
  EXPECT_GT(seam(kDirty, -1.7f, -0.3f, Rusty), 200) << "rust along the seam";
  EXPECT_GT(seam(kRinse, -1.7f, -0.3f, Rusty), 200) << "the wash leaves the rust";
  EXPECT_EQ(seam(kWeld0, -1.7f, -0.3f, Steel), seam(kRinse, -1.7f, -0.3f, Steel))
      << "the weld starts unwelded";
  // Half way: the rear half is welded and clean, the front half still rusty.
  EXPECT_LT(seam(kWeldHalf, -1.7f, -1.1f, Rusty), seam(kDirty, -1.7f, -1.1f, Rusty) / 3);
  EXPECT_GT(seam(kWeldHalf, -0.9f, -0.3f, Rusty), seam(kDirty, -0.9f, -0.3f, Rusty) * 2 / 3);
  EXPECT_LT(seam(kWeldEnd, -1.7f, -0.3f, Rusty), 20) << "the weld takes the rust";
  EXPECT_GT(seam(kScrape0, -1.7f, -0.3f, Steel), 60) << "a cool steel bead stays";
  // The old decal: a pale plate on the front door, x 0.04..1.2, y 0.81..1.47.
  auto decal = [&](int i, float x0, float x1, const std::function<bool(SDL_Color)>& pred) {
    return box(i, x0, 0.85f, x1, 1.43f, pred);
  };
  EXPECT_GT(decal(kDirty, 0.1f, 1.15f, Pale), 130) << "the old decal";
  EXPECT_GT(decal(kRinse, 0.1f, 1.15f, Pale), 130) << "the wash leaves the old decal";
  EXPECT_LT(decal(kScrapeHalf, 0.1f, 0.5f, Pale), decal(kScrape0, 0.1f, 0.5f, Pale) / 4)
      << "rear half peeled";
  EXPECT_GT(decal(kScrapeHalf, 0.8f, 1.15f, Pale), decal(kScrape0, 0.8f, 1.15f, Pale) / 2)
      << "front still on";
  EXPECT_LT(decal(kBare, 0.1f, 1.15f, Pale), 15) << "the scrape takes the old decal";
  EXPECT_GT(decal(kD1, 0.1f, 1.15f, Blue), 150) << "decal 1's blue peaks";
  EXPECT_GT(decal(kD2, 0.1f, 1.15f, Red), 150) << "decal 2's red stripes";
  EXPECT_GT(decal(kD3, 0.1f, 1.15f, Brown), 100) << "decal 3's dark paw";
  EXPECT_LT(decal(kD3, 0.1f, 1.15f, Red), 20) << "and no stripes";
  EXPECT_LT(decal(kD2, 0.1f, 1.15f, Blue), 20) << "and no peaks";
  for (int i : {kD1, kD2, kD3})
    EXPECT_LT(seam(i, -1.7f, -0.3f, Rusty), 20) << cells[i].anim << ": no rust back";
  // The dust: the wash changes the upper side.
  EXPECT_GT(box(kFoam, -3.4f, 0.8f, 3.4f, 3.0f, White), box(kRinse, -3.4f, 0.8f, 3.4f, 3.0f, White) + 1000)
      << "foam covers the side and the rinse takes it";
}

}  // namespace level5_assets_test
}  // namespace
}  // namespace ls
