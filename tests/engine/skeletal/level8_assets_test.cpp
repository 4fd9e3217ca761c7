// Level 8's ambulance (vehicle_8.json): the animations the level and its steps play, each look
// the same whatever played before it, and what each look shows: the wash takes the dust, the
// grinder turns the dents into bare patches, the paint covers them, each light fits its own beacon
// and lights the lamps, and the settle before the last fittings keeps the fitted light.
#include <string>

#include "level_assets.hpp"

namespace ls {
namespace {

using namespace level_assets;

// How many slots whose name starts with `prefix` are visible in the pose.
int Shown(const Skeleton& sk, const std::string& prefix) {
  int n = 0;
  for (const Slot& s : sk.slots())
    if (s.data->name.rfind(prefix, 0) == 0 && s.attachment != nullptr && s.color.a > 0.05f) ++n;
  return n;
}

std::string AttachmentOf(const Skeleton& sk, const std::string& slot) {
  for (const Slot& s : sk.slots())
    if (s.data->name == slot) return s.attachment != nullptr ? s.attachment->name : "";
  return "?";
}

TEST(LevelEightAssets, AmbulanceHasItsAnimations) {
  auto d = Load(Vehicle(8));
  ASSERT_NE(d, nullptr);
  ExpectAnimations(*d, Vehicle(8),
                   {{"idle_dirty", 0.5f, 3.0f},
                    {"b2_move", 0.3f, 1.0f},
                    {"b2", 1.0f, 2.0f},
                    {"b5", 1.0f, 2.0f},
                    {"b4", 0.6f, 1.2f},
                    {"wash_1", 0.6f, 2.0f},
                    {"grind", 0.9f, 1.5f},
                    {"paint", 1.0f, 1.6f},
                    {"foam", 0.6f, 2.0f},
                    {"wipe", 1.0f, 2.5f},
                    {"light_blue", 0.9f, 1.5f},
                    {"light_blue_end", 0.3f, 1.0f},
                    {"light_red", 0.9f, 1.5f},
                    {"light_red_end", 0.3f, 1.0f},
                    {"light_amber", 0.9f, 1.5f},
                    {"light_amber_end", 0.3f, 1.0f}});
  // b4 is left out on purpose: it keeps whichever light was fitted (checked below).
  ExpectLooksIndependent(d, Vehicle(8),
                         {"idle_dirty", "b2_move", "b2", "wash_1", "grind", "paint", "b5", "foam", "wipe",
                          "light_blue", "light_red_end", "light_amber"});
  ExpectInside(d, Vehicle(8), 5.0f, -0.3f, 4.1f);
}

TEST(LevelEightAssets, EachLookShowsWhatItsStepDid) {
  auto d = Load(Vehicle(8));
  ASSERT_NE(d, nullptr);
  struct Case {
    const char* anim;
    bool dust, dents, patches, beacon;
  };
  const Case cases[] = {
      {"idle_dirty", true, true, false, false},  {"wash_1", false, true, false, false},
      {"b2", false, true, false, false},         {"grind", false, false, true, false},
      {"paint", false, false, false, false},     {"wipe", false, false, false, false},
      {"light_blue", false, false, false, true}, {"light_amber_end", false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.anim);
    // Each look played after the dirty one, as the level reaches it.
    const auto sk = After(d, "idle_dirty", c.anim, d->FindAnimation(c.anim)->duration);
    EXPECT_EQ(Shown(*sk, "dust_") > 0, c.dust);
    EXPECT_EQ(Shown(*sk, "dent_") + Shown(*sk, "scratch_") > 0, c.dents);
    EXPECT_EQ(Shown(*sk, "ground_") > 0, c.patches);
    EXPECT_EQ(Shown(*sk, "beacon_dome") > 0, c.beacon);
    EXPECT_EQ(AttachmentOf(*sk, "head"), c.beacon ? "head" : "head_missing");
  }
  // Half-way through the grind the rear patches are on and the front ones not yet.
  const auto mid = Pose(d, "grind", 0.45f);
  EXPECT_GT(Shown(*mid, "ground_0"), 0);
  EXPECT_EQ(Shown(*mid, "ground_8"), 0);
}

TEST(LevelEightAssets, EachLightFitsItsOwnBeaconAndTheSettleKeepsIt) {
  auto d = Load(Vehicle(8));
  ASSERT_NE(d, nullptr);
  for (const std::string light : {"light_blue", "light_red", "light_amber"}) {
    SCOPED_TRACE(light);
    const auto fitted = Pose(d, (light + "_end").c_str(), 1.0f);
    EXPECT_EQ(AttachmentOf(*fitted, "beacon_dome"), "beacon_dome_" + light);
    EXPECT_EQ(AttachmentOf(*fitted, "tail"), "tail");
    // The level plays b4 straight after the light's end pose, without clearing the skeleton.
    const auto settled = After(d, (light + "_end").c_str(), "b4", 1.0f);
    EXPECT_EQ(AttachmentOf(*settled, "beacon_dome"), "beacon_dome_" + light);
    EXPECT_EQ(AttachmentOf(*settled, "head"), "head");
    EXPECT_EQ(Shown(*settled, "dent_"), 0);
  }
}

}  // namespace
}  // namespace ls
