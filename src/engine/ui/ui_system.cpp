#include "engine/ui/ui_system.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/input/pointer.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/font_cache.hpp"
#include "engine/render/render_system.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/imgui_layer.hpp"
#include "engine/ui/texture_factory.hpp"

namespace ls {

UiSystem::UiSystem(Engine& engine) : engine_(engine), fonts_(std::make_unique<FontCache>(engine.log())) {
  // After late update, destroys and scene loads, before anything draws: what the frame shows and
  // what the next frame's readers see is this layout, drawn or not.
  layoutHook_ = engine_.AddPhaseHook(
      Phase::Render, [this] { LayoutAll(); }, true);
}

UiSystem::~UiSystem() { engine_.RemovePhaseHook(layoutHook_); }

Vec2 UiSystem::screenSize() const {
  if (const Screen* s = engine_.GetSystem<Screen>(); s != nullptr && s->width > 0 && s->height > 0)
    return {static_cast<float>(s->width), static_cast<float>(s->height)};
  return screenSize_;
}

namespace {

class CacheTextureFactory final : public TextureFactory {
 public:
  explicit CacheTextureFactory(Engine& e) : engine_(e) {}
  std::shared_ptr<Texture> CreateRGBA(int w, int h, const uint8_t* px) override {
    RenderSystem* rs = engine_.GetSystem<RenderSystem>();
    return rs != nullptr ? rs->textures().CreateRGBA(w, h, px) : nullptr;
  }

