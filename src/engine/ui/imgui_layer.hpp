// ImGuiLayer: the immediate-mode debug overlay (Dear ImGui). Game code submits windows through
// draw callbacks, each tied to an owner so it stops when the owner is destroyed:
//   imgui.AddDrawCallback(Handle<Object>(this), [this] { ImGui::Begin("Ads"); ...; ImGui::End(); });
// The layer builds its frame every frame in the Events phase (after the Pointer, in logical
// screen pixels), so its buttons answer taps whether or not the frame is drawn; drawing
// (ImGuiOverlay) only puts the last built frame on the target, scaled to its size, through the
// engine's own DrawTarget, so the overlay shows the same in the window and in headless
// screenshots. Its pointer comes from the engine's Pointer (also when the built-in player
// drives it). A press that starts on one of its windows is the overlay's (a press blocker), so
// the UI and the game never see it. Each layer owns its own ImGui context, so two engines may
// each have one.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine_system.hpp"
#include "engine/core/handle.hpp"
#include "engine/render/renderable.hpp"

struct ImGuiContext;
struct ImFont;

namespace ls {

class Engine;

// A label with <b>…</b> spans, split into runs (the ad debug overlay's texts carry that markup).
struct RichRun {
  bool bold = false;
  std::string text;
  bool operator==(const RichRun&) const = default;
};
std::vector<RichRun> SplitRichText(std::string_view markup);

class ImGuiLayer : public EngineSystem {
 public:
  explicit ImGuiLayer(Engine& engine);
  // Adds the layer in the Events phase (add it after the Pointer and before the UiSystem, so the
  // UI knows this frame's WantsPointer) and the Pointer's press blocker for its windows.
  static ImGuiLayer& Install(Engine& engine);
  ~ImGuiLayer() override;
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  // Returns an id for RemoveDrawCallback. Callbacks run in the order they were added.
  int AddDrawCallback(Handle<Object> owner, std::function<void()> fn);
  void RemoveDrawCallback(int id);
  int callbackCount() const { return static_cast<int>(callbacks_.size()); }

  bool visible = true;
  // Size of the overlay's text and widgets; 0 = from the first target (its width / 540, at least
  // 1), so the overlay reads on a phone-sized screen. Fixed once the font atlas is built.
  float scale = 0.0f;
  // The overlay is under the pointer (the game may ignore the press).
  bool WantsPointer() const { return wantsPointer_; }
  // Whether a pointer point (logical pixels, bottom-left origin) lies on a window of the last
  // built frame.
  bool Covers(Vec2 pointerPoint) const;

  // Inside a draw callback: one line of text whose <b>…</b> spans show in the bold font.
  void RichText(std::string_view markup) const;
  // The fonts of the atlas (valid inside draw callbacks; the bold one may equal the regular one).
  ImFont* regularFont() const { return regular_; }
  ImFont* boldFont() const { return bold_; }

  // Builds this frame's windows from the pointer and the callbacks (the Events phase does it).
  void BuildFrame();
  // Draws the last built frame into the target (pixels, origin top-left), scaled from the logical
  // screen to the target's size.
  void Render(DrawTarget& target);
  void Tick(Phase phase) override {
    if (phase == Phase::Events) BuildFrame();
  }
  ImGuiContext* context() const { return context_; }

 private:
  struct Rect {
    float x0, y0, x1, y1;  // logical pixels, top-left origin
  };
  void FeedInput(Vec2 logical);
  void EnsureFontAtlas(float logicalWidth);
  Vec2 LogicalSize() const;
  struct Callback {
    int id;
    Handle<Object> owner;
    // Shared, so the frame's snapshot of the list copies pointers, not the closures.
    std::shared_ptr<const std::function<void()>> fn;
  };
  Engine& engine_;
  ImGuiContext* context_ = nullptr;
  std::vector<Callback> callbacks_;
  std::vector<Callback> running_;  // BuildFrame's snapshot (a callback may add or remove callbacks)
  int nextId_ = 1;
  std::shared_ptr<Texture> fontTexture_;
  ImFont* regular_ = nullptr;
  ImFont* bold_ = nullptr;
  bool fontTried_ = false;
  bool fontTextureTried_ = false;
  bool wantsPointer_ = false;
  bool releaseNext_ = false;  // a tap inside one frame: press now, release on the next
  bool pressNext_ = false;    // a press where the mouse was not: hover first, press on the next
  bool tapNext_ = false;      // ... and it was a tap (released in its own frame)
  bool built_ = false;        // the draw data holds a frame to draw
  Vec2 builtSize_{};          // the logical screen that frame was built for
  std::vector<Rect> windows_;
};

// The renderable that puts the layer on screen, above everything else. ImGuiLayer creates one on
// an object that survives scene loads.
class ImGuiOverlay : public ComponentT<ImGuiOverlay, Renderable> {
 public:
  ImGuiOverlay() { sortingLayer = 1 << 30; }
  void Draw(RenderContext& ctx) override;
};

}  // namespace ls
