#include "engine/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/ui_system.hpp"

namespace ls {

namespace {

// Canvas units (pivot at the centre, y up) -> screen pixels (origin bottom-left).
Affine2 CanvasToScreen(float scale, Vec2 screen) {
  return {scale, 0.0f, 0.0f, scale, screen.x * 0.5f, screen.y * 0.5f};
}

struct WalkState {
  float alpha = 1.0f;
  bool blocks = true;
  bool interactable = true;
  Affine2 parentWorld;   // the parent's world matrix, pressed-button scales included
  bool clipped = false;  // inside a RectMask: graphics are clipped to the world box clipMin..clipMax
  Vec2 clipMin, clipMax;
};

// Narrows the walk's clip to a RectMask's padded rect (its world box).
void ClipTo(WalkState& s, const RectTransform& rt, const RectPadding& pad, const Affine2& world) {
  const Rect r = rt.rect();
  const Vec2 lo{r.x + pad.left, r.y + pad.bottom}, hi{r.x + r.width - pad.right, r.y + r.height - pad.top};
  Vec2 mn{1e30f, 1e30f}, mx{-1e30f, -1e30f};
  for (const Vec2 c : {lo, Vec2{lo.x, hi.y}, hi, Vec2{hi.x, lo.y}}) {
    const Vec2 w = world.Apply(c);
    mn = {std::min(mn.x, w.x), std::min(mn.y, w.y)};
    mx = {std::max(mx.x, w.x), std::max(mx.y, w.y)};
  }
  if (hi.x <= lo.x || hi.y <= lo.y) mx = mn;  // padding that eats the rect leaves nothing
  if (s.clipped) {
    mn = {std::max(mn.x, s.clipMin.x), std::max(mn.y, s.clipMin.y)};
    mx = {std::min(mx.x, s.clipMax.x), std::min(mx.y, s.clipMax.y)};
  }
  s.clipped = true;
  s.clipMin = mn;
  s.clipMax = mx;
}

// `tints` holds the button tints of the current path only: a button tints its target graphic when
// that graphic is the button's own or lies below it.
void Walk(const Transform& t, WalkState s, std::vector<CanvasTint>& tints, std::vector<CanvasItem>& out) {
  const GameObject& obj = t.gameObject();
  if (!obj.activeSelf()) return;
  const Button* button = nullptr;
  const RectMask* mask = nullptr;
  for (const auto& c : obj.components()) {
    if (c->IsDestroyPending() || !c->enabled()) continue;
    if (const auto* g = dynamic_cast<const CanvasGroup*>(c.get())) {
      if (g->ignoreParentGroups) {
        s.alpha = g->alpha;
        s.blocks = g->blocksRaycasts;
        s.interactable = g->interactable;
      } else {
        s.alpha *= g->alpha;
        s.blocks = s.blocks && g->blocksRaycasts;
        s.interactable = s.interactable && g->interactable;
      }
    } else if (const auto* m = dynamic_cast<const RectMask*>(c.get())) {
      mask = m;
    } else if (button == nullptr) {
      button = dynamic_cast<const Button*>(c.get());
    }
  }
  Affine2 world = s.parentWorld * t.LocalMatrix();
  const size_t tintMark = tints.size();
  if (mask != nullptr)
    if (const auto* rt = dynamic_cast<const RectTransform*>(&t)) ClipTo(s, *rt, mask->padding, world);
  if (button != nullptr) {
    const bool live = button->interactable && s.interactable;
    if (button->isPressed() && live) {
      // Scale the whole button (icon and badge too) about its centre.
      if (const auto* rt = dynamic_cast<const RectTransform*>(&t)) {
        const Vec2 c = world.Apply(rt->rect().center());
        const float k = button->pressedScale;
        world = Affine2{k, 0, 0, k, c.x - k * c.x, c.y - k * c.y} * world;
      }
    }
    if (const Graphic* g = button->ResolveTargetGraphic())
      tints.push_back({g, !live ? button->disabledColor
                                : (button->isPressed() ? button->pressedColor : button->normalColor)});
  }
  for (const auto& c : obj.components()) {
    if (c->IsDestroyPending() || !c->enabled()) continue;
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (g == nullptr) {
      // A renderable of another module (not a nested canvas, whose graphics this walk covers).
      if (auto* r = dynamic_cast<Renderable*>(c.get()); r != nullptr && dynamic_cast<Canvas*>(r) == nullptr)
        out.push_back({nullptr, r, world, s.alpha, s.blocks, s.interactable, Color::White(), s.clipped,
                       s.clipMin, s.clipMax});
      continue;
    }
    CanvasItem item{g,         nullptr,   world,    s.alpha, s.blocks, s.interactable, g->rendererColor,
                    s.clipped, s.clipMin, s.clipMax};
    for (const CanvasTint& tn : tints)
      if (tn.graphic == g) item.tint = item.tint * tn.tint;
    out.push_back(item);
  }
  s.parentWorld = world;
  for (const Transform* c : t.children()) Walk(*c, s, tints, out);
  tints.resize(tintMark);
}

// NOTE: SDL 2.26's software triangle filler (the headless renderer) crashes when one triangle
// spans more than about a thousand texels. Upright quads are blitted by the backend and never
// reach it; other big textured triangles (a rotated picture, a radial fill of a large sprite) are
// halved at their longest edge until they span at most kMaxTexelSpan; the picture is the same.
constexpr float kMaxTexelSpan = 400.0f;

float TexelSpan(const Texture& t, const Vertex& a, const Vertex& b) {
  return std::max(std::fabs(a.uv.x - b.uv.x) * static_cast<float>(t.width),
                  std::fabs(a.uv.y - b.uv.y) * static_cast<float>(t.height));
}

Vertex Mid(const Vertex& a, const Vertex& b) {
  return {(a.pos + b.pos) * 0.5f,
          {(a.color.r + b.color.r) * 0.5f, (a.color.g + b.color.g) * 0.5f, (a.color.b + b.color.b) * 0.5f,
           (a.color.a + b.color.a) * 0.5f},
          (a.uv + b.uv) * 0.5f};
}

void SplitTriangle(const Texture& t, const Vertex& a, const Vertex& b, const Vertex& c,
                   std::vector<Vertex>& out, int depth) {
  const float ab = TexelSpan(t, a, b), bc = TexelSpan(t, b, c), ca = TexelSpan(t, c, a);
  if (depth >= 10 || std::max({ab, bc, ca}) <= kMaxTexelSpan) {
    out.insert(out.end(), {a, b, c});
    return;
  }
  if (ab >= bc && ab >= ca) {
    const Vertex m = Mid(a, b);
    SplitTriangle(t, a, m, c, out, depth + 1);
    SplitTriangle(t, m, b, c, out, depth + 1);
  } else if (bc >= ca) {
    const Vertex m = Mid(b, c);
    SplitTriangle(t, a, b, m, out, depth + 1);
    SplitTriangle(t, a, m, c, out, depth + 1);
  } else {
    const Vertex m = Mid(c, a);
    SplitTriangle(t, a, b, m, out, depth + 1);
    SplitTriangle(t, m, b, c, out, depth + 1);
  }
}

// A clip's world box on the target (pixels, top-left origin), rounded to whole pixels; false when
// nothing of it is left.
bool ClipOnTarget(const CanvasItem& it, const Affine2& toScreen, int out[4]) {
  Vec2 mn{1e30f, 1e30f}, mx{-1e30f, -1e30f};
  for (const Vec2 c :
       {it.clipMin, Vec2{it.clipMin.x, it.clipMax.y}, it.clipMax, Vec2{it.clipMax.x, it.clipMin.y}}) {
    const Vec2 p = toScreen.Apply(c);
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
  }
  const int x0 = static_cast<int>(std::lround(mn.x)), y0 = static_cast<int>(std::lround(mn.y));
  const int x1 = static_cast<int>(std::lround(mx.x)), y1 = static_cast<int>(std::lround(mx.y));
  out[0] = x0, out[1] = y0, out[2] = x1 - x0, out[3] = y1 - y0;
  return it.clipMax.x > it.clipMin.x && it.clipMax.y > it.clipMin.y && out[2] > 0 && out[3] > 0;
}

// An upright quad on screen: the backends copy those whole with a blit, so they need no split.
bool IsScreenAlignedQuad(const std::vector<Vertex>& v, const std::vector<int>& indices) {
  if (v.size() != 4 || indices.size() != 6) return false;
  float x0 = v[0].pos.x, x1 = x0, y0 = v[0].pos.y, y1 = y0;
  for (const Vertex& p : v) {
    x0 = std::min(x0, p.pos.x), x1 = std::max(x1, p.pos.x);
    y0 = std::min(y0, p.pos.y), y1 = std::max(y1, p.pos.y);
  }
  auto on = [](float a, float b) { return std::fabs(a - b) < 1e-3f; };
  for (const Vertex& p : v)
    if (!(on(p.pos.x, x0) || on(p.pos.x, x1)) || !(on(p.pos.y, y0) || on(p.pos.y, y1))) return false;
  return true;
}

}  // namespace

void Canvas::Awake() {
  if (rectTransform() == nullptr)
    engine().log().Error("Canvas: '" + gameObject().name +
                         "' has no RectTransform (use UseTransform<RectTransform>)");
}

void Canvas::OnEnable() {
  if (UiSystem* ui = system()) ui->AddCanvas(*this);
}

void Canvas::OnDisable() {
  if (UiSystem* ui = system()) ui->RemoveCanvas(*this);
}

UiSystem* Canvas::system() const { return HasEngine() ? engine().GetSystem<UiSystem>() : nullptr; }

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

bool Canvas::isRootCanvas() const {
  for (const Transform* p = transform().parent(); p != nullptr; p = p->parent())
    if (p->gameObject().GetComponent<Canvas>() != nullptr) return false;
  return true;
}

float Canvas::ScaleFactorFor(Vec2 screen) const {
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f)
    return 1.0f;
  // Blend in log space so that matching halfway between width and height is symmetric.
  const float lw = std::log2(screen.x / referenceResolution.x);
  const float lh = std::log2(screen.y / referenceResolution.y);
  return std::exp2(Mathf::LerpUnclamped(lw, lh, Mathf::Clamp01(matchWidthOrHeight)));
}

