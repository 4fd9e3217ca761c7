/*
 * Opens an SDL window with a renderer and turns SDL's event queue into calls on the engine and its
 * Pointer. Open builds the SDL objects in order and undoes them on failure; once it succeeds, the
 * SdlWindow owns them until its destructor. PumpEvents drains the queue through HandleEvent, which
 * keeps three pieces of state between events: whether the game is paused, which input device holds
 * the press, and the last ordinary window geometry. That geometry is also refreshed just before
 * entering fullscreen.
 */
#include "engine/platform/sdl_window.hpp"

#include "engine/core/engine.hpp"
#include "engine/input/pointer.hpp"

namespace ls {

std::unique_ptr<SdlWindow> SdlWindow::Open(const SdlWindowOptions& o, std::string* why) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    *why = std::string("cannot start SDL video: ") + SDL_GetError();
    // Nothing to undo yet; the later failure paths must each give back this subsystem start.
    return nullptr;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  SDL_Window* w =
      SDL_CreateWindow(o.title.c_str(), o.x.value_or(SDL_WINDOWPOS_CENTERED),
                       o.y.value_or(SDL_WINDOWPOS_CENTERED), o.windowWidth, o.windowHeight, flags);
  if (w == nullptr) {
    *why = std::string("cannot open a window: ") + SDL_GetError();
    // The SDL error text is copied into *why first, since clean-up calls may replace it.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  // Smooth scaling of the logical screen into the window.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_Renderer* r = nullptr;
  if (o.allowGpu)
    r = SDL_CreateRenderer(
        w, -1, SDL_RENDERER_ACCELERATED | (o.vsync ? Uint32{SDL_RENDERER_PRESENTVSYNC} : Uint32{0}));
  // Reached both when the GPU is not allowed and when the accelerated renderer could not be made.
  // The vsync option is not applied here.
  if (r == nullptr) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
  if (r == nullptr) {
    *why = std::string("cannot make a renderer for the window: ") + SDL_GetError();
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_RenderSetLogicalSize(r, o.logicalWidth, o.logicalHeight);
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<SdlWindow>(new SdlWindow(w, r, o.logicalWidth, o.logicalHeight));
}

SdlWindow::SdlWindow(SDL_Window* w, SDL_Renderer* r, int lw, int lh)
    : window_(w), renderer_(r), target_(r, lw, lh) {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(r, &info);
  accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
  name_ = std::string("window (") + (info.name != nullptr ? info.name : "?") + ")";
  // Gives windowedGeometry() a value before the first move or resize event arrives.
  NoteWindowedGeometry();
}

void SdlWindow::NoteWindowedGeometry() {
  const Uint32 flags = SDL_GetWindowFlags(window_);
  // Moves and size changes are also reported when the window is maximised or goes fullscreen;
  // recording those would lose the size to go back to.
  if (fullscreen_ || (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) != 0)
    return;
  WindowGeometry g;
  SDL_GetWindowPosition(window_, &g.x, &g.y);
  SDL_GetWindowSize(window_, &g.width, &g.height);
  // An empty size leaves the previous record in place.
  if (g.width > 0 && g.height > 0) windowed_ = g;
}

void SdlWindow::SetFullscreen(bool on) {
  if (on == fullscreen_) return;
  // Last chance to record the ordinary place and size before the window covers the desktop.
  // fullscreen_ then changes only if SDL accepts the switch, so a refused request can be tried
  // again.
  if (on) NoteWindowedGeometry();
  // The desktop's own resolution: no mode switch, and the logical screen stays letterboxed in it.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

void SdlWindow::SetIcon(SDL_Surface* rgba) {
  if (rgba != nullptr) SDL_SetWindowIcon(window_, rgba);
}

SdlWindow::~SdlWindow() {
  MarkDead();
  // Must run while the renderer still exists. target_ itself is destroyed only after this body,
  // when the renderer is already gone.
  target_.ReleaseBakedCopies();
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Flips y only: on a screen 1920 high, y 480 from the top becomes 1440 from the bottom.
Vec2 SdlWindow::ToPointer(float x, float y) const { return {x, static_cast<float>(target_.height()) - y}; }

void SdlWindow::SetPaused(Engine& engine, bool paused) {
  // Several events can report the same change, such as minimising and entering the background; the
  // engine hears only real transitions.
  if (paused == paused_) return;
  paused_ = paused;
  engine.SendPause(paused);
}

void SdlWindow::PumpEvents(Engine& engine) {
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    // The hook only observes: whatever it does, the window handles the event next.
    if (onEvent) onEvent(e);
    HandleEvent(engine, e);
  }
}

// Without a Pointer system the mouse and finger events are dropped, while quit, focus, pause and
// fullscreen keys still work. mouseDown_ and fingerDown_ exclude each other, so one device at a
// time owns the press and the other is ignored until it is released.
void SdlWindow::HandleEvent(Engine& engine, const SDL_Event& e) {
  Pointer* pointer = engine.GetSystem<Pointer>();
  const auto lw = static_cast<float>(target_.width()), lh = static_cast<float>(target_.height());
  switch (e.type) {
    case SDL_QUIT:
      engine.RequestQuit();
      break;
    case SDL_APP_DIDENTERBACKGROUND:
      SetPaused(engine, true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      SetPaused(engine, false);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          engine.SendFocus(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          engine.SendFocus(false);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          SetPaused(engine, true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        // A minimised window can come back maximised, so this ends the pause too. For a window
        // that was not paused, SetPaused does nothing.
        case SDL_WINDOWEVENT_MAXIMIZED:
          SetPaused(engine, false);
          break;
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          NoteWindowedGeometry();
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
      // Key repeats are skipped, otherwise holding F11 would flip the mode over and over.
      if (e.key.repeat == 0 && (e.key.keysym.sym == SDLK_F11 ||
                                ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
                                 (e.key.keysym.mod & KMOD_ALT) != 0)))
        SetFullscreen(!fullscreen_);
      break;
    // With a logical size set, SDL has already mapped mouse positions into logical pixels.
    case SDL_MOUSEMOTION:
      if (pointer != nullptr && e.motion.which != SDL_TOUCH_MOUSEID && !fingerDown_)
        pointer->FeedMove(ToPointer(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (pointer != nullptr && e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
          !fingerDown_) {
        mouseDown_ = true;
        pointer->FeedPress(ToPointer(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      // Requires a press that was accepted: if the button went down while a finger was held, its
      // release is swallowed too and the Pointer sees no unmatched release.
      if (pointer != nullptr && e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
          mouseDown_) {
        mouseDown_ = false;
        pointer->FeedRelease(ToPointer(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      }
      break;
    // Finger positions are normalised over the logical screen; only the first finger drives.
    case SDL_FINGERDOWN:
      if (pointer != nullptr && !fingerDown_ && !mouseDown_) {
        fingerDown_ = true;
        // Remembers which finger owns the press; motion and release of other fingers fail the id
        // check below.
        finger_ = e.tfinger.fingerId;
        // On a 1080x1920 screen, a touch at (0.5, 0.25) scales to (540, 480) and reaches the
        // Pointer as (540, 1440).
        pointer->FeedPress(ToPointer(e.tfinger.x * lw, e.tfinger.y * lh));
      }
      break;
    case SDL_FINGERMOTION:
      if (pointer != nullptr && fingerDown_ && e.tfinger.fingerId == finger_)
        pointer->FeedMove(ToPointer(e.tfinger.x * lw, e.tfinger.y * lh));
      break;
    case SDL_FINGERUP:
      if (pointer != nullptr && fingerDown_ && e.tfinger.fingerId == finger_) {
        fingerDown_ = false;
        pointer->FeedRelease(ToPointer(e.tfinger.x * lw, e.tfinger.y * lh));
      }
      break;
    default:
      break;
  }
}

}  // namespace ls
