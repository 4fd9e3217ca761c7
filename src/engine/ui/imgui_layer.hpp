// ImGuiLayer: the immediate-mode debug overlay (Dear ImGui). Game code submits windows through
// draw callbacks, each tied to an owner so it stops when the owner is destroyed:
//   imgui.AddDrawCallback(Handle<Object>(this), [this] { ImGui::Begin("Ads"); ...; ImGui::End(); });
// The layer draws through the engine's own DrawTarget (see ImGuiOverlay below), so the overlay
// shows the same in the window and in headless screenshots. Its pointer comes from the engine's
// Pointer (also when the built-in player drives it), mapped to the overlay's pixels.
// Each layer owns its own ImGui context, so two engines may each have one.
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

  // Inside a draw callback: one line of text whose <b>…</b> spans show in the bold font.
  void RichText(std::string_view markup) const;
  // The fonts of the atlas (valid inside draw callbacks; the bold one may equal the regular one).
  ImFont* regularFont() const { return regular_; }
  ImFont* boldFont() const { return bold_; }

  // Builds this frame's windows and draws them into the target (pixels, origin top-left).
  void Render(DrawTarget& target);
  void Tick(Phase) override {}
  ImGuiContext* context() const { return context_; }

 private:
  void FeedInput(float targetW, float targetH);
  void EnsureFontTexture(float targetWidth);
  struct Callback {
    int id;
    Handle<Object> owner;
    std::function<void()> fn;
  };
  Engine& engine_;
  ImGuiContext* context_ = nullptr;
  std::vector<Callback> callbacks_;
  int nextId_ = 1;
  std::shared_ptr<Texture> fontTexture_;
  ImFont* regular_ = nullptr;
  ImFont* bold_ = nullptr;
  bool fontTried_ = false;
  bool wantsPointer_ = false;
  bool releaseNext_ = false;  // a tap inside one frame: press now, release on the next
};

// The renderable that puts the layer on screen, above everything else. ImGuiLayer creates one on
// an object that survives scene loads.
class ImGuiOverlay : public ComponentT<ImGuiOverlay, Renderable> {
 public:
  ImGuiOverlay() { sortingLayer = 1 << 30; }
  void Draw(RenderContext& ctx) override;
};

}  // namespace ls
