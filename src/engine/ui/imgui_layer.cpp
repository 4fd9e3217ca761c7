/*
 * Runs Dear ImGui as an overlay in two steps that share one context. BuildFrame feeds the pointer
 * in, runs the registered callbacks and records the window boxes; Render later scales the
 * resulting draw data to the target's pixels. In between, Covers tests presses against the
 * recorded boxes. All three depend on built_ and builtSize_, which describe the last frame built.
 */
#include "engine/ui/imgui_layer.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/input/pointer.hpp"
#include "engine/render/font_cache.hpp"
#include "engine/ui/texture_factory.hpp"
#include "engine/ui/ui_system.hpp"

namespace ls {

namespace {

// Makes a context current for a scope and restores the previous one.
class ContextScope {
 public:
  explicit ContextScope(ImGuiContext* c) : previous_(ImGui::GetCurrentContext()) {
    ImGui::SetCurrentContext(c);
  }
  ~ContextScope() { ImGui::SetCurrentContext(previous_); }
  ContextScope(const ContextScope&) = delete;
  ContextScope& operator=(const ContextScope&) = delete;

 private:
  ImGuiContext* previous_;
};

Color Unpack(ImU32 c) {
  return {static_cast<float>((c >> IM_COL32_R_SHIFT) & 0xFF) / 255.0f,
          static_cast<float>((c >> IM_COL32_G_SHIFT) & 0xFF) / 255.0f,
          static_cast<float>((c >> IM_COL32_B_SHIFT) & 0xFF) / 255.0f,
          static_cast<float>((c >> IM_COL32_A_SHIFT) & 0xFF) / 255.0f};
}

}  // namespace

// Searches only for the tag that would flip the current state, so a second opening tag inside bold
// text stays as literal text, and an unclosed one keeps the rest bold. Empty runs are dropped:
// "a<b>b</b>" gives a plain "a" and a bold "b".
std::vector<RichRun> SplitRichText(std::string_view markup) {
  std::vector<RichRun> runs;
  bool bold = false;
  size_t i = 0;
  while (i < markup.size()) {
    const std::string_view tag = bold ? "</b>" : "<b>";
    const size_t at = markup.find(tag, i);
    const size_t end = at == std::string_view::npos ? markup.size() : at;
    if (end > i) runs.push_back({bold, std::string(markup.substr(i, end - i))});
    if (at == std::string_view::npos) break;
    bold = !bold;
    i = at + tag.size();
  }
  return runs;
}

void ImGuiLayer::RichText(std::string_view markup) const {
  bool first = true;
  for (const RichRun& r : SplitRichText(markup)) {
    if (!first) ImGui::SameLine(0.0f, 0.0f);
    first = false;
    ImFont* f = r.bold ? bold_ : regular_;
    if (f != nullptr) ImGui::PushFont(f);
    ImGui::TextUnformatted(r.text.c_str(), r.text.c_str() + r.text.size());
    if (f != nullptr) ImGui::PopFont();
  }
  // Markup that yields no run still takes up one line, so the layout below it does not move up.
  if (first) ImGui::NewLine();
}

ImGuiLayer::ImGuiLayer(Engine& engine) : engine_(engine) {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  context_ = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini next to the binary
  io.LogFilename = nullptr;
  io.BackendRendererName = "liftshine_drawtarget";
  ImGui::StyleColorsDark();
  ImGui::SetCurrentContext(previous);
  GameObject& host = engine_.CreateObject("ImGuiOverlay");
  host.AddComponent<ImGuiOverlay>();
  engine_.DontDestroyOnLoad(host);
}

ImGuiLayer::~ImGuiLayer() { ImGui::DestroyContext(context_); }

int ImGuiLayer::AddDrawCallback(Handle<Object> owner, std::function<void()> fn) {
  // The function is held by shared pointer so that the copy BuildFrame runs from keeps it alive
  // even if the callback removes itself midway.
  callbacks_.push_back({nextId_, owner, std::make_shared<const std::function<void()>>(std::move(fn))});
  return nextId_++;
}

void ImGuiLayer::RemoveDrawCallback(int id) {
  std::erase_if(callbacks_, [id](const Callback& c) { return c.id == id; });
}

// The press blocker is added only if the engine already has a Pointer at this moment, so the
// Pointer must be installed first.
ImGuiLayer& ImGuiLayer::Install(Engine& engine) {
  ImGuiLayer& layer = engine.AddSystem(std::make_unique<ImGuiLayer>(engine), {Phase::Events});
  // The blocker asks the engine for the layer each time, so it never holds a dangling layer.
  if (auto* pointer = engine.GetSystem<Pointer>())
    pointer->AddPressBlocker([&engine](Vec2 at) {
      const ImGuiLayer* l = engine.GetSystem<ImGuiLayer>();
      return l != nullptr && l->Covers(at);
    });
  return layer;
}

// Answers from the boxes of the last built frame, in logical pixels. With a height of 1920, a
// pointer at y 1900 is tested at 20 from the top. Right and bottom edges are exclusive.
bool ImGuiLayer::Covers(Vec2 p) const {
  if (!built_) return false;
  const float y = builtSize_.y - p.y;  // the pointer counts from the bottom, the windows from the top
  for (const Rect& r : windows_)
    if (p.x >= r.x0 && p.x < r.x1 && y >= r.y0 && y < r.y1) return true;
  return false;
}

Vec2 ImGuiLayer::LogicalSize() const {
  if (const UiSystem* ui = engine_.GetSystem<UiSystem>()) return ui->screenSize();
  return {1080.0f, 1920.0f};
}

void ImGuiLayer::EnsureFontAtlas(float logicalWidth) {
  // Must run only once: ScaleAllSizes multiplies the style in place, so a second pass would
  // compound the scale.
  if (fontTried_) return;
  fontTried_ = true;
  ImGuiIO& io = ImGui::GetIO();
  // A scale set beforehand is kept. Otherwise it is width / 540 rounded down to a quarter, at
  // least 1: 1080 gives 2, 720 gives 1.25.
  if (scale <= 0.0f) scale = std::max(1.0f, std::floor(logicalWidth / 540.0f * 4.0f) / 4.0f);
  ImGui::GetStyle().ScaleAllSizes(scale);
  // The atlas is rasterised at the final size, so text stays sharp (DejaVu Sans when installed).
  auto addFont = [&](const char* stem) -> ImFont* {
    const std::string path = FontCache::ResolvePath(stem);
    // Probes the file first because ImGui asserts on a font it cannot open; a null result selects
    // the fallback instead.
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return nullptr;
    std::fclose(f);
    return io.Fonts->AddFontFromFileTTF(path.c_str(), 15.0f * scale);
  };
  regular_ = addFont("DejaVuSans");
  if (regular_ == nullptr) {
    ImFontConfig cfg;
    cfg.SizePixels = 13.0f * scale;
    regular_ = io.Fonts->AddFontDefault(&cfg);
  }
  bold_ = addFont("DejaVuSans-Bold");
  if (bold_ == nullptr) bold_ = regular_;
  io.Fonts->Build();
  // The texture itself is made at the first draw, by whatever renderer draws then; the draw data
  // names the atlas by this id.
  io.Fonts->SetTexID(static_cast<ImTextureID>(&fontTexture_));
}

void ImGuiLayer::FeedInput(Vec2 logical) {
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(logical.x, logical.y);
  const float dt = engine_.time().unscaledDeltaTime();
  // ImGui needs a positive time step, so a frame with zero delta is passed as 1/60 s.
  io.DeltaTime = dt > 0.0f ? dt : 1.0f / 60.0f;
  const Pointer* p = engine_.GetSystem<Pointer>();
  if (p == nullptr) return;
  // The pointer is in logical pixels from the bottom-left; ImGui counts from the top.
  const Vec2 m = p->mousePosition();
  const ImVec2 at(m.x, logical.y - m.y);
  // Compared before MousePos is overwritten, since afterwards the old position is gone.
  const bool moved = at.x != io.MousePos.x || at.y != io.MousePos.y;
  io.MousePos = at;
  if (releaseNext_) {
    io.MouseDown[0] = false;
    releaseNext_ = false;
  } else if (pressNext_) {
    io.MouseDown[0] = true;
    pressNext_ = false;
    // Releases on the next frame if the finger was already up when the press was deferred, or has
    // lifted since. A quick tap at a new place thus spans three frames: move, press, release.
    releaseNext_ = tapNext_ || !p->GetRawMouseButton();
  } else if (p->GetRawMouseButtonDown() && moved) {
    // A finger lands where the mouse was not: ImGui finds what is under the pointer one frame
    // before it sees the button go down, so the press waits a frame (a tap then releases on the next).
    io.MouseDown[0] = false;
    pressNext_ = true;
    tapNext_ = !p->GetRawMouseButton();
  } else {
    io.MouseDown[0] = p->GetRawMouseButton() || p->GetRawMouseButtonDown();
    // A press and release within one frame is shown as down now and up on the next, so ImGui sees
    // both edges.
    releaseNext_ = p->GetRawMouseButtonDown() && !p->GetRawMouseButton();
  }
}

void ImGuiLayer::BuildFrame() {
  std::erase_if(callbacks_, [](const Callback& c) { return !c.owner.IsAlive(); });
  // Returns before NewFrame, so NewFrame and Render stay paired. Clearing the state here stops
  // Covers from blocking presses and Render from drawing the old frame.
  if (!visible || callbacks_.empty()) {
    wantsPointer_ = false;
    built_ = false;
    windows_.clear();
    return;
  }
  ContextScope scope(context_);
  const Vec2 logical = LogicalSize();
  // The atlas has to be built before NewFrame, which needs a usable font.
  EnsureFontAtlas(logical.x);
  FeedInput(logical);
  ImGui::NewFrame();
  // A callback may add or remove callbacks: run over a copy.
  running_.assign(callbacks_.begin(), callbacks_.end());
  // The owner is checked again because an earlier callback may have destroyed it. A callback added
  // during this loop first runs next frame, while one removed during it still runs this time.
  for (const Callback& c : running_)
    if (c.owner.IsAlive() && *c.fn) (*c.fn)();
  running_.clear();
  ImGui::Render();
  wantsPointer_ = ImGui::GetIO().WantCaptureMouse;
  windows_.clear();
  for (const ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
    if (w->Active && !w->Hidden && (w->Flags & ImGuiWindowFlags_ChildWindow) == 0)
      windows_.push_back({w->Pos.x, w->Pos.y, w->Pos.x + w->Size.x, w->Pos.y + w->Size.y});
  built_ = true;
  // Kept with the frame so that Covers and Render use the size it was laid out for, even if the
  // screen size changes afterwards.
  builtSize_ = logical;
}

void ImGuiLayer::Render(DrawTarget& target) {
  if (!built_ || builtSize_.x <= 0.0f || builtSize_.y <= 0.0f) return;
  ContextScope scope(context_);
  if (!fontTexture_ && !fontTextureTried_) {
    // Creation is tried once; after a failure the warning is not repeated every frame.
    fontTextureTried_ = true;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    UiSystem* ui = engine_.GetSystem<UiSystem>();
    TextureFactory* f = ui != nullptr ? ui->textureFactory() : nullptr;
    if (f != nullptr) fontTexture_ = f->CreateRGBA(w, h, pixels);
    if (!fontTexture_)
      engine_.log().Warning("ImGui: no texture for the font atlas; the overlay draws without text");
  }
  // Logical to target pixels: a 540-pixel-wide target showing a 1080-wide layout gives 0.5.
  const float sx = static_cast<float>(target.width()) / builtSize_.x;
  const float sy = static_cast<float>(target.height()) / builtSize_.y;
  const ImDrawData* data = ImGui::GetDrawData();
  if (data == nullptr) return;
  std::vector<Vertex> verts;
  std::vector<int> idx;
  for (int n = 0; n < data->CmdListsCount; ++n) {
    const ImDrawList* list = data->CmdLists[n];
    verts.resize(static_cast<size_t>(list->VtxBuffer.Size));
    for (int i = 0; i < list->VtxBuffer.Size; ++i) {
      const ImDrawVert& v = list->VtxBuffer[i];
      verts[static_cast<size_t>(i)] = {{v.pos.x * sx, v.pos.y * sy}, Unpack(v.col), {v.uv.x, v.uv.y}};
    }
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      if (cmd.UserCallback != nullptr || cmd.ElemCount == 0) continue;
      // The near edges round down and the far edges up, so no partly covered pixel is cut. At
      // scale 1, a span from 10.4 to 20.2 becomes start 10, width 11.
      const int x0 = static_cast<int>(std::floor(cmd.ClipRect.x * sx));
      const int y0 = static_cast<int>(std::floor(cmd.ClipRect.y * sy));
      const int clip[4] = {x0, y0, static_cast<int>(std::ceil(cmd.ClipRect.z * sx)) - x0,
                           static_cast<int>(std::ceil(cmd.ClipRect.w * sy)) - y0};
      if (clip[2] <= 0 || clip[3] <= 0) continue;
      target.SetClipRect(clip);
      // Indices are relative to the command's VtxOffset; adding it lets every command draw from
      // the list's full vertex array.
      idx.resize(cmd.ElemCount);
      for (unsigned i = 0; i < cmd.ElemCount; ++i)
        idx[i] = static_cast<int>(cmd.VtxOffset) + list->IdxBuffer[static_cast<int>(cmd.IdxOffset + i)];
      // The atlas id is the address of the fontTexture_ member, so it could be set before the
      // texture existed and is resolved here. Any other id is cast to a Texture pointer, so
      // callbacks must pass exactly that and keep it alive until this draw.
      const Texture* tex = cmd.GetTexID() == static_cast<ImTextureID>(&fontTexture_)
                               ? fontTexture_.get()
                               : static_cast<const Texture*>(cmd.GetTexID());
      target.DrawGeometry(tex, verts.data(), static_cast<int>(verts.size()), idx.data(),
                          static_cast<int>(idx.size()));
    }
  }
  // Drops the last command's clip so it does not carry over to whatever is drawn next on this
  // target.
  target.SetClipRect(nullptr);
}

void ImGuiOverlay::Draw(RenderContext& ctx) {
  if (ImGuiLayer* layer = engine().GetSystem<ImGuiLayer>()) layer->Render(ctx.target);
}

}  // namespace ls