 private:
  Engine& engine_;
};

}  // namespace

TextureFactory* UiSystem::textureFactory() {
  if (textures_) return textures_.get();
  if (engine_.GetSystem<RenderSystem>() == nullptr) return nullptr;
  if (!cacheFactory_) cacheFactory_ = std::make_unique<CacheTextureFactory>(engine_);
  return cacheFactory_.get();
}

UiView UiSystem::view() const {
  if (viewSource_) return viewSource_();
  if (Camera* cam = Camera::main(engine_)) return {cam->WorldToScreenMatrix(), cam->transform().position().z};
  const Vec2 s = screenSize();
  // The render system without a camera draws world units as target pixels, centred; on the
  // logical screen that is a scale of screen over target.
  if (const RenderSystem* rs = engine_.GetSystem<RenderSystem>();
      rs != nullptr && rs->width() > 0 && rs->height() > 0)
    return {Affine2{s.x / static_cast<float>(rs->width()), 0, 0, s.y / static_cast<float>(rs->height()),
                    s.x * 0.5f, s.y * 0.5f},
            -10.0f};
  // World units are screen pixels with the origin at the screen's centre.
  return {Affine2{1, 0, 0, 1, s.x * 0.5f, s.y * 0.5f}, -10.0f};
}

void UiSystem::AddCanvas(Canvas& c) {
  Handle<Canvas> h(c);
  if (std::find(canvases_.begin(), canvases_.end(), h) == canvases_.end()) canvases_.push_back(h);
}

void UiSystem::RemoveCanvas(Canvas& c) {
  Handle<Canvas> h(c);
  std::erase(canvases_, h);
}

const std::vector<Canvas*>& UiSystem::CanvasesTopFirst() const {
  std::vector<Canvas*>& out = topFirst_;
  out.clear();
  for (const auto& h : canvases_)
    if (Canvas* c = h.Get(); c != nullptr && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  // Drawn later = on top: a higher layer or order wins; equal ones keep registration order reversed.
  // An insertion sort, stable like std::stable_sort but without its buffer: a scene has a handful
  // of canvases.
  const auto below = [](const Canvas* a, const Canvas* b) {
    if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
    return a->sortingOrder < b->sortingOrder;
  };
  for (size_t i = 1; i < out.size(); ++i) {
    Canvas* c = out[i];
    size_t j = i;
    for (; j > 0 && below(c, out[j - 1]); --j) out[j] = out[j - 1];
    out[j] = c;
  }
  std::reverse(out.begin(), out.end());
  return out;
}

void UiSystem::LayoutAll() {
  std::erase_if(canvases_, [](const Handle<Canvas>& h) { return !h; });
  const UiView v = view();
  const Vec2 screen = screenSize();
  for (const auto& h : canvases_)
    if (Canvas* c = h.Get(); c != nullptr && c->isActiveAndEnabled()) c->UpdateLayout(v, screen);
}

UiSystem::Hit UiSystem::HitTest(Vec2 screenPoint) const {
  const Affine2 worldToScreen = view().worldToScreen;
  const Vec2 worldPoint = worldToScreen.Inverse().Apply(screenPoint);
  std::vector<CanvasItem>& items = hitItems_;
  for (Canvas* c : CanvasesTopFirst()) {
    items.clear();
    c->CollectItems(items);
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      if (it->graphic == nullptr || !it->graphic->raycastTarget || !it->blocksRaycasts) continue;
      const Affine2 toScreen = worldToScreen * it->world;
      if (toScreen.a * toScreen.d - toScreen.b * toScreen.c == 0.0f) continue;
      if (!it->ClipContains(worldPoint)) continue;
      if (!it->graphic->Raycast(toScreen.Inverse().Apply(screenPoint))) continue;
      Hit hit;
      hit.graphic = it->graphic;
      hit.button = it->graphic->gameObject().GetComponentInParent<Button>();
      while (hit.button != nullptr && !hit.button->enabled()) {
        const Transform* up = hit.button->transform().parent();
        hit.button = up != nullptr ? up->gameObject().GetComponentInParent<Button>() : nullptr;
      }
      if (hit.button != nullptr) {
        // The group switches between the button and its graphic count as well as those above.
        hit.interactable = hit.button->interactable;
        for (const Transform* t = &hit.button->transform(); t != nullptr && hit.interactable;
             t = t->parent()) {
          bool stop = false;
          for (const auto* g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            hit.interactable = hit.interactable && g->interactable;
            stop = stop || g->ignoreParentGroups;
          }
          if (stop) break;
        }
        hit.interactable = hit.interactable && it->interactable;
      }
      return hit;
    }
  }
  return {};
}

Graphic* UiSystem::Raycast(Vec2 screenPoint) const { return HitTest(screenPoint).graphic; }

Button* UiSystem::pressedButton() const { return pressed_.Get(); }

Rect UiSystem::ScreenRectOf(const RectTransform& rt) const {
  Vec3 c[4];
  rt.GetWorldCorners(c);
  const Affine2 m = view().worldToScreen;
  Vec2 lo = m.Apply(c[0].xy()), hi = lo;
  for (const Vec3& p : c) {
    const Vec2 s = m.Apply(p.xy());
    lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
    hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool UiSystem::HandlePress(Vec2 at) {
  const Hit hit = HitTest(at);
  overUI_ = overUI_ || hit.graphic != nullptr;
  pressed_ = hit.button != nullptr && hit.interactable ? Handle<Button>(hit.button) : Handle<Button>();
  return hit.graphic != nullptr;
}

void UiSystem::HandleRelease(Vec2 at) {
  Button* b = pressed_.Get();
  pressed_.Reset();
  if (b == nullptr) return;
  b->pressed_ = false;
  const Hit hit = HitTest(at);
  if (hit.button == b && hit.interactable && b->isActiveAndEnabled()) b->onClick.Invoke();
}

void UiSystem::Tick(Phase phase) {
  if (phase != Phase::Events) return;
  LayoutAll();
  Pointer* p = engine_.GetSystem<Pointer>();
  if (p == nullptr) return;
  // The debug overlay sits above every canvas: while the pointer is on it, the UI gets nothing,
  // and a press there is not the game's either.
  const ImGuiLayer* overlay = engine_.GetSystem<ImGuiLayer>();
  if (overlay != nullptr && overlay->WantsPointer()) {
    overUI_ = true;
    if (Button* b = pressed_.Get()) b->pressed_ = false;
    pressed_.Reset();
    p->TakePressForUi();
    wasHeld_ = p->GetUiButton();
    return;
  }
  overUI_ = Raycast(p->mousePosition()) != nullptr;
  const bool down = p->GetUiButtonDown();
  const bool up = p->GetUiButtonUp();
  // With both in one frame the order follows the state before it: a held pointer was released
  // and pressed again; a free one was tapped.
  bool onUi = false;
  if (down && up && wasHeld_) {
    HandleRelease(p->pressPosition());
    onUi = HandlePress(p->pressPosition());
  } else {
    if (down) onUi = HandlePress(p->pressPosition());
    if (up) HandleRelease(p->mousePosition());
  }
  // A press on any raycast target (a button, a popup's body or dim) is the UI's alone.
  if (onUi) p->TakePressForUi();
  wasHeld_ = p->GetUiButton();
  // The pressed look holds while the pointer stays over the pressed button.
  if (Button* b = pressed_.Get()) {
    const Hit now = HitTest(p->mousePosition());
    b->pressed_ = p->GetUiButton() && now.button == b;
  }
}

}  // namespace ls
