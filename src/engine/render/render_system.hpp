// RenderSystem: draws the world once a frame and presents it.
//   engine.AddSystem(std::make_unique<RenderSystem>(engine, backend), {Phase::Render, Phase::Present});
// Render phase: clears the target to the main camera's background colour (or `background`
// without a camera), walks the active hierarchy for enabled Renderables and SpriteMasks, sorts
// the renderables (sortingLayer, sortingOrder, z far to near, creation order — see
// renderable.hpp) and draws each with ctx.toScreen = renderable.ToScreen(view), where the view's
// matrix is the main camera's world -> target pixels. UI canvases are Renderables and take their
// place in this same pass.
// Present phase: takes the screenshots that are due (SaveScreenshot requests and the periodic
// ones), then backend.Present().
// Textures and sprites are made through textures() and LoadSprite(); they belong to the backend's
// renderer and are released when this system is destroyed.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/engine_system.hpp"
#include "engine/core/reason_filter.hpp"
#include "engine/render/render_backend.hpp"
#include "engine/render/renderable.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/texture_cache.hpp"

namespace ls {

class Engine;
class Camera;
class JobThread;
class SpriteMask;

class RenderSystem : public EngineSystem {
 public:
  RenderSystem(Engine& engine, RenderBackend& backend);
  RenderSystem(Engine& engine, std::unique_ptr<RenderBackend> owned);
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  void Tick(Phase phase) override;
  // Clears, collects, sorts and draws one frame into the target (the Render phase does this).
  void RenderFrame();

  // --- textures and sprites -------------------------------------------------------------------
  TextureCache& textures() { return *textures_; }
  // A sprite from a PNG or SVG file, cached by path, density, pivot and raster scale. SVGs are
  // rasterised at the main camera's current pixels per unit, so they are sharp on this screen.
  SpritePtr LoadSprite(const std::string& path, float pixelsPerUnit = 100.0f, Vec2 pivot = {0.5f, 0.5f});
  // The same sprite (and the same cache entry) with its pixels to come: an SVG's size is read now,
  // its pixels are made by RealisePending in a later frame, or when something first reads them
  // (drawing does). Scenes load their sprites this way, so a scene change or the first frame
  // rasterises nothing it does not draw. PNGs load at once.
  SpritePtr RequestSprite(const std::string& path, float pixelsPerUnit = 100.0f, Vec2 pivot = {0.5f, 0.5f});
  // Gives requested sprites their pixels, oldest first, until `budgetSeconds` of wall time are
  // spent (one sprite at least when any waits); returns how many it realised. The Render phase
  // calls it every frame, drawn or not, with realiseBudget().
  int RealisePending(double budgetSeconds);
  size_t pendingSprites() const { return pending_.size(); }
  // Sprites loaded or requested so far (one per path, density, pivot and raster scale).
  size_t spriteCount() const { return sprites_.size(); }
  // Seconds a frame may spend realising requested sprites (default 4 ms: a quarter of a 60 Hz
  // frame); 0 realises them only when they are read.
  void set_realiseBudget(double seconds) { realiseBudget_ = seconds; }
  double realiseBudget() const { return realiseBudget_; }
  // Requested sprites' pixels are made on a background thread (on by default; off, RealisePending
  // and first reads make them on the game thread). Affects later requests only. The thread starts
  // once the first frame is presented: what is requested before waits for it.
  void set_backgroundRaster(bool on) { backgroundRaster_ = on; }
  // Texture pixels per image pixel for an SVG authored at `pixelsPerUnit`: the main camera's
  // screen pixels per unit over it (1 without a camera), within 1/8..8.
  float RasterScaleFor(float pixelsPerUnit) const;
  // The sprite to draw where one of its units covers `drawnPixelsPerUnit` target pixels: an SVG
  // sprite shown more than a step (2^(1/4)) larger than it was rasterised for (a camera zoomed into
  // a close-up) is rasterised again at the next step up the ladder 2^(k/4) of its own scale (at
  // most 8x its image size and 4096 pixels a side) and cached per size like any load; otherwise,
  // and for sprites that are not SVGs, `sprite` itself. Drawing only: the sprite's size in world
  // units is the same at every raster scale.
  SpritePtr SpriteForDensity(const SpritePtr& sprite, float drawnPixelsPerUnit);
  static constexpr float kRasterStep = 1.18920712f;  // 2^(1/4)
  static constexpr int kMaxRasterSide = 4096;
  // Relative sprite paths (as scene files write them: "sprites/bg/garage_1.svg") are read from
  // this folder; absolute paths as they are. Empty = the working directory.
  void set_assetsDir(std::string dir) { assetsDir_ = std::move(dir); }
  const std::string& assetsDir() const { return assetsDir_; }
  std::string ResolvePath(const std::string& path) const;
  // A 1x1 white texture and a 64x64 soft round dot (particles without a sprite use it).
  const std::shared_ptr<Texture>& whiteTexture();
  const std::shared_ptr<Texture>& dotTexture();

