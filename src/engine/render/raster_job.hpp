// RasterJob: the making of one requested sprite's pixels (read from the raster disk cache or
// rasterised from its SVG), run exactly once by whichever thread comes first: the RasterWorker
// picking it off its queue, or the game thread that needs the pixels now (a first draw). The other
// waits for it. Everything that needs no renderer happens in the job: the pixels in the texture
// format, whether they are all opaque and the hull of the opaque ones, so the game thread only
// makes the texture. The job's function owns everything it reads (path, scale, the disk cache by
// shared pointer), since it may run after the render system that queued it is gone.
// RasterWorker: one background thread that runs queued jobs in order. Its destructor lets the job
// in hand finish and leaves the rest to whoever reads their sprites.
#pragma once

#include <SDL2/SDL.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/math.hpp"

namespace ls {

class RasterDiskCache;

struct SpritePixels {
  SpritePixels() = default;
  SpritePixels(SpritePixels&& o) noexcept { *this = std::move(o); }
  SpritePixels& operator=(SpritePixels&& o) noexcept;
  SpritePixels(const SpritePixels&) = delete;
  SpritePixels& operator=(const SpritePixels&) = delete;
  ~SpritePixels();

  SDL_Surface* argb = nullptr;  // ARGB8888, the textures' format; null when it failed (see error)
  bool opaque = false;          // every pixel fully opaque
  std::vector<Vec2> hull;       // convex hull of the pixels with alpha >= 51, surface pixels
  std::string error;            // why there are no pixels
  std::string note;             // for the log: a cache entry rebuilt or not written
};

// The pixels of an image file at `scale` (SVGs; bitmaps at their own size), through `disk`.
SpritePixels MakeSpritePixels(const std::string& path, float scale, RasterDiskCache* disk);

class RasterJob {
 public:
  explicit RasterJob(std::function<SpritePixels()> make) : make_(std::move(make)) {}
  RasterJob(const RasterJob&) = delete;
  RasterJob& operator=(const RasterJob&) = delete;

  // Runs the job on this thread unless another already has, and waits for it then. The pixels
  // move out, so only the first Take gets them.
  SpritePixels Take();
  // Runs the job if nobody has started it; false when someone has.
  bool RunIfQueued();
  bool done() const;

 private:
  enum class State { Queued, Running, Done };
  void Run(std::unique_lock<std::mutex>& lock);

  mutable std::mutex mutex_;
  std::condition_variable cv_;
  State state_ = State::Queued;
  std::function<SpritePixels()> make_;
  SpritePixels pixels_;
};

class RasterWorker {
 public:
  RasterWorker() = default;
  ~RasterWorker();
  RasterWorker(const RasterWorker&) = delete;
  RasterWorker& operator=(const RasterWorker&) = delete;

  // Queues a job; the thread starts with the first one.
  void Queue(std::shared_ptr<RasterJob> job);

 private:
  void Loop();

  std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<std::shared_ptr<RasterJob>> queue_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace ls
