// The two advert paths a player or a tester sees, through the built executable: on a device
// listed in the remote "TestDevices" the ads debug overlay shows and the adverts start only when
// "Max Initialize SDK" is tapped; and a default run shows a native advert on the main panel, in
// the trace and in the picture.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/process.hpp"
#include "support/temp_dir.hpp"

namespace ls {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

const std::string kBinary = LIFTSHINE_BINARY;
const std::string kAssets = LIFTSHINE_SOURCE_ASSETS;
const std::string kTestDevice = "0badcafe-0000-4000-8000-000000000001";

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

Surface LoadRgba(const std::string& path) {
  Surface raw(IMG_Load(path.c_str()));
  if (!raw) return nullptr;
  return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

SDL_Color PixelAt(const SDL_Surface& s, int x, int y) {
  const auto* p = static_cast<const uint8_t*>(s.pixels) + static_cast<ptrdiff_t>(y) * s.pitch + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

// The share of a grid of points in [x0, x1) x [y0, y1) (image pixels, top-left origin) whose
// colour `match` accepts.
template <class Match>
double Share(const SDL_Surface& s, int x0, int y0, int x1, int y1, Match match) {
  int in = 0, all = 0;
  for (int y = y0; y < y1; y += 6)
    for (int x = x0; x < x1; x += 6) {
      ++all;
      if (match(PixelAt(s, x, y))) ++in;
    }
  return all > 0 ? static_cast<double>(in) / all : 0.0;
}

std::vector<nlohmann::json> ReadTrace(const std::string& path) {
  std::vector<nlohmann::json> out;
  std::istringstream in(ReadFile(path));
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

std::vector<nlohmann::json> AdOps(const std::vector<nlohmann::json>& trace, const std::string& op) {
  std::vector<nlohmann::json> out;
  for (const auto& l : trace)
    if (l["ev"] == "ad" && l.value("op", "") == op) out.push_back(l);
  return out;
}

// A headless run on a data dir whose advertising id is listed as a test device, for 5.5 s of game
// time, with a screenshot every 2.5 s; `taps` are --tap values.
std::vector<nlohmann::json> TestDeviceRun(TempDir& d, const std::vector<std::string>& taps) {
  std::filesystem::create_directories(d.File("data"));
  WriteFile(d.File("data/advertising_id"), kTestDevice + "\n");
  WriteFile(d.File("rc.json"), R"({"TestDevices": [")" + kTestDevice + R"("]})");
  std::vector<std::string> args{"--headless",
                                "--seed",
                                "1",
                                "--frames",
                                "330",
                                "--data-dir",
                                d.File("data"),
                                "--assets",
                                kAssets,
                                "--remote-config",
                                "file://" + d.File("rc.json"),
                                "--trace",
                                d.File("trace.jsonl"),
                                "--screenshot-dir",
                                d.File("shots"),
                                "--screenshot-every",
                                "2.5"};
  for (const std::string& t : taps) args.insert(args.end(), {"--tap", t});
  const testing::Exit e = testing::Run(kBinary, args, "", d.File("err"));
  EXPECT_TRUE(e.exited && e.code == 0) << ReadFile(d.File("err"));
  return ReadTrace(d.File("trace.jsonl"));
}

TEST(AdsOnScreen, ATestDeviceShowsTheDebugOverlayAndItsButtonStartsTheAdverts) {
  // Untouched, the adverts never start on a test device; the overlay stands over the splash.
  {
    TempDir d;
    const auto trace = TestDeviceRun(d, {});
    EXPECT_TRUE(AdOps(trace, "initialize").empty());
    Surface shot = LoadRgba(d.File("shots/frame_000150.png"));
    ASSERT_TRUE(shot) << IMG_GetError();
    // The overlay's area (10,10 to 1010,710) is ImGui's dark window; below it the splash shows.
    auto dark = [](SDL_Color c) { return c.r < 60 && c.g < 60 && c.b < 70; };
    EXPECT_GT(Share(*shot, 20, 20, 1000, 300, dark), 0.6);
    EXPECT_LT(Share(*shot, 20, 760, 1000, 1000, dark), 0.2);
    // The "Max Initialize SDK" button (ImGui's button blue) spans the window's width near its foot.
    auto buttonBlue = [](SDL_Color c) { return c.b > 90 && c.b > c.r + 40 && c.g < c.b; };
    EXPECT_GT(Share(*shot, 40, 615, 960, 675, buttonBlue), 0.6);
  }
  // A tap on "Max Initialize SDK" at 3.2 s: the SDK initialises then, and the adverts start.
  TempDir d;
  const auto trace = TestDeviceRun(d, {"3.2:500,645"});
  const auto init = AdOps(trace, "initialize");
  ASSERT_EQ(init.size(), 1u);
  EXPECT_GE(init[0]["t"].get<double>(), 3.2);
  EXPECT_LE(init[0]["t"].get<double>(), 3.3);
  EXPECT_EQ(AdOps(trace, "initialized").size(), 1u);
  EXPECT_EQ(AdOps(trace, "config").size(), 1u) << "InitializeAds ran";
  EXPECT_FALSE(AdOps(trace, "banner_show").empty());
}

TEST(AdsOnScreen, ADefaultRunShowsANativeAdvertOnTheMainPanel) {
  TempDir d;
  const testing::Exit e =
      testing::Run(kBinary,
                   {"--headless", "--seed", "1", "--frames", "3000", "--data-dir", d.File("data"), "--assets",
                    kAssets, "--trace", d.File("trace.jsonl"), "--screenshot-dir", d.File("shots"),
                    "--screenshot-on", "native=ad:op=show:format=native+0.2"},
                   "", d.File("err"));
  ASSERT_TRUE(e.exited && e.code == 0) << ReadFile(d.File("err"));
  const auto trace = ReadTrace(d.File("trace.jsonl"));
  // The card goes up while the main panel is showing, at the main panel's native item.
  bool mainShowing = false;
  nlohmann::json call;
  int shows = 0;
  for (const auto& l : trace) {
    if (l["ev"] == "panel" && l["name"] == "MainPanel") mainShowing = l["action"] == "show";
    if (l["ev"] == "android" && l.value("method", "") == "showNativeAd" && call.is_null()) {
      EXPECT_TRUE(mainShowing);
      call = l;
    }
    if (l["ev"] == "ad" && l.value("op", "") == "show" && l.value("format", "") == "native") ++shows;
  }
  ASSERT_FALSE(call.is_null()) << "no showNativeAd in 3000 frames";
  EXPECT_GE(shows, 1);
  const float x = call["args"][1].get<float>(), y = call["args"][2].get<float>();
  EXPECT_NEAR(x, 540.0f - 290.0f, 2.0f);     // left of the speech bubble
  EXPECT_NEAR(y, 1920.0f - 600.0f, 40.0f);  // 600 px below the top (the safe area may shift it)
  // In the picture: the card's blue art fills its left part (the card is 42% of 1080 wide, 0.8 as
  // high, centred on the point; the art spans 35-90% of its height from the bottom).
  Surface shot = LoadRgba(d.File("shots/native.png"));
  ASSERT_TRUE(shot) << IMG_GetError();
  const float w = 1080.0f * 0.42f, h = w * 0.8f;
  const int ax0 = static_cast<int>(x - w * 0.42f), ax1 = static_cast<int>(x - w * 0.3f);
  const int ay0 = static_cast<int>(1920.0f - (y - h * 0.5f + h * 0.85f));
  const int ay1 = static_cast<int>(1920.0f - (y - h * 0.5f + h * 0.4f));
  auto artBlue = [](SDL_Color c) { return c.r < 90 && c.g > 110 && c.g < 170 && c.b > 210; };
  EXPECT_GT(Share(*shot, ax0, ay0, ax1, ay1, artBlue), 0.8);
}

}  // namespace
}  // namespace ls
