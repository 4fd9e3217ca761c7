// RenderBackend: one SDL_Renderer and the logical screen it draws. Two implementations:
//  - OffscreenBackend (here): SDL_CreateSoftwareRenderer on an SDL_Surface of the logical size;
//    no window, no video subsystem, the headless renderer.
//  - SdlWindow (engine/platform/sdl_window.hpp): a resizable window with the GPU renderer when
//    there is one (software otherwise), the logical screen letterboxed into it.
// The RenderSystem draws into backend.target() and calls Present() once a frame. Textures are made
// through the backend's renderer (TextureCache), so a backend must outlive the RenderSystem that
// uses it, or be owned by it.
#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "engine/render/sdl_target.hpp"

namespace ls {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual const char* name() const = 0;
  virtual SDL_Renderer* renderer() const = 0;
  virtual SdlDrawTarget& target() = 0;
  // Shows the frame (a window swaps buffers; the offscreen backend keeps it in its surface).
  virtual void Present() = 0;

  // The frame drawn so far (read before Present), as a new RGBA32 surface the caller frees, or
  // null with the SDL error logged by the caller. A window reads its letterboxed area at window
  // resolution; the offscreen backend reads the logical screen exactly.
  SDL_Surface* ReadFrame() const;
  // Writes ReadFrame() to a PNG; false with the reason in *why.
  bool SavePng(const std::string& path, std::string* why) const;

  // True while the renderer lives; textures made for it hold this flag.
  std::shared_ptr<const bool> aliveFlag() const { return alive_; }

 protected:
  // Derived destructors call this before destroying their renderer.
  void MarkDead() { *alive_ = false; }

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class OffscreenBackend final : public RenderBackend {
 public:
  // Null with the reason in *why when SDL cannot make the surface or renderer.
  static std::unique_ptr<OffscreenBackend> Create(int width, int height, std::string* why);
  ~OffscreenBackend() override;
  OffscreenBackend(const OffscreenBackend&) = delete;
  OffscreenBackend& operator=(const OffscreenBackend&) = delete;

  const char* name() const override { return "offscreen software"; }
  SDL_Renderer* renderer() const override { return renderer_; }
  SdlDrawTarget& target() override { return target_; }
  void Present() override;
  // The frame's pixels (ARGB8888); valid until the backend is destroyed.
  SDL_Surface* surface() const { return surface_; }
  // One pixel of the frame as straight RGBA (tests read back what was drawn).
  SDL_Color PixelAt(int x, int y) const;

 private:
  OffscreenBackend(SDL_Surface* s, SDL_Renderer* r);
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SdlDrawTarget target_;
};

}  // namespace ls
