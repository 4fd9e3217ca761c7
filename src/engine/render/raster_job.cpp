#include "engine/render/raster_job.hpp"

#include "engine/render/image_loader.hpp"
#include "engine/render/texture_cache.hpp"

namespace ls {

SpritePixels& SpritePixels::operator=(SpritePixels&& o) noexcept {
  if (this != &o) {
    if (argb != nullptr) SDL_FreeSurface(argb);
    argb = o.argb;
    o.argb = nullptr;
    opaque = o.opaque;
    hull = std::move(o.hull);
    error = std::move(o.error);
    note = std::move(o.note);
  }
  return *this;
}

SpritePixels::~SpritePixels() {
  if (argb != nullptr) SDL_FreeSurface(argb);
}

SpritePixels MakeSpritePixels(const std::string& path, float scale, RasterDiskCache* disk) {
  SpritePixels out;
  SDL_Surface* rgba = LoadImageSurface(path, IsSvgPath(path) ? scale : 1.0f, &out.error, disk, &out.note);
  if (rgba == nullptr) return out;
  // The mask shape: opaque where alpha reaches 0.2, as sprite masks cut by default.
  out.hull = OpaqueHull(rgba, 51);
  out.argb = SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rgba);
  if (out.argb == nullptr) {
    out.error = std::string("cannot convert the pixels: ") + SDL_GetError();
    return out;
  }
  out.opaque = AllOpaqueArgb(out.argb);
  return out;
}

void RasterJob::Run(std::unique_lock<std::mutex>& lock) {
  state_ = State::Running;
  std::function<SpritePixels()> make = std::move(make_);
  lock.unlock();
  SpritePixels px = make ? make() : SpritePixels{};
  lock.lock();
  pixels_ = std::move(px);
  state_ = State::Done;
  cv_.notify_all();
}

SpritePixels RasterJob::Take() {
  std::unique_lock lock(mutex_);
  if (state_ == State::Queued) Run(lock);
  cv_.wait(lock, [this] { return state_ == State::Done; });
  return std::move(pixels_);
}

bool RasterJob::RunIfQueued() {
  std::unique_lock lock(mutex_);
  if (state_ != State::Queued) return false;
  Run(lock);
  return true;
}

bool RasterJob::done() const {
  std::lock_guard lock(mutex_);
  return state_ == State::Done;
}

RasterWorker::~RasterWorker() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    queue_.clear();
  }
  cv_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void RasterWorker::Queue(std::shared_ptr<RasterJob> job) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(job));
    if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
  }
  cv_.notify_one();
}

void RasterWorker::Loop() {
  for (;;) {
    std::shared_ptr<RasterJob> job;
    {
      std::unique_lock lock(mutex_);
      cv_.wait(lock, [this] { return stop_ || !queue_.empty(); });
      if (stop_) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    job->RunIfQueued();
  }
}

}  // namespace ls