float Canvas::scaleFactor() const {
  const UiSystem* ui = system();
  return ScaleFactorFor(ui != nullptr ? ui->screenSize() : referenceResolution);
}

void Canvas::set_renderMode(RenderMode mode) {
  if (mode == renderMode_) return;
  renderMode_ = mode;
  if (mode == RenderMode::ScreenSpaceCamera)
    if (UiSystem* ui = system()) UpdateLayout(ui->view(), ui->screenSize());
}

void Canvas::UpdateLayout(const UiView& view, Vec2 screen) {
  RectTransform* rt = rectTransform();
  if (rt == nullptr || !isRootCanvas()) return;
  if (renderMode_ == RenderMode::ScreenSpaceCamera) {
    const float k = ScaleFactorFor(screen);
    rt->set_anchorMin({0, 0});
    rt->set_anchorMax({0, 0});
    rt->set_pivot({0.5f, 0.5f});
    rt->set_sizeDelta(screen / k);
    // The canvas's world matrix is whatever maps canvas units onto the view's screen pixels.
    Affine2 m = view.worldToScreen.Inverse() * CanvasToScreen(k, screen);
    if (const Transform* p = rt->parent()) m = p->LocalToWorldMatrix().Inverse() * m;
    const float sx = std::sqrt(m.a * m.a + m.b * m.b);
    const float det = m.a * m.d - m.b * m.c;
    const float sy = sx > 0.0f ? det / sx : 0.0f;
    float z = view.cameraZ + planeDistance;
    if (const Transform* p = rt->parent()) z -= p->position().z;
    rt->set_localPosition({m.tx, m.ty, z});
    rt->set_localEulerAngles({0, 0, std::atan2(m.b, m.a) * Mathf::Rad2Deg});
    rt->set_localScale({sx, sy, sx});
  }
  rt->Relayout();
}

