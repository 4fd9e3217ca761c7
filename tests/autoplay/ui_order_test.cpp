// The UI above the world, on real screenshots: Levels 3 and 6 played by the built-in player from a
// saved record, with the settings popup opened a second into each level, shot at the transition
// cover's midpoint (the level's creation), on the settings popup, on the new-item popup and on the
// win panel with its next button. The cover hides the whole world, and the popup's body, the claim
// button, the stars, the next button and the unlock panel's title are the same pixels over the
// taxi of Level 3 as over the cabin close-up of Level 6: no world pixel shows through them. The
// PNGs stay in the build folder (tests/autoplay/ui_order/WxH/levelN/) to be looked at;
// LIFTSHINE_UI_ORDER_SCREEN=1080x2400 runs the same on a tall phone's screen.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/tween/tweens.hpp"
#include "game/Controllers/UIController.hpp"
#include "game/Popups/SettingPop.hpp"
#include "play_headless.hpp"

namespace ls::autoplay {
namespace {
namespace ui_order_test {

namespace fs = std::filesystem;

struct Picture {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  bool ok() const { return w > 0; }
  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
};

Picture Load(const fs::path& path) {
  Picture p;
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (raw == nullptr) return p;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (s == nullptr) return p;
  p.w = s->w;
  p.h = s->h;
  p.rgba.resize(static_cast<size_t>(p.w) * p.h * 4);
  for (int y = 0; y < p.h; ++y)
    std::memcpy(&p.rgba[static_cast<size_t>(y) * p.w * 4],
                static_cast<const uint8_t*>(s->pixels) + y * s->pitch, static_cast<size_t>(p.w) * 4);
  SDL_FreeSurface(s);
  return p;
}

// Where a box's y is measured from, as its UI element is anchored in the safe area: its top,
// centre or bottom (so the same boxes hold on a 1080x1920 and a 1080x2400 screen). The safe area
// ends above the banner advert's strip, a sixth of the width high.
enum class From { Top, Centre, Bottom };
constexpr int kBanner = 180;

// A rectangle of the picture in screen pixels, top-left origin, y from its anchor.
struct Box {
  const char* name;
  From from;
  int x, y, w, h;
  int Top(int screenHeight) const {
    const int safe = screenHeight - kBanner;
    return y + (from == From::Top ? 0 : from == From::Centre ? safe / 2 : safe);
  }
};

int Diff(const uint8_t* a, const uint8_t* b) {
  int d = 0;
  for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(static_cast<int>(a[c]) - static_cast<int>(b[c])));
  return d;
}

// Pixels of `box` that differ between the two pictures by more than `tolerance` in a channel.
int Differing(const Picture& a, const Picture& b, const Box& box, int tolerance = 3) {
  int n = 0;
  const int top = box.Top(a.h);
  for (int y = top; y < top + box.h; ++y)
    for (int x = box.x; x < box.x + box.w; ++x) n += Diff(a.At(x, y), b.At(x, y)) > tolerance ? 1 : 0;
  return n;
}

const char* kShots =
    "cover=level:action=created,"
    "settings=panel:name=SettingPop:action=show+0.7,"
    "newitem=panel:name=NewItemPop:action=show+0.6,"
    "win=panel:name=NewItemPop:action=hide+2.6";

// The screen of the runs: 1080x1920, or LIFTSHINE_UI_ORDER_SCREEN ("1080x2400") for a tall phone.
std::pair<int, int> ScreenSize() {
  const char* env = std::getenv("LIFTSHINE_UI_ORDER_SCREEN");
  int w = 1080, h = 1920;
  if (env != nullptr && std::sscanf(env, "%dx%d", &w, &h) != 2)
    ADD_FAILURE() << "LIFTSHINE_UI_ORDER_SCREEN: " << env;
  return {w, h};
}

// Plays `level` from a saved record at it and returns the folder of its shots.
fs::path PlayAndShoot(int level) {
  const auto [w, h] = ScreenSize();
  const fs::path dir = fs::path(LIFTSHINE_UI_ORDER_DIR) / (std::to_string(w) + "x" + std::to_string(h)) /
                       ("level" + std::to_string(level));
  fs::remove_all(dir);
  fs::create_directories(dir);
  testing::PlayOptions o;
  o.seed = 3;
  o.startLevel = level;
  o.width = w;
  o.height = h;
  o.screenshotDir = dir.string();
  o.screenshotOn = kShots;
  // A second into the level (the vehicle rising on the lift, no press due yet) the settings
  // popup opens as its button would open it; a second later it closes again and play goes on.
  o.onTrace = [](const nlohmann::json& line, Engine& engine) {
    if (line.value("ev", "") != "level" || line.value("action", "") != "created") return;
    const Handle<Object> owner(game::UIController::Instance.Get());
    Tweens::DelayedCall(engine, owner, 1.0f, [] { game::UIController::Instance->OnClickSettingBtn(); });
    Tweens::DelayedCall(engine, owner, 2.0f, [] { game::UIController::Instance->settingPop->ClosePopup(); });
  };
  const testing::PlayResult run = testing::PlayHeadless(o);
  EXPECT_NO_FATAL_FAILURE(testing::ExpectWonOnly(run, level));
  return dir;
}

TEST(UiOrder, NoWorldPixelShowsThroughTheCoverOrThePopupsOnRealScreenshots) {
  const fs::path l3 = PlayAndShoot(3), l6 = PlayAndShoot(6);
  for (const char* shot : {"cover", "settings", "newitem", "win"}) {
    SCOPED_TRACE(shot);
    const Picture a = Load(l3 / (std::string(shot) + ".png")), b = Load(l6 / (std::string(shot) + ".png"));
    ASSERT_TRUE(a.ok() && b.ok()) << "both runs took the shot";
    ASSERT_EQ(a.w, ScreenSize().first);
    ASSERT_EQ(a.h, ScreenSize().second);
    ASSERT_EQ(b.w, a.w);
    ASSERT_EQ(b.h, a.h);
  }
  // The cover at its midpoint: every pixel above the banner strip is the cover's colour.
  for (const fs::path& dir : {l3, l6}) {
    SCOPED_TRACE(dir.filename().string());
    const Picture p = Load(dir / "cover.png");
    const uint8_t cover[3] = {0x1d, 0x2a, 0x36};
    int off = 0;
    for (int y = 0; y < p.h - 200; ++y)
      for (int x = 0; x < p.w; ++x) off += Diff(p.At(x, y), cover) > 8 ? 1 : 0;
    EXPECT_EQ(off, 0) << "pixels of the world over the cover";
  }
  // The same UI over two different worlds is the same pixels (boxes inside the art's rounded
  // corners; the labels that change with the level are left out).
  const struct {
    const char* shot;
    Box box;
  } same[] = {
      // Down to the switches: the built-in player goes on playing under the popup, and a press of
      // its finger may land on RESTORE and show it pressed.
      {"settings", {"the popup's body with its switches", From::Centre, 200, -350, 680, 580}},
      {"newitem", {"the claim button", From::Bottom, 300, -535, 480, 140}},
      {"newitem", {"the card's title", From::Top, 240, 195, 600, 100}},
      {"win", {"the middle star", From::Top, 510, 486, 60, 60}},
      {"win", {"the next button", From::Bottom, 310, -410, 460, 130}},
      {"win", {"the unlock panel's title", From::Centre, 240, -210, 600, 70}},
  };
  for (const auto& s : same) {
    SCOPED_TRACE(std::string(s.shot) + ": " + s.box.name);
    const Picture a = Load(l3 / (std::string(s.shot) + ".png")),
                  b = Load(l6 / (std::string(s.shot) + ".png"));
    EXPECT_EQ(Differing(a, b, s.box), 0);
  }
}

}  // namespace ui_order_test
}  // namespace
}  // namespace ls::autoplay
