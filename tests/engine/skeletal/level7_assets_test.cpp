// Level 7's coupe (vehicle_7.json) and its pump hint (pump_hint_7.json): the animations the level,
// its fillers and its pump play, each look the same whatever played before it, and by pixels: the
// wash takes the dust, the brushes the rim grime and the road film, the tyres sag until the pump's
// strokes fill them, the grinder leaves grey primer (no purple, no dents), the wipe takes the dust
// and each paint ends in its own colour. Each run writes level7.png in the working directory.
#include <cmath>

#include "level_sheet.hpp"

namespace ls {
namespace {
namespace level7_assets_test {

using namespace level_assets;

TEST(LevelSevenAssets, CoupeHasItsAnimations) {
  auto d = Load(Vehicle(7));
  ASSERT_NE(d, nullptr);
  ExpectAnimations(
      *d, Vehicle(7),
      {{"idle_dirty", 0.5f, 3.0f}, {"idle", 1.0f, 2.0f},    {"in", 0.3f, 2.0f},      {"b1", 0.3f, 2.0f},
       {"clean", 0.6f, 2.0f},      {"brush", 0.6f, 1.5f},   {"brush_2", 0.6f, 1.5f}, {"pump_in", 0.5f, 1.2f},
       {"pump_1", 0.4f, 0.8f},     {"pump_2", 0.4f, 0.8f},  {"pump_3", 0.4f, 0.8f},  {"pump_out", 0.4f, 1.0f},
       {"pumped", 0.6f, 1.5f},     {"b5_move", 0.4f, 1.0f}, {"b5", 1.0f, 2.0f},      {"grind", 0.9f, 1.6f},
       {"wipe", 0.6f, 1.5f},       {"paint_1", 1.0f, 1.8f}, {"paint_2", 1.0f, 1.8f}, {"paint_3", 1.0f, 1.8f},
       {"paint_4", 1.0f, 1.8f}});
  ExpectLooksIndependent(d, Vehicle(7),
                         {"idle_dirty", "idle",   "in",     "b1",      "clean",    "brush",   "brush_2",
                          "pump_in",    "pump_1", "pump_2", "pump_3",  "pump_out", "pumped",  "b5_move",
                          "b5",         "grind",  "wipe",   "paint_1", "paint_2",  "paint_3", "paint_4"});
  // The pump stands in front of the nose, inside the view (10.5 wide) in every pose.
  ExpectInside(d, Vehicle(7), 5.0f, -0.25f, 3.0f);
  auto hint = Load("pump_hint_7.json");
  ASSERT_NE(hint, nullptr);
  ExpectAnimations(*hint, "pump_hint_7.json", {{"tap", 0.9f, 1.1f}, {"tire3", 0.5f, 0.7f}});
}

// Beige dust over the purple: red over green, green about blue (the clean purple has far more blue).
bool Dusty(SDL_Color c) { return c.r > 135 && c.r < 235 && c.r > c.g + 5 && c.g + 10 > c.b; }
bool Grime(SDL_Color c) { return c.r > 60 && c.r < 130 && c.r > c.g + 15 && c.g > c.b + 10; }
bool Purple(SDL_Color c) { return c.r > 90 && c.b > c.r + 30 && c.b > c.g + 60; }
bool Primer(SDL_Color c) {
  return c.r > 140 && c.r < 185 && std::abs(c.r - c.g) < 12 && c.b >= c.g && c.b - c.r < 20;
}
bool Red(SDL_Color c) { return c.r > 200 && c.g < 110 && c.b < 100; }
bool Blue(SDL_Color c) { return c.b > 180 && c.r < 90 && c.g > 100 && c.g < 170; }
bool Yellow(SDL_Color c) { return c.r > 220 && c.g > 160 && c.b < 90; }
bool Tyre(SDL_Color c) { return c.r < 60 && c.g < 60 && c.b < 70; }

TEST(LevelSevenAssets, EachStepChangesTheCoupe) {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  auto car = Load(Vehicle(7));
  ASSERT_NE(car, nullptr);
  struct Cell {
    const char* anim;
    float t;
  };
  const Cell cells[] = {{"idle_dirty", 0.0f}, {"clean", 5.0f},   {"brush", 5.0f},   {"brush_2", 5.0f},
                        {"pump_in", 5.0f},    {"pump_1", 0.12f}, {"pump_2", 5.0f},  {"pump_3", 5.0f},
                        {"pump_out", 5.0f},   {"b5", 0.5f},      {"grind", 0.5f},   {"grind", 5.0f},
                        {"wipe", 5.0f},       {"paint_1", 5.0f}, {"paint_2", 5.0f}, {"paint_3", 5.0f},
                        {"paint_4", 5.0f}};
  enum {
    kDirty,
    kClean,
    kBrush,
    kBrush2,
    kPumpIn,
    kStroke1,
    kStroke2,
    kStroke3,
    kPumpOut,
    kGround,
    kGrindHalf,
    kGround2,
    kWiped,
    kP1,
    kP2,
    kP3,
    kP4
  };
  const int ch = 250, n = 17;
  Sheet sheet(n, 3, 700, ch, 62.0f, ch - 30, -20);
  ASSERT_TRUE(sheet.ok()) << SDL_GetError();
  for (int i = 0; i < n; ++i) sheet.Draw(i, car, cells[i].anim, cells[i].t);
  EXPECT_TRUE(sheet.target().SavePng("level7.png")) << SDL_GetError();
  auto box = [&](int i, float x0, float y0, float x1, float y1, const std::function<bool(SDL_Color)>& pred) {
    return sheet.Box(i, x0, y0, x1, y1, pred);
  };
  auto side = [&](int i, const std::function<bool(SDL_Color)>& pred) {
    return box(i, -3.5f, 0.5f, 3.4f, 1.6f, pred);
  };
  auto rims = [&](int i) {
    return box(i, -2.9f, 0.1f, -2.1f, 0.9f, Grime) + box(i, 2.05f, 0.1f, 2.85f, 0.9f, Grime);
  };
  // Below a soft tyre's flattened foot: the strip just above the ground, outside the rim.
  auto foot = [&](int i) { return box(i, -3.2f, 0.0f, -1.8f, 0.12f, Tyre); };

  EXPECT_GT(side(kDirty, Dusty), 300) << "dust on the side";
  EXPECT_LT(side(kClean, Dusty), side(kDirty, Dusty) / 4) << "the wash takes the dust";
  EXPECT_GT(rims(kClean), 150) << "the wash leaves the rim grime";
  EXPECT_LT(rims(kBrush), rims(kClean) / 5) << "the first brush takes it";
  EXPECT_GT(side(kBrush2, Purple), side(kBrush, Purple) + 300) << "the second brush takes the road film";
  EXPECT_GT(foot(kPumpIn), foot(kPumpOut) + 40) << "soft tyres spread at the foot until pumped";
  EXPECT_GT(foot(kStroke2), foot(kStroke3)) << "each stroke fills them more";
  EXPECT_EQ(foot(kGround), foot(kPumpOut)) << "they stay full on the ground";
  // The grinder goes rear to front: half way the rear is primer and the front still purple.
  EXPECT_LT(box(kGrindHalf, -3.4f, 0.5f, -1.2f, 1.3f, Purple), 50) << "half way: the rear is ground";
  EXPECT_GT(box(kGrindHalf, -3.4f, 0.5f, -1.2f, 1.3f, Primer), 300) << "to primer";
  EXPECT_GT(box(kGrindHalf, 1.2f, 0.5f, 3.4f, 1.0f, Purple), 150) << "and the front not yet";
  EXPECT_LT(side(kGround2, Purple), 200) << "no old paint after the grinding";
  EXPECT_GT(side(kWiped, Primer), side(kGround2, Primer) + 300) << "the wipe takes the grinding dust";
  // The new paint covers most of the side (the box also holds glass, arches and wheels).
  EXPECT_GT(side(kP1, Purple), 2500) << "paint 1: purple";
  EXPECT_GT(side(kP2, Red), 2500) << "paint 2: red";
  EXPECT_GT(side(kP3, Blue), 2500) << "paint 3: blue";
  EXPECT_GT(side(kP4, Yellow), 2500) << "paint 4: yellow";
  EXPECT_GT(side(kP1, Purple), side(kBrush2, Purple) + 500) << "brighter than the dull old paint";
  for (int i : {kP1, kP2, kP3, kP4}) EXPECT_LT(side(i, Primer), 300) << cells[i].anim << ": no primer shows";
  EXPECT_LT(side(kP2, Purple), 100) << "red, not purple";
}

}  // namespace level7_assets_test
}  // namespace
}  // namespace ls