void Canvas::CollectItems(std::vector<CanvasItem>& out) const {
  if (!isActiveAndEnabled()) return;
  tints_.clear();
  WalkState s;
  if (const Transform* p = transform().parent()) s.parentWorld = p->LocalToWorldMatrix();
  Walk(transform(), s, tints_, out);
}

void Canvas::Draw(RenderContext& ctx) {
  if (!isRootCanvas()) return;
  // Drawing only reads the layout: the UI system laid every canvas out for this frame's camera
  // just before the Render phase, so a frame drawn or not leaves the same state behind.
  std::vector<CanvasItem>& items = drawItems_;
  items.clear();
  CollectItems(items);
  UiMesh mesh;
  std::vector<Vertex> verts, split;
  std::vector<int> splitIndices;
  bool clipSet = false;  // whether the target's clip rect is a mask's
  for (const CanvasItem& it : items) {
    const float alpha = it.alpha * ctx.alpha;
    if (alpha <= 0.0f) continue;
    if (it.clipped) {
      int clip[4];
      if (!ClipOnTarget(it, ctx.toScreen, clip)) continue;
      ctx.target.SetClipRect(clip);
      clipSet = true;
    } else if (clipSet) {
      ctx.target.SetClipRect(nullptr);
      clipSet = false;
    }
    if (it.renderable != nullptr) {
      RenderContext inner{ctx.target, ctx.toScreen, alpha};
      it.renderable->Draw(inner);
      // A renderable may set its own clip; the next item sets the one it needs.
      ctx.target.SetClipRect(nullptr);
      clipSet = false;
      continue;
    }
    mesh.Clear();
    const Affine2 m = ctx.toScreen * it.world;
    it.graphic->BuildDrawMesh(mesh, std::sqrt(std::fabs(m.a * m.d - m.b * m.c)));
    if (mesh.indices.empty()) continue;
    verts.resize(mesh.vertices.size());
    for (size_t i = 0; i < verts.size(); ++i) {
      const Vertex& v = mesh.vertices[i];
      Color c = v.color * it.tint;
      c.a *= alpha;
      verts[i] = {m.Apply(v.pos), c, v.uv};
    }
    const Texture* tex = mesh.texture;
    if (tex != nullptr && !IsScreenAlignedQuad(verts, mesh.indices) &&
        (static_cast<float>(tex->width) > kMaxTexelSpan || static_cast<float>(tex->height) > kMaxTexelSpan)) {
      split.clear();
      for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
        SplitTriangle(*tex, verts[static_cast<size_t>(mesh.indices[i])],
                      verts[static_cast<size_t>(mesh.indices[i + 1])],
                      verts[static_cast<size_t>(mesh.indices[i + 2])], split, 0);
      splitIndices.resize(split.size());
      for (size_t i = 0; i < split.size(); ++i) splitIndices[i] = static_cast<int>(i);
      ctx.target.DrawGeometry(tex, split.data(), static_cast<int>(split.size()), splitIndices.data(),
                              static_cast<int>(splitIndices.size()));
      continue;
    }
    ctx.target.DrawGeometry(tex, verts.data(), static_cast<int>(verts.size()), mesh.indices.data(),
                            static_cast<int>(mesh.indices.size()));
  }
  if (clipSet) ctx.target.SetClipRect(nullptr);
}

GameObject& CreateUiObject(Engine& engine, std::string name, Transform* parent) {
  GameObject& obj = engine.CreateObject(std::move(name), parent);
  obj.UseTransform<RectTransform>();
  return obj;
}

Canvas& CreateCanvas(Engine& engine, std::string name, RenderMode mode) {
  GameObject& obj = CreateUiObject(engine, std::move(name));
  Canvas& c = obj.AddComponent<Canvas>();
  c.set_renderMode(mode);
  if (UiSystem* ui = engine.GetSystem<UiSystem>()) c.UpdateLayout(ui->view(), ui->screenSize());
  return c;
}

}  // namespace ls
