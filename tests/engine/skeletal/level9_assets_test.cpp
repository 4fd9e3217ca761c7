// Level 9's ice-cream truck (vehicle_9.json) and its serving area (interior_9.json): the
// animations the level and its steps play, each look the same whatever played before it, and by
// pixels: the wash takes the dust, the vacuum the counter's sprinkles, each new wheel shows its own
// colours through the foam, rinse and drying looks, and inside the stains, the chipped paint and
// the scuffed steel go step by step. Each run writes level9.png and interior_9.png in the working
// directory.
#include <cstdlib>

#include "level_sheet.hpp"

namespace ls {
namespace {

using namespace level_assets;

TEST(LevelNineAssets, TruckAndCabinHaveTheirAnimations) {
  auto d = Load(Vehicle(9));
  ASSERT_NE(d, nullptr);
  ExpectAnimations(*d, Vehicle(9),
                   {{"idle_dirty", 0.5f, 3.0f},
                    {"in", 0.3f, 2.0f},
                    {"b1", 0.3f, 2.0f},
                    {"wash_1", 0.6f, 2.0f},
                    {"b2_move", 0.3f, 2.0f},
                    {"b4", 0.5f, 3.0f},
                    {"vacuum", 0.6f, 1.5f},
                    {"tire_1", 0.8f, 1.2f},
                    {"tire_2", 0.8f, 1.2f},
                    {"tire_3", 0.8f, 1.2f},
                    {"foam_1", 0.6f, 1.6f},
                    {"rinse_2", 0.6f, 1.6f},
                    {"clean_3", 0.8f, 1.6f}});
  // wash_1 leaves the counter's sprinkles as they are (see level9_truck.py), so it is not among
  // the looks that must not depend on what played before.
  ExpectLooksIndependent(
      d, Vehicle(9),
      {"idle_dirty", "b2_move", "b4", "vacuum", "tire_1", "tire_2", "tire_3", "foam_1", "foam_2", "foam_3",
       "rinse_1", "rinse_2", "rinse_3", "clean_1", "clean_2", "clean_3"});
  ExpectInside(d, Vehicle(9), 5.0f, -0.25f, 4.2f);
  auto c = Load("interior_9.json");
  ASSERT_NE(c, nullptr);
  ExpectAnimations(*c, "interior_9.json",
                   {{"idle_dirty", 0.5f, 3.0f},
                    {"foam", 0.8f, 1.5f},
                    {"wipe", 0.9f, 1.5f},
                    {"paint", 0.9f, 1.5f},
                    {"grind", 1.0f, 1.8f}});
  ExpectLooksIndependent(c, "interior_9.json", {"idle_dirty", "foam", "wipe", "paint", "grind"});
  ExpectInside(c, "interior_9.json", 4.3f, -0.8f, 4.7f);
}

bool Dusty(SDL_Color c) { return c.r > 150 && c.r < 215 && c.g > 140 && c.b < 175 && c.r > c.b + 25; }
bool Sprinkle(SDL_Color c) {  // the sprinkles' blue, green, yellow and violet (not the truck's pinks)
  return (c.b > 180 && c.r < 120) || (c.g > 190 && c.r < 150 && c.b < 150) ||
         (c.r > 230 && c.g > 190 && c.b < 90) || (c.b > 220 && c.r > 160 && c.g < 150);
}
bool Mint(SDL_Color c) { return c.g > 200 && c.r < 160 && c.b > 170 && c.b < 215; }
bool Candy(SDL_Color c) { return c.r > 240 && c.g < 120 && c.b > 130; }
bool Gold(SDL_Color c) { return c.r > 240 && c.g > 185 && c.g < 220 && c.b < 80; }
bool Foam(SDL_Color c) { return c.r > 245 && c.g > 245 && c.b > 245; }
bool Stain(SDL_Color c) {  // the sticky pink and brown splats
  return (c.r > 180 && c.g < 120 && c.b > 100 && c.b < 170) ||
         (c.r > 100 && c.r < 150 && c.g < 95 && c.b < 70);
}
bool Chip(SDL_Color c) {
  return std::abs(c.r - 216) < 8 && std::abs(c.g - 207) < 8 && std::abs(c.b - 212) < 8;
}
bool Scuff(SDL_Color c) { return c.r < 140 && c.g < 140 && c.b < 150 && c.b > 80; }

TEST(LevelNineAssets, EachStepChangesTheTruckAndTheCabin) {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  auto truck = Load(Vehicle(9));
  ASSERT_NE(truck, nullptr);
  struct Cell {
    const char* anim;
    float t;
  };
  const Cell cells[] = {{"idle_dirty", 0.0f}, {"wash_1", 5.0f},  {"b4", 0.0f},      {"vacuum", 5.0f},
                        {nullptr, 0.0f},      {"tire_1", 5.0f},  {"tire_2", 5.0f},  {"tire_3", 5.0f},
                        {"foam_2", 5.0f},     {"rinse_2", 5.0f}, {"clean_2", 5.0f}, {"clean_3", 5.0f}};
  enum { kDirty, kWash, kB4, kVacuum, kSetup, kT1, kT2, kT3, kFoam, kRinse, kClean2, kClean3 };
  const int cw = 560, ch = 300, n = 12;
  Sheet sheet(n, 4, cw, ch, 62.0f, ch - 30);
  ASSERT_TRUE(sheet.ok()) << SDL_GetError();
  for (int i = 0; i < n; ++i) sheet.Draw(i, truck, cells[i].anim, cells[i].t);
  EXPECT_TRUE(sheet.target().SavePng("level9.png")) << SDL_GetError();
  auto box = [&](int i, float x0, float y0, float x1, float y1, const std::function<bool(SDL_Color)>& pred) {
    return sheet.Box(i, x0, y0, x1, y1, pred);
  };
  auto side = [&](int i) { return box(i, -3.6f, 0.7f, 3.4f, 2.9f, Dusty); };
  auto counter = [&](int i) { return box(i, -2.7f, 1.84f, -0.3f, 2.1f, Sprinkle); };
  EXPECT_GT(side(kDirty), 300) << "dust on the side";
  EXPECT_LT(side(kWash), side(kDirty) / 5) << "the wash takes the dust";
  EXPECT_LT(side(kSetup), side(kDirty) / 5) << "the setup pose is the washed truck";
  EXPECT_GT(counter(kDirty), 15) << "sprinkles on the serving counter";
  EXPECT_GT(counter(kB4), 15) << "still there on the ground";
  EXPECT_LT(counter(kVacuum), counter(kB4) / 4) << "the vacuum takes them";
  // The wheels: axles at x -2.5 and 2.55, y 0.64, radius 0.64.
  auto wheels = [&](int i, const std::function<bool(SDL_Color)>& pred) {
    return box(i, -3.1f, 0.05f, -1.9f, 1.25f, pred) + box(i, 1.95f, 0.05f, 3.15f, 1.25f, pred);
  };
  EXPECT_GT(wheels(kT1, Mint), 150) << "wheel 1's mint rims";
  EXPECT_GT(wheels(kT2, Candy), 100) << "wheel 2's pink swirls";
  EXPECT_GT(wheels(kT3, Gold), 150) << "wheel 3's gold rims";
  for (int i : {kSetup, kT2, kT3}) EXPECT_LT(wheels(i, Mint), 20) << cells[i].anim << ": no mint";
  for (int i : {kSetup, kT1, kT2}) EXPECT_LT(wheels(i, Gold), 20) << cells[i].anim << ": no gold";
  for (int i : {kFoam, kRinse, kClean2})
    EXPECT_GT(wheels(i, Candy), 100) << cells[i].anim << " keeps wheel 2";
  EXPECT_GT(wheels(kClean3, Gold), 150) << "clean_3 keeps wheel 3";
  EXPECT_GT(box(kFoam, -3.4f, 0.8f, 3.4f, 2.9f, Foam), box(kRinse, -3.4f, 0.8f, 3.4f, 2.9f, Foam) + 1000)
      << "foam covers the side and the rinse takes it";

  auto cabin = Load("interior_9.json");
  ASSERT_NE(cabin, nullptr);
  const char* const inside[] = {"idle_dirty", "foam", "wipe", "paint", "grind"};
  enum { kIn, kInFoam, kWipe, kPaint, kGrind };
  Sheet isheet(5, 5, cw, ch + 80, 60.0f, ch + 30);
  ASSERT_TRUE(isheet.ok()) << SDL_GetError();
  for (int i = 0; i < 5; ++i) isheet.Draw(i, cabin, inside[i], 5.0f);
  EXPECT_TRUE(isheet.target().SavePng("interior_9.png")) << SDL_GetError();
  auto ibox = [&](int i, float x0, float y0, float x1, float y1, const std::function<bool(SDL_Color)>& pred) {
    return isheet.Box(i, x0, y0, x1, y1, pred);
  };
  auto stains = [&](int i) { return ibox(i, -3.6f, -0.45f, 3.6f, 1.6f, Stain); };
  auto chips = [&](int i) { return ibox(i, -3.5f, 0.1f, 0.5f, 1.35f, Chip); };
  auto scuffs = [&](int i) { return ibox(i, -3.6f, 1.45f, 3.6f, 1.72f, Scuff); };
  // Left of the freezer, whose white body would count as foam.
  auto foam = [&](int i) { return ibox(i, -3.6f, -0.45f, 0.7f, 1.9f, Foam); };
  EXPECT_GT(stains(kIn), 150) << "sticky stains";
  EXPECT_GT(foam(kInFoam), foam(kIn) + 400) << "foam over the stains";
  EXPECT_LT(stains(kWipe), stains(kIn) / 5) << "the cloth takes the stains";
  EXPECT_LT(foam(kWipe), foam(kInFoam) / 3) << "and the foam";
  EXPECT_GT(chips(kWipe), 40) << "the chipped paint stays for the roller";
  EXPECT_LT(chips(kPaint), chips(kIn) / 5) << "the roller covers the chips";
  EXPECT_GT(scuffs(kPaint), 25) << "the steel is still scuffed";
  EXPECT_LT(scuffs(kGrind), scuffs(kPaint) / 4) << "the grinder takes the scuffs";
  EXPECT_LT(chips(kGrind), 10) << "and the paint stays on";
}

}  // namespace
}  // namespace ls
