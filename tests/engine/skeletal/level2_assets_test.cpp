// Level 2's skeletons: the saloon's repair looks (vehicle_2.json) and the cabin (interior_2.json).
// Each carries the animations the level and its steps play, gives the same look whatever played
// before it, and visibly changes what the player is fixing: the rust goes under filler and
// paint, the weld bead grows along the crack, the scratches go, the cabin's foam and stains come
// and go. Each run writes level2_repair.png and interior_2.png in the working directory.
#include "level_assets.hpp"

namespace ls {
namespace {

using namespace level_assets;

const char* const kVehicleLooks[] = {"idle_dirty", "wash_1", "b2",     "weld", "filler",
                                     "scratch",    "spray",  "polish", "out"};

TEST(LevelTwoAssets, VehicleHasTheRepairAnimations) {
  auto d = Load(Vehicle(2));
  ASSERT_NE(d, nullptr);
  ExpectAnimations(*d, Vehicle(2),
                   {{"idle_dirty", 0.5f, 3.0f},
                    {"wash_1", 0.6f, 2.0f},
                    {"b2", 0.3f, 1.0f},
                    {"weld", 1.8f, 2.2f},
                    {"filler", 0.6f, 2.0f},
                    {"scratch", 0.5f, 2.0f},
                    {"spray", 0.6f, 2.0f},
                    {"polish", 1.0f, 2.5f},
                    {"out", 0.3f, 1.5f}});
  ExpectLooksIndependent(
      d, Vehicle(2), {"idle_dirty", "wash_1", "b2", "weld", "filler", "scratch", "spray", "polish", "out"});
}

TEST(LevelTwoAssets, InteriorHasItsLooksAndFillsTheView) {
  auto d = Load("interior_2.json");
  ASSERT_NE(d, nullptr);
  ExpectAnimations(
      *d, "interior_2.json",
      {{"idle_dirty", 0.5f, 3.0f}, {"foam", 0.6f, 2.0f}, {"sponge", 0.6f, 2.0f}, {"clean", 0.8f, 2.5f}});
  ExpectLooksIndependent(d, "interior_2.json", {"idle_dirty", "foam", "sponge", "clean"});
  const Box b = Bounds(*Pose(d, nullptr, 0));
  EXPECT_NEAR(b.w(), 8.4f, 0.4f);
  EXPECT_NEAR(b.h(), 5.3f, 0.4f);
  ExpectInside(d, "interior_2.json", 4.6f, -1.0f, 4.8f);
}

bool Rusty(SDL_Color c) { return c.r > 120 && c.r > c.g + 45 && c.g > c.b + 10; }
bool Grey(SDL_Color c) {
  return std::abs(c.r - c.g) < 10 && std::abs(c.g - c.b) < 12 && c.r > 160 && c.r < 215;
}
// The cooled weld bead, steel grey with a blue cast.
bool Steel(SDL_Color c) {
  return c.r > 120 && c.r < 185 && c.b > c.r + 5 && c.b < c.r + 40 && c.g > c.r && c.g <= c.b;
}
bool Hot(SDL_Color c) { return c.r > 230 && c.g > 150 && c.b < 140; }
bool Paint(SDL_Color c) {
  return std::abs(c.r - 0x1f) < 6 && std::abs(c.g - 0xa3) < 6 && std::abs(c.b - 0x8a) < 6;
}
bool Stain(SDL_Color c) { return c.r > c.g + 20 && c.g > c.b + 5 && c.r < 170 && c.r > 80; }

// The rear door close up (the repaired panel), through every look of the level.
TEST(LevelTwoAssets, RepairLooksChangeThePanel) {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  auto d = Load(Vehicle(2));
  ASSERT_NE(d, nullptr);
  const int cw = 520, ch = 260, cols = 2, rows = 6;
  test::SurfaceTarget t(cw * cols, ch * rows);
  ASSERT_TRUE(t.ok()) << SDL_GetError();
  t.Clear(120, 135, 150);
  SkeletonRenderer r;
  struct Cell {
    const char* anim;
    float time;
  };
  const Cell cells[] = {{"idle_dirty", 0.5f}, {"wash_1", 5.0f}, {"b2", 5.0f},     {"weld", 0.7f},
                        {"weld", 1.4f},       {"weld", 5.0f},   {"filler", 5.0f}, {"scratch", 5.0f},
                        {"spray", 0.5f},      {"spray", 5.0f},  {"polish", 1.3f}, {"out", 0.3f}};
  for (int i = 0; i < cols * rows; ++i) {
    const auto sk = Pose(d, cells[i].anim, cells[i].time, std::string(cells[i].anim) == "out");
    r.Draw(*sk,
           View(static_cast<float>((i % cols) * cw + cw / 2), static_cast<float>((i / cols) * ch + 225), 62),
           1.0f, t, nullptr);
  }
  EXPECT_TRUE(t.SavePng("level2_repair.png")) << SDL_GetError();
  // The rear door's patch, in cell i: x -1.95..0.05, y 0.75..1.5 of the skeleton.
  auto patch = [&](int i, const std::function<bool(SDL_Color)>& pred) {
    const int x0 = (i % cols) * cw + cw / 2 + static_cast<int>(-1.95f * 62);
    const int y0 = (i / cols) * ch + 225 - static_cast<int>(1.5f * 62);
    return Count(t, x0, y0, static_cast<int>(2.0f * 62), static_cast<int>(0.75f * 62), pred);
  };
  const int rust = patch(0, Rusty);
  EXPECT_GT(rust, 300) << "the door is rusty";
  EXPECT_GT(patch(2, Rusty), rust * 3 / 4) << "the wash leaves the rust";
  EXPECT_GT(patch(3, Hot), 5) << "the weld's tip glows while it runs";
  EXPECT_LT(patch(5, Hot), 3) << "the finished weld has cooled";
  const int none = patch(2, Steel), half = patch(4, Steel), full = patch(5, Steel);
  EXPECT_LT(none, 5) << "no bead before the weld";
  EXPECT_GT(half, none + 20) << "half-way the bead has grown";
  EXPECT_GT(full, half + 20) << "the bead grows along the crack";
  EXPECT_GT(patch(6, Grey), rust) << "the filler covers the patch";
  EXPECT_LT(patch(6, Rusty), rust / 20) << "no rust shows through the filler";
  EXPECT_LT(patch(9, Grey), 10) << "the paint covers the filler";
  EXPECT_GT(patch(9, Paint), rust) << "the new paint is the body's colour";
  EXPECT_LT(patch(9, Rusty), 5);
  // The front door's scratches: there until "scratch", gone after it.
  auto door = [&](int i) {
    const int x0 = (i % cols) * cw + cw / 2 + static_cast<int>(0.1f * 62);
    const int y0 = (i / cols) * ch + 225 - static_cast<int>(1.5f * 62);
    return Count(t, x0, y0, static_cast<int>(1.6f * 62), static_cast<int>(0.75f * 62), White);
  };
  EXPECT_GT(door(6), 40) << "the front door is scratched";
  EXPECT_LT(door(7), 4) << "the scratch remover takes the scratches";
}

// The cabin: stains at the start and none after the sponge; foam covers the seats and the dash and
// is gone after the sponge; the clean cabin shines and has no crumbs on its mats.
TEST(LevelTwoAssets, InteriorLooksChangeTheCabin) {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  auto d = Load("interior_2.json");
  ASSERT_NE(d, nullptr);
  const int cw = 560, ch = 370, cols = 2;
  test::SurfaceTarget t(cw * cols, ch * 3);
  ASSERT_TRUE(t.ok()) << SDL_GetError();
  t.Clear(120, 135, 150);  // a mid tone, so that "white" can only be foam or shine
  SkeletonRenderer r;
  const std::pair<const char*, float> cells[] = {{"idle_dirty", 0.5f}, {"foam", 0.5f},   {"foam", 5.0f},
                                                 {"sponge", 0.6f},     {"sponge", 5.0f}, {"clean", 1.25f}};
  for (int i = 0; i < 6; ++i) {
    r.Draw(*Pose(d, cells[i].first, cells[i].second),
           View(static_cast<float>((i % cols) * cw + cw / 2), static_cast<float>((i / cols) * ch + 265), 62),
           1.0f, t, nullptr);
  }
  EXPECT_TRUE(t.SavePng("interior_2.png")) << SDL_GetError();
  auto cell = [&](int i, const std::function<bool(SDL_Color)>& pred) {
    return Count(t, (i % cols) * cw, (i / cols) * ch, cw, ch, pred);
  };
  const int stains = cell(0, Stain);
  EXPECT_GT(stains, 400) << "the seats are stained";
  EXPECT_LT(cell(4, Stain), stains / 10) << "the sponge takes the stains";
  const int foam = cell(2, White);
  EXPECT_GT(foam, cell(0, White) + 3000) << "foam covers the seats and the dash";
  EXPECT_LT(cell(4, White), foam / 5) << "the sponge takes the foam";
  EXPECT_GT(cell(5, Sparkle), 20) << "the clean cabin sparkles";
  const auto clean = Pose(d, "clean", 5.0f);
  for (const Slot& s : clean->slots()) {
    const std::string& n = s.data->name;
    if (n.rfind("crumb_", 0) == 0 || n.rfind("stain_", 0) == 0 || n.rfind("dust_", 0) == 0 ||
        n == "wrapper") {
      EXPECT_LT(s.color.a, 0.01f) << n << " is left after clean";
    }
  }
}

}  // namespace
}  // namespace ls
