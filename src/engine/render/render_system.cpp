#include "engine/render/render_system.hpp"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/raster_job.hpp"
#include "engine/render/sprite_mask.hpp"

namespace ls {

RenderSystem::RenderSystem(Engine& engine, RenderBackend& backend)
    : engine_(engine),
      backend_(&backend),
      textures_(std::make_unique<TextureCache>(backend.renderer(), backend.aliveFlag(), engine.log())) {}

RenderSystem::RenderSystem(Engine& engine, std::unique_ptr<RenderBackend> owned)
    : engine_(engine),
      owned_(std::move(owned)),
      backend_(owned_.get()),
      textures_(std::make_unique<TextureCache>(owned_ ? owned_->renderer() : nullptr,
                                               owned_ ? owned_->aliveFlag() : nullptr, engine.log())) {
  assert(owned_ != nullptr && "RenderSystem: needs a backend (check OffscreenBackend::Create's result)");
}

RenderSystem::~RenderSystem() {
  // The worker first (it finishes the job in hand), then textures: they belong to the renderer.
  worker_.reset();
  held_.clear();
  pending_.clear();
  sprites_.clear();
  white_.reset();
  dot_.reset();
  textures_.reset();
  owned_.reset();
}

void RenderSystem::Tick(Phase phase) {
  if (phase == Phase::Render && realiseBudget_ > 0.0) RealisePending(realiseBudget_);
  if (phase == Phase::Render && (!drawOnDemand_ || !requested_.empty() || PeriodicShotDue())) RenderFrame();
  if (phase == Phase::Present) {
    auto shots = std::move(requested_);
    requested_.clear();
    for (const std::string& path : shots) SaveScreenshot(path);
    TakePeriodicScreenshot();
    backend_->Present();
    if (!firstFramePresented_) {
      firstFramePresented_ = true;
      for (const auto& weak : held_)
        if (const SpritePtr s = weak.lock(); s && !s->realised()) QueueOnWorker(*s);
      held_.clear();
    }
  }
}

bool RenderSystem::DrawnThisFrame() const { return drawnFrame_ == engine_.time().frameCount(); }

void RenderSystem::Collect(Transform& t) {
  GameObject& obj = t.gameObject();
  if (!obj.activeSelf() || obj.IsDestroyPending()) return;
  bool ownSubtree = false;
  for (const auto& c : obj.components()) {
    if (!c->enabled() || c->IsDestroyPending()) continue;
    if (auto* r = dynamic_cast<Renderable*>(c.get())) {
      drawList_.push_back(r);
      ownSubtree = ownSubtree || r->DrawsSubtree();
    } else if (auto* m = dynamic_cast<SpriteMask*>(c.get())) {
      masks_.push_back(m);
    }
  }
  if (ownSubtree) return;
  for (Transform* ch : t.children()) Collect(*ch);
}

void RenderSystem::RenderFrame() {
  drawnFrame_ = engine_.time().frameCount();
  ++framesDrawn_;
  SdlDrawTarget& target = backend_->target();
  target.set_textures(textures_.get());
  const Camera* cam = Camera::main(engine_);
  target.Clear(cam != nullptr ? cam->backgroundColor : background);
  view_.width = target.width();
  view_.height = target.height();
  const auto w = static_cast<float>(view_.width), h = static_cast<float>(view_.height);
  // Without a camera, world units are target pixels, y up, centred.
  view_.worldToTarget =
      cam != nullptr ? cam->WorldToTargetMatrix(w, h) : Affine2{1, 0, 0, -1, w * 0.5f, h * 0.5f};

  drawList_.clear();
  masks_.clear();
  for (GameObject* root : engine_.AllRootObjects()) Collect(root->transform());
  for (Renderable* r : drawList_)
    if (r->drawSerial == 0) r->drawSerial = nextSerial_++;
  std::vector<std::pair<Renderable*, float>> keyed;
  keyed.reserve(drawList_.size());
  for (Renderable* r : drawList_) keyed.emplace_back(r, r->transform().position().z);
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    if (a.first->sortingLayer != b.first->sortingLayer) return a.first->sortingLayer < b.first->sortingLayer;
    if (a.first->sortingOrder != b.first->sortingOrder) return a.first->sortingOrder < b.first->sortingOrder;
    if (a.second != b.second) return a.second > b.second;
    return a.first->drawSerial < b.first->drawSerial;
  });
  for (size_t i = 0; i < keyed.size(); ++i) drawList_[i] = keyed[i].first;

  for (Renderable* r : drawList_) {
    RenderContext ctx{target, r->ToScreen(view_), 1.0f};
    r->Draw(ctx);
    // A renderable that clipped must not clip the next one.
    target.SetClipRect(nullptr);
  }
}

