// The window backend's event mapping, on SDL's dummy video driver (no display needed).
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/input/pointer.hpp"
#include "engine/platform/sdl_window.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "support/temp_dir.hpp"

namespace ls {
namespace {

class AppEvents : public ComponentT<AppEvents> {
 public:
  std::vector<std::string> seen;
  void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
  void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
  bool WantsUpdate() const override { return false; }
};

struct WindowFixture {
  explicit WindowFixture(int width = 450, int height = 800) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    std::string why;
    SdlWindowOptions o;
    o.windowWidth = width;
    o.windowHeight = height;
    o.hidden = true;
    o.allowGpu = false;
    window = SdlWindow::Open(o, &why);
    if (!window) reason = why;
    pointer = &engine.AddSystem(std::make_unique<Pointer>(engine), {Phase::Events});
    events = &engine.CreateObject("listener").AddComponent<AppEvents>();
  }
  SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  // The window outlives the engine (and the render system holding its textures).
  std::unique_ptr<SdlWindow> window;
  Engine engine;
  std::string reason;
  Pointer* pointer = nullptr;
  AppEvents* events = nullptr;
};

TEST(WindowEvents, PointerArrivesInLogicalPixelsFromTheBottomLeft) {
  WindowFixture f;
  if (!f.window) GTEST_SKIP() << "no SDL window: " << f.reason;
  EXPECT_EQ(f.window->target().width(), 1080);
  EXPECT_EQ(f.window->target().height(), 1920);
  // Through the real queue: SDL maps the 450x800 window onto the 1080x1920 logical screen.
  SDL_Event down = f.Button(SDL_MOUSEBUTTONDOWN, 45, 80);
  down.button.windowID = SDL_GetWindowID(f.window->window());
  SDL_PushEvent(&down);
  f.window->PumpEvents(f.engine);
  f.engine.Frame();
  EXPECT_TRUE(f.pointer->GetMouseButtonDown());
  EXPECT_NEAR(f.pointer->mousePosition().x, 108.0f, 1.0f);
  EXPECT_NEAR(f.pointer->mousePosition().y, 1920.0f - 192.0f, 1.0f);
  // A mouse event made up from a touch is ignored; the finger itself drives the pointer.
  f.window->HandleEvent(f.engine, f.Button(SDL_MOUSEBUTTONUP, 10, 10, SDL_TOUCH_MOUSEID));
  f.engine.Frame();
  EXPECT_TRUE(f.pointer->GetMouseButton());
  f.window->HandleEvent(f.engine, f.Button(SDL_MOUSEBUTTONUP, 540, 960));
  f.engine.Frame();
  EXPECT_TRUE(f.pointer->GetMouseButtonUp());
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 3;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.25f;
  f.window->HandleEvent(f.engine, finger);
  SDL_Event second = finger;
  second.tfinger.fingerId = 4;  // a second finger does not steal the pointer
  second.tfinger.x = 0.9f;
  f.window->HandleEvent(f.engine, second);
  f.engine.Frame();
  EXPECT_TRUE(f.pointer->GetMouseButtonDown());
  EXPECT_NEAR(f.pointer->mousePosition().x, 540.0f, 1e-3f);
  EXPECT_NEAR(f.pointer->mousePosition().y, 1440.0f, 1e-3f);
}

TEST(WindowEvents, FocusMinimiseAndQuitReachTheEngine) {
  WindowFixture f;
  if (!f.window) GTEST_SKIP() << "no SDL window: " << f.reason;
  auto win = [&](Uint8 ev) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = ev;
    f.window->HandleEvent(f.engine, e);
  };
  win(SDL_WINDOWEVENT_FOCUS_LOST);
  win(SDL_WINDOWEVENT_MINIMIZED);
  win(SDL_WINDOWEVENT_MINIMIZED);  // already paused: no second call
  EXPECT_TRUE(f.engine.time().paused());
  win(SDL_WINDOWEVENT_RESTORED);
  win(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_EQ(f.events->seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
  EXPECT_FALSE(f.engine.time().paused());
  EXPECT_FALSE(f.engine.quitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  f.window->HandleEvent(f.engine, quit);
  EXPECT_TRUE(f.engine.quitRequested());
}

TEST(WindowEvents, F11AndAltEnterToggleFullscreenAndKeepTheWindowedSize) {
  WindowFixture f;
  if (!f.window) GTEST_SKIP() << "no SDL window: " << f.reason;
  auto key = [&](SDL_Keycode sym, Uint16 mod, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    f.window->HandleEvent(f.engine, e);
  };
  const WindowGeometry windowed = f.window->windowedGeometry();
  EXPECT_EQ(windowed.width, 450);
  EXPECT_EQ(windowed.height, 800);
  key(SDLK_F11, KMOD_NONE);
  EXPECT_TRUE(f.window->fullscreen());
  EXPECT_NE(SDL_GetWindowFlags(f.window->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
  key(SDLK_F11, KMOD_NONE, 1);  // a held key repeats: no flicker back and forth
  EXPECT_TRUE(f.window->fullscreen());
  key(SDLK_RETURN, KMOD_LALT);
  EXPECT_FALSE(f.window->fullscreen());
  key(SDLK_RETURN, KMOD_NONE);  // Enter alone is no shortcut
  EXPECT_FALSE(f.window->fullscreen());
  key(SDLK_KP_ENTER, KMOD_RALT);
  EXPECT_TRUE(f.window->fullscreen());
  // What the next start opens with is the ordinary window, not the fullscreen one.
  EXPECT_EQ(f.window->windowedGeometry(), windowed);
}

// Draws a blue camera background with a red 2-unit square in the middle (one unit is 192 logical
// pixels at size 5) and captures the window into `file`.
void DrawSquareAndCapture(WindowFixture& f, const std::string& file) {
  auto& render = f.engine.AddSystem(std::make_unique<RenderSystem>(f.engine, *f.window),
                                    {Phase::Render, Phase::Present});
  GameObject& cam = f.engine.CreateObject("cam");
  cam.tag = "MainCamera";
  cam.AddComponent<Camera>().backgroundColor = {0, 0, 1, 1};
  const uint8_t red[4] = {255, 0, 0, 255};
  f.engine.CreateObject("sq").AddComponent<SpriteRenderer>().sprite =
      MakeSprite(render.textures().CreateRGBA(1, 1, red), 0.5f);
  f.engine.Frame();
  render.RequestScreenshot(file);
  f.engine.Frame();
}

TEST(WindowEvents, TheWindowDrawsAndCapturesTheLetterboxedScreen) {
  WindowFixture f;
  if (!f.window) GTEST_SKIP() << "no SDL window: " << f.reason;
  testing::TempDir dir;
  DrawSquareAndCapture(f, dir.File("w.png"));
  SDL_Surface* shot = IMG_Load(dir.File("w.png").c_str());
  ASSERT_NE(shot, nullptr) << IMG_GetError();
  EXPECT_EQ(shot->w, 450);  // the window's size: 1080x1920 scaled to fit 450x800
  EXPECT_EQ(shot->h, 800);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
  auto at = [&](int x, int y) {
    const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    return SDL_Color{p[0], p[1], p[2], p[3]};
  };
  EXPECT_EQ(at(225, 400).r, 255);
  EXPECT_EQ(at(225, 400).b, 0);
  EXPECT_EQ(at(20, 20).b, 255);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(shot);
}

// At a scale that is not a whole number SDL's rounding of the letterboxed viewport can exceed the
// picture's own by a row or a column; the capture used to let SDL write that past its buffer (a
// crash on the phone-sized window 1170x2532). Every shape captures the letterboxed screen whole.
TEST(WindowEvents, CapturesTheLetterboxedScreenAtScalesThatAreNotWholeNumbers) {
  struct Case {
    int w, h;
  };
  for (const Case c : {Case{1170, 2532}, Case{1000, 1999}, Case{333, 777}, Case{1201, 1700}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    WindowFixture f(c.w, c.h);
    if (!f.window) GTEST_SKIP() << "no SDL window: " << f.reason;
    testing::TempDir dir;
    DrawSquareAndCapture(f, dir.File("w.png"));
    SDL_Surface* shot = IMG_Load(dir.File("w.png").c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    const float scale = std::min(static_cast<float>(c.w) / 1080.0f, static_cast<float>(c.h) / 1920.0f);
    EXPECT_NEAR(shot->w, 1080.0f * scale, 1.5f);
    EXPECT_NEAR(shot->h, 1920.0f * scale, 1.5f);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    const uint8_t* mid =
        static_cast<const uint8_t*>(rgba->pixels) + (rgba->h / 2) * rgba->pitch + (rgba->w / 2) * 4;
    const uint8_t* corner = static_cast<const uint8_t*>(rgba->pixels) + 2 * rgba->pitch + 2 * 4;
    EXPECT_EQ(mid[0], 255);  // the square in the middle
    EXPECT_EQ(mid[2], 0);
    EXPECT_EQ(corner[2], 255);  // the camera's blue up to the picture's corner: no letterbox band
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(shot);
  }
}

}  // namespace
}  // namespace ls