  // --- screenshots ----------------------------------------------------------------------------
  // Writes the frame drawn last (the current one if called between Render and Present) to a PNG.
  // A failure is logged once per reason (again after a shot went through).
  bool SaveScreenshot(const std::string& path);
  // Every `seconds` of unscaled time, the Present phase writes DIR/frame_NNNNNN.png (the frame
  // number). seconds <= 0 or an empty dir turns it off.
  void SetPeriodicScreenshots(std::string dir, double seconds);
  int screenshotsWritten() const { return screenshotsWritten_; }
  // Writes this frame to `path` at its Present phase (after everything has drawn).
  void RequestScreenshot(std::string path) { requested_.push_back(std::move(path)); }
  // Headless runs need not draw frames nobody sees: when on, the Render phase draws only frames
  // that a screenshot (periodic, requested, or SaveScreenshot) will capture. Off by default.
  void set_drawOnDemand(bool on) { drawOnDemand_ = on; }
  bool drawOnDemand() const { return drawOnDemand_; }
  // Frames actually drawn so far.
  uint64_t framesDrawn() const { return framesDrawn_; }

  // --- what was drawn -------------------------------------------------------------------------
  RenderBackend& backend() { return *backend_; }
  int width() const { return backend_->target().width(); }
  int height() const { return backend_->target().height(); }
  RenderView view() const { return view_; }
  // This frame's active masks (sprite renderers clip against them while drawing).
  const std::vector<SpriteMask*>& masks() const { return masks_; }
  // The renderables of the last frame in draw order.
  const std::vector<Renderable*>& drawList() const { return drawList_; }
  // Shown when no main camera exists.
  Color background{0.0f, 0.0f, 0.0f, 1.0f};

 private:
  void Collect(Transform& t);
  SpritePtr LoadSpriteAt(const std::string& path, float pixelsPerUnit, Vec2 pivot, float scale,
                         bool now = true);
  void TakePeriodicScreenshot();
  void QueueOnWorker(const Sprite& sprite);
  bool PeriodicShotDue() const;
  bool DrawnThisFrame() const;

  Engine& engine_;
  std::unique_ptr<RenderBackend> owned_;
  RenderBackend* backend_ = nullptr;
  std::unique_ptr<TextureCache> textures_;
  std::unordered_map<std::string, SpritePtr> sprites_;
  std::deque<std::weak_ptr<const Sprite>> pending_;  // requested sprites, oldest first
  double realiseBudget_ = 0.004;
#ifdef __EMSCRIPTEN__
  bool backgroundRaster_ = false;  // the browser build has no threads
#else
  bool backgroundRaster_ = true;
#endif
  std::unique_ptr<JobThread> worker_;
  // Sprites requested before the first frame was presented: their jobs go to the worker after it.
  std::vector<std::weak_ptr<const Sprite>> held_;
  bool firstFramePresented_ = false;
  std::string assetsDir_;
  std::shared_ptr<Texture> white_, dot_;
  std::vector<Renderable*> drawList_;
  std::vector<SpriteMask*> masks_;
  RenderView view_;
  uint64_t nextSerial_ = 1;
  std::string shotDir_;
  double shotEvery_ = 0.0;
  double nextShotAt_ = 0.0;
  int screenshotsWritten_ = 0;
  ReasonFilter shotFailures_;
  std::vector<std::string> requested_;
  bool drawOnDemand_ = false;
  uint64_t framesDrawn_ = 0;
  uint64_t drawnFrame_ = ~uint64_t{0};
};

}  // namespace ls