float RenderSystem::RasterScaleFor(float pixelsPerUnit) const {
  const Camera* cam = Camera::main(engine_);
  // Before there is a camera the sprite keeps its own pixel size: guessing small would leave it
  // blurred for good once the camera arrives.
  if (cam == nullptr) return 1.0f;
  const float screenPpu = cam->PixelsPerUnit() * (static_cast<float>(height()) / cam->pixelHeight());
  const float want = Mathf::Clamp(screenPpu / std::max(pixelsPerUnit, 1e-3f), 0.125f, 8.0f);
  // The exact density, to a thousandth: an unscaled sprite then maps texel to pixel, which the
  // software renderer copies fastest and sharpest.
  return std::round(want * 1000.0f) / 1000.0f;
}

std::string RenderSystem::ResolvePath(const std::string& path) const {
  if (assetsDir_.empty() || path.empty() || path.front() == '/') return path;
  return (std::filesystem::path(assetsDir_) / path).string();
}

SpritePtr RenderSystem::LoadSprite(const std::string& given, float pixelsPerUnit, Vec2 pivot) {
  return LoadSpriteAt(ResolvePath(given), pixelsPerUnit, pivot, RasterScaleFor(pixelsPerUnit));
}

SpritePtr RenderSystem::RequestSprite(const std::string& given, float pixelsPerUnit, Vec2 pivot) {
  return LoadSpriteAt(ResolvePath(given), pixelsPerUnit, pivot, RasterScaleFor(pixelsPerUnit), false);
}

SpritePtr RenderSystem::LoadSpriteAt(const std::string& path, float pixelsPerUnit, Vec2 pivot, float scale,
                                     bool now) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "|%g|%g,%g", static_cast<double>(pixelsPerUnit),
                static_cast<double>(pivot.x), static_cast<double>(pivot.y));
  const std::string key = TextureKey(path, scale) + buf;
  if (auto it = sprites_.find(key); it != sprites_.end()) {
    if (now) it->second->Realise();
    return it->second;
  }
  SpritePtr s = now ? LoadSpriteFile(*textures_, path, pixelsPerUnit, pivot, scale)
                    : RequestSpriteFile(*textures_, path, pixelsPerUnit, pivot, scale);
  // Failures are not cached, so a file fixed on disk loads on the next try.
  if (s) sprites_[key] = s;
  if (s && !s->realised()) {
    pending_.push_back(s);
    // Not before the first frame is out: it must not share the machine with pictures it does not
    // show (a first draw makes its own on the game thread; so does RealisePending meanwhile).
    if (backgroundRaster_) {
      if (firstFramePresented_) {
        QueueOnWorker(*s);
      } else {
        held_.push_back(s);
      }
    }
  }
  return s;
}

void RenderSystem::QueueOnWorker(const Sprite& sprite) {
  if (worker_ == nullptr) worker_ = std::make_unique<JobThread>("ls-raster");
  sprite.pending->queued = true;
  worker_->Queue(sprite.pending->job);
}

int RenderSystem::RealisePending(double budgetSeconds) {
  using Steady = std::chrono::steady_clock;
  const auto until = Steady::now() + std::chrono::duration_cast<Steady::duration>(
                                         std::chrono::duration<double>(std::max(0.0, budgetSeconds)));
  int made = 0;
  while (!pending_.empty()) {
    const SpritePtr s = pending_.front().lock();
    if (!s || s->realised()) {  // gone, or read (and so realised) since it was requested
      pending_.pop_front();
      continue;
    }
    // The worker makes the pixels in request order (from the first frame's Present on): wait for
    // the oldest in a later frame rather than make them here.
    if (backgroundRaster_ && !s->pending->ready()) break;
    pending_.pop_front();
    s->Realise();
    ++made;
    if (Steady::now() >= until) break;
  }
  return made;
}

