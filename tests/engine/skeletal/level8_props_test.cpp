// Level 8's eight fitted props (prop8_*.json), drawn in the ambulance's frame. Each shows nothing
// in the setup pose, has its three option animations (and the signal's and siren's looping end
// animations), gives the same look whatever played before it (the level plays a pick without
// clearing the tracks), ends each pick with its bones at the setup pose (the completion resets the
// bones and keeps the slots), and sits on its own spot of the vehicle. Each run writes
// level8_props.png: the ambulance with every prop in every variant.
#include "level_sheet.hpp"

namespace ls {
namespace {

using namespace level_assets;

struct Prop8 {
  const char* kind;
  Box where;               // the fitted look lies inside this box of the vehicle's frame
  float stageHalf = 5.6f;  // every moment stays within this x of the car (the zoomed-out view)
};
const Prop8 kProps[] = {
    {"barrier", {3.5f, 0.2f, 4.4f, 2.05f}},
    {"signal", {-2.6f, 3.4f, 0.0f, 4.1f}},
    {"stretcher", {-5.4f, -0.05f, -3.84f, 1.5f}, 8.0f},
    {"extinguisher", {0.5f, 0.6f, 1.2f, 1.9f}},
    {"kit", {-1.0f, 0.6f, 0.3f, 1.6f}},
    {"paint", {-3.9f, 1.3f, 3.4f, 1.95f}},
    {"siren", {-0.2f, 3.2f, 1.3f, 4.4f}},
    {"tires", {-3.3f, -0.2f, 3.4f, 1.5f}},
};

std::string File(const Prop8& p) { return std::string("prop8_") + p.kind + ".json"; }
std::string Name(const Prop8& p, int i, bool end = false) {
  return std::string(p.kind) + (end ? "_end_" : "_") + std::to_string(i);
}
bool HasEnds(const Prop8& p) { return std::string(p.kind) == "signal" || std::string(p.kind) == "siren"; }

int Visible(const Skeleton& sk) {
  int n = 0;
  for (const Slot& s : sk.slots()) n += s.attachment != nullptr && s.color.a > 0.01f ? 1 : 0;
  return n;
}

TEST(LevelEightProps, EmptyAtSetupEachPickEndsFittedAndInPlace) {
  for (const Prop8& p : kProps) {
    auto d = Load(File(p));
    ASSERT_NE(d, nullptr) << File(p);
    EXPECT_EQ(Visible(*Pose(d, nullptr, 0)), 0) << File(p) << ": the setup pose shows nothing";
    const auto setup = Pose(d, nullptr, 0);
    for (int i = 1; i <= 3; ++i) {
      const std::string n = Name(p, i);
      ExpectAnimations(*d, File(p), {{n.c_str(), 0.7f, 1.3f}});
      const auto end = Pose(d, n.c_str(), 5.0f);
      EXPECT_GT(Visible(*end), 2) << File(p) << " " << n << " ends on nothing";
      // The completion puts the bones back to the setup pose: the fitted look must not jump.
      for (size_t b = 0; b < end->bones().size(); ++b) {
        const Vec2 a = end->bones()[b].WorldPosition(), s = setup->bones()[b].WorldPosition();
        EXPECT_NEAR(a.x, s.x, 1e-3f) << File(p) << " " << n << " bone " << end->bones()[b].data->name;
        EXPECT_NEAR(a.y, s.y, 1e-3f) << File(p) << " " << n << " bone " << end->bones()[b].data->name;
        EXPECT_NEAR(end->bones()[b].world.a, setup->bones()[b].world.a, 1e-3f) << File(p) << " " << n;
        EXPECT_NEAR(end->bones()[b].world.b, setup->bones()[b].world.b, 1e-3f) << File(p) << " " << n;
      }
      const Box b = Bounds(*end);
      EXPECT_GE(b.x0, p.where.x0) << File(p) << " " << n;
      EXPECT_LE(b.x1, p.where.x1) << File(p) << " " << n;
      EXPECT_GE(b.y0, p.where.y0) << File(p) << " " << n;
      EXPECT_LE(b.y1, p.where.y1) << File(p) << " " << n;
      if (HasEnds(p)) {
        const std::string e = Name(p, i, true);
        ExpectAnimations(*d, File(p), {{e.c_str(), 0.5f, 1.2f}});
        EXPECT_GT(Visible(*After(d, n.c_str(), e.c_str(), 0.3f)), 2) << File(p) << " " << e;
      } else {
        EXPECT_EQ(d->FindAnimation(Name(p, i, true)), nullptr) << File(p);
      }
    }
    const std::string a = Name(p, 1), b = Name(p, 2), c = Name(p, 3);
    if (!HasEnds(p)) ExpectLooksIndependent(d, File(p), {a.c_str(), b.c_str(), c.c_str()});
    // Every moment of every animation stays in the stage around the vehicle.
    ExpectInside(d, File(p), p.stageHalf, -0.3f, 4.7f);
  }
}

// A pick after a looping end (the next pick replaces it mid-flash) and an end after any pick.
TEST(LevelEightProps, PicksAndEndsAreIndependent) {
  auto sig = Load("prop8_signal.json");
  auto sir = Load("prop8_siren.json");
  ASSERT_NE(sig, nullptr);
  ASSERT_NE(sir, nullptr);
  ExpectLooksIndependent(
      sig, "prop8_signal.json",
      {"signal_1", "signal_2", "signal_3", "signal_end_1", "signal_end_2", "signal_end_3"});
  ExpectLooksIndependent(sir, "prop8_siren.json",
                         {"siren_1", "siren_2", "siren_3", "siren_end_1", "siren_end_2", "siren_end_3"});
}

// The ambulance with each prop's three variants at their end: each variant shows on the vehicle
// and the three look different from each other.
TEST(LevelEightProps, VariantsDifferOnTheAmbulance) {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  auto car = Load(Vehicle(8));
  ASSERT_NE(car, nullptr);
  const int cols = 3, rows = 8;
  const float ppu = 50;
  Sheet sheet(cols * rows, cols, 560, 300, ppu, 255);
  ASSERT_TRUE(sheet.ok()) << SDL_GetError();
  for (int k = 0; k < rows; ++k) {
    const Prop8& p = kProps[k];
    auto d = Load(File(p));
    ASSERT_NE(d, nullptr);
    for (int i = 0; i < 3; ++i) {
      sheet.Draw(k * 3 + i, car, "wipe", 5.0f);
      sheet.Draw(k * 3 + i, d, Name(p, i + 1).c_str(), 5.0f);
    }
  }
  EXPECT_TRUE(sheet.target().SavePng("level8_props.png")) << SDL_GetError();
  for (int k = 0; k < rows; ++k) {
    const Box& w = kProps[k].where;
    const int px0 = static_cast<int>(w.x0 * ppu), py0 = static_cast<int>(-w.y1 * ppu);
    const int pw = static_cast<int>(w.w() * ppu), ph = static_cast<int>(w.h() * ppu);
    for (int i = 0; i < 3; ++i) {
      for (int j = i + 1; j < 3; ++j) {
        const auto [ax, ay] = sheet.Origin(k * 3 + i);
        const auto [bx, by] = sheet.Origin(k * 3 + j);
        int differ = 0;
        for (int y = 0; y < ph; y += 2) {
          for (int x = 0; x < pw; x += 2) {
            const SDL_Color a = sheet.target().Pixel(ax + px0 + x, ay + py0 + y);
            const SDL_Color b = sheet.target().Pixel(bx + px0 + x, by + py0 + y);
            differ += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 90 ? 1 : 0;
          }
        }
        EXPECT_GT(differ, 40) << kProps[k].kind << " variants " << i + 1 << " and " << j + 1 << " look alike";
      }
    }
  }
}

}  // namespace
}  // namespace ls
