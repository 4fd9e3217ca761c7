// Level 3's skeletons: the taxi's looks (vehicle_3.json) and the three option views over it
// (glass_3.json, lights_3.json, sticker_3.json). Each carries the animations the level plays,
// gives the same look whatever played before it, and the views show nothing until a pick and
// the picked look at its end. Each run writes level3.png (the taxi through the level, with every
// option) in the working directory.
#include "level_sheet.hpp"

namespace ls {
namespace {
namespace level3_assets_test {

using namespace level_assets;

TEST(LevelThreeAssets, VehicleHasItsAnimations) {
  auto d = Load(Vehicle(3));
  ASSERT_NE(d, nullptr);
  ExpectAnimations(*d, Vehicle(3),
                   {{"idle_dirty", 0.5f, 3.0f},
                    {"wash_1", 0.6f, 2.0f},
                    {"weld", 1.8f, 2.2f},
                    {"foam", 0.6f, 2.0f},
                    {"rinse", 1.0f, 2.5f}});
  ExpectLooksIndependent(d, Vehicle(3), {"idle_dirty", "wash_1", "weld", "foam", "rinse"});
}

struct View3 {
  const char* file;
  const char* names[3];
};
const View3 kViews[] = {{"glass_3.json", {"glass_clear", "glass_tint", "glass_blue"}},
                        {"lights_3.json", {"light_amber", "light_police", "light_green"}},
                        {"sticker_3.json", {"sticker_flame", "sticker_stripes", "sticker_star"}}};

int Visible(const Skeleton& sk) {
  int n = 0;
  for (const Slot& s : sk.slots()) n += s.attachment != nullptr && s.color.a > 0.01f ? 1 : 0;
  return n;
}

// Empty in the setup pose; each pick is 0.6-1.5 s, shows something at its end, and looks the
// same after any other pick; the car's outline holds every pose.
TEST(LevelThreeAssets, OptionViewsStartEmptyAndEndOnThePick) {
  for (const View3& v : kViews) {
    auto d = Load(v.file);
    ASSERT_NE(d, nullptr) << v.file;
    EXPECT_EQ(Visible(*Pose(d, nullptr, 0)), 0) << v.file << ": the setup pose shows nothing";
    for (const char* n : v.names) {
      ExpectAnimations(*d, v.file, {{n, 0.6f, 1.5f}});
      EXPECT_GT(Visible(*Pose(d, n, 5.0f)), 0) << v.file << " " << n << " ends on nothing";
    }
    ExpectLooksIndependent(d, v.file, {v.names[0], v.names[1], v.names[2]});
    ExpectInside(d, v.file, 3.9f, 0.4f, 3.5f);
  }
}

bool Steel(SDL_Color c) {
  return c.r > 120 && c.r < 185 && c.b > c.r + 5 && c.b < c.r + 40 && c.g > c.r && c.g <= c.b;
}
// The torch's glowing tip (#fff6d0): the taxi's own yellow is far less blue.
bool Tip(SDL_Color c) { return c.r > 240 && c.g > 225 && c.b > 170 && c.b < 225; }
bool Pale(SDL_Color c) { return c.r > 180 && c.g > 210 && c.b > 225; }
bool Dark(SDL_Color c) { return c.r < 70 && c.g < 80 && c.b < 90; }
bool Blue(SDL_Color c) { return c.b > 180 && c.r < 120 && c.b > c.g + 40; }
bool Amber(SDL_Color c) { return c.r > 230 && c.g > 150 && c.g < 200 && c.b < 80; }
bool Red(SDL_Color c) { return c.r > 220 && c.g < 90 && c.b < 90; }
bool Green(SDL_Color c) { return c.g > 200 && c.r < 110 && c.b < 160; }
bool Flame(SDL_Color c) { return c.r > 220 && c.g < 120 && c.b < 60; }
bool StarBlue(SDL_Color c) { return c.b > 230 && c.r < 80 && c.g > 100 && c.g < 150; }

// The taxi through the level, each option's view drawn over the clean car at its end.
TEST(LevelThreeAssets, LooksChangeTheTaxi) {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  auto car = Load(Vehicle(3));
  ASSERT_NE(car, nullptr);
  const float ppu = 62;
  Sheet sheet(15, 3, 520, 240, ppu, 205);
  ASSERT_TRUE(sheet.ok()) << SDL_GetError();
  auto draw = [&](int i, const std::shared_ptr<const SkeletonData>& d, const char* anim, float time) {
    sheet.Draw(i, d, anim, time);
  };
  const std::pair<const char*, float> looks[] = {{"idle_dirty", 0.5f}, {"wash_1", 5.0f}, {"weld", 0.0f},
                                                 {"weld", 0.9f},       {"weld", 5.0f},   {"rinse", 5.0f}};
  for (int i = 0; i < 6; ++i) draw(i, car, looks[i].first, looks[i].second);
  // Cells 6-14: the clean taxi with each glass, each light bar, each sticker.
  for (int k = 0; k < 9; ++k) {
    draw(6 + k, car, "rinse", 5.0f);
    const View3& v = kViews[k / 3];
    draw(6 + k, Load(v.file), v.names[k % 3], 5.0f);
  }
  EXPECT_TRUE(sheet.target().SavePng("level3.png")) << SDL_GetError();
  // A box of the skeleton (x0..x1, y0..y1, y up) in cell i. Its edges are truncated after adding the
  // origin, unlike Sheet::Box, so these counts stay the ones the thresholds below were set on.
  auto box = [&](int i, float x0, float y0, float x1, float y1, const std::function<bool(SDL_Color)>& pred) {
    const auto [ix, iy] = sheet.Origin(i);
    const float ox = static_cast<float>(ix), oy = static_cast<float>(iy);
    return Count(sheet.target(), static_cast<int>(ox + x0 * ppu), static_cast<int>(oy - y1 * ppu),
                 static_cast<int>((x1 - x0) * ppu), static_cast<int>((y1 - y0) * ppu), pred);
  };
  auto seam = [&](int i, const std::function<bool(SDL_Color)>& pred) {
    return box(i, 0.1f, 0.85f, 1.45f, 1.25f, pred);
  };
  auto windows = [&](int i, const std::function<bool(SDL_Color)>& pred) {
    return box(i, -2.2f, 1.9f, 1.5f, 2.6f, pred);
  };
  EXPECT_LT(seam(2, Steel), 5) << "no bead before the weld";
  EXPECT_GT(seam(3, Tip), 5) << "the weld's tip glows while it runs";
  EXPECT_GT(seam(4, Steel), seam(3, Steel) + 20) << "the bead grows along the crack";
  EXPECT_LT(seam(4, Tip), 3) << "the finished weld has cooled";
  // The frames are empty and dark until a pane is picked.
  const int empty = windows(5, Dark);
  EXPECT_GT(empty, 300) << "the windows are empty frames";
  EXPECT_GT(windows(6, Pale), empty / 2) << "clear glass fills the frames";
  EXPECT_GT(windows(7, Dark), windows(6, Dark) + empty / 2) << "tinted glass is dark";
  EXPECT_GT(windows(8, Blue), empty / 2) << "blue glass is blue";
  // The light bar on the roof ends lit in its colours.
  auto roof = [&](int i, const std::function<bool(SDL_Color)>& pred) {
    return box(i, -1.4f, 2.7f, 0.5f, 3.4f, pred);
  };
  EXPECT_LT(roof(5, Amber) + roof(5, Red) + roof(5, Green), 3) << "no lights before the pick";
  EXPECT_GT(roof(9, Amber), 40);
  EXPECT_GT(roof(10, Red), 20);
  EXPECT_GT(roof(10, Blue), 20);
  EXPECT_GT(roof(11, Green), 40);
  // The sticker on the rear door.
  auto door = [&](int i, const std::function<bool(SDL_Color)>& pred) {
    return box(i, -2.0f, 0.55f, -0.2f, 1.45f, pred);
  };
  EXPECT_LT(door(5, Flame), 3);
  EXPECT_GT(door(12, Flame), 100) << "the flames are on the door";
  EXPECT_GT(door(13, White), door(5, White) + 100) << "the stripes are on the door";
  EXPECT_GT(door(14, StarBlue), 100) << "the star is on the door";
}

}  // namespace level3_assets_test
}  // namespace
}  // namespace ls