SpritePtr RenderSystem::SpriteForDensity(const SpritePtr& sprite, float drawnPixelsPerUnit) {
  if (!sprite || !(sprite->sourcePixelsPerUnit > 0.0f) || !(drawnPixelsPerUnit > 0.0f)) return sprite;
  const float have = sprite->pixelsPerUnit;
  if (drawnPixelsPerUnit <= have * kRasterStep) return sprite;
  // Whole steps up from the sprite's own scale, so a zoom in progress asks for a few sizes only.
  const float steps = std::ceil(std::log2(drawnPixelsPerUnit / have) * 4.0f - 1e-4f);
  float scale = sprite->rasterScale * std::exp2(steps / 4.0f);
  const Vec2 px = sprite->PixelSize();
  const float side = std::max(px.x, px.y) / sprite->rasterScale;  // the image's own pixels
  scale = std::min({scale, 8.0f, static_cast<float>(kMaxRasterSide) / std::max(side, 1.0f)});
  scale = std::round(scale * 1000.0f) / 1000.0f;
  if (scale <= sprite->rasterScale * 1.001f) return sprite;
  SpritePtr closer = LoadSpriteAt(sprite->name, sprite->sourcePixelsPerUnit, sprite->pivot, scale);
  return closer ? closer : sprite;
}

const std::shared_ptr<Texture>& RenderSystem::whiteTexture() {
  if (!white_) {
    const uint8_t px[4] = {255, 255, 255, 255};
    white_ = textures_->CreateRGBA(1, 1, px);
  }
  return white_;
}

const std::shared_ptr<Texture>& RenderSystem::dotTexture() {
  if (!dot_) {
    constexpr int N = 64;
    std::vector<uint8_t> px(N * N * 4, 255);
    for (int y = 0; y < N; ++y)
      for (int x = 0; x < N; ++x) {
        const float dx = (static_cast<float>(x) + 0.5f) / (N * 0.5f) - 1.0f;
        const float dy = (static_cast<float>(y) + 0.5f) / (N * 0.5f) - 1.0f;
        const float d = std::sqrt(dx * dx + dy * dy);
        // Solid core, soft rim: reads as a droplet or spark at any size.
        const float a = Mathf::Clamp01((1.0f - d) / 0.35f);
        px[static_cast<size_t>((y * N + x) * 4 + 3)] = static_cast<uint8_t>(a * 255.0f);
      }
    dot_ = textures_->CreateRGBA(N, N, px.data());
  }
  return dot_;
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
  if (drawOnDemand_ && !DrawnThisFrame()) RenderFrame();
  std::error_code ec;
  const std::filesystem::path dir = std::filesystem::path(path).parent_path();
  if (!dir.empty()) std::filesystem::create_directories(dir, ec);
  std::string why;
  errno = 0;
  if (!backend_->SavePng(path, &why)) {
    const int err = errno;
    const std::string reason = err != 0 ? std::strerror(err) : why;
    // One line per reason: a full disk fails every later shot the same way.
    if (shotFailures_.Pass(reason))
      engine_.log().Error("Render: screenshot failed: " + why +
                          (err != 0 ? " (" + reason + ")" : std::string()) +
                          "; later shots failing the same way are not logged");
    return false;
  }
  shotFailures_.Clear();
  ++screenshotsWritten_;
  engine_.log().Info("Render: screenshot " + path);
  return true;
}

void RenderSystem::SetPeriodicScreenshots(std::string dir, double seconds) {
  shotDir_ = std::move(dir);
  shotEvery_ = seconds;
  nextShotAt_ = engine_.time().unscaledTimeAsDouble();
}

bool RenderSystem::PeriodicShotDue() const {
  if (shotDir_.empty() || !(shotEvery_ > 0.0)) return false;
  return engine_.time().unscaledTimeAsDouble() + 1e-9 >= nextShotAt_;
}

void RenderSystem::TakePeriodicScreenshot() {
  if (!PeriodicShotDue()) return;
  const double now = engine_.time().unscaledTimeAsDouble();
  char name[48];
  std::snprintf(name, sizeof name, "frame_%06llu.png",
                static_cast<unsigned long long>(engine_.time().frameCount()));
  SaveScreenshot((std::filesystem::path(shotDir_) / name).string());
  nextShotAt_ += shotEvery_;
  // After a stall, the next shot is one interval from now rather than a burst of catch-up shots.
  if (nextShotAt_ <= now) nextShotAt_ = now + shotEvery_;
}

}  // namespace ls
