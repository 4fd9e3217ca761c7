#include "engine/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"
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
  Affine2 parentWorld;  // the parent's world matrix, pressed-button scales included
};

// `tints` holds the button tints of the current path only: a button tints its target graphic when
// that graphic is the button's own or lies below it.
void Walk(const Transform& t, WalkState s, std::vector<CanvasTint>& tints, std::vector<CanvasItem>& out) {
  const GameObject& obj = t.gameObject();
  if (!obj.activeSelf()) return;
  const Button* button = nullptr;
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
    } else if (button == nullptr) {
      button = dynamic_cast<const Button*>(c.get());
    }
  }
  Affine2 world = s.parentWorld * t.LocalMatrix();
  const size_t tintMark = tints.size();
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
        out.push_back({nullptr, r, world, s.alpha, s.blocks, s.interactable, Color::White()});
      continue;
    }
    CanvasItem item{g, nullptr, world, s.alpha, s.blocks, s.interactable, g->rendererColor};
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
  for (const CanvasItem& it : items) {
    const float alpha = it.alpha * ctx.alpha;
    if (alpha <= 0.0f) continue;
    if (it.renderable != nullptr) {
      RenderContext inner{ctx.target, ctx.toScreen, alpha};
      it.renderable->Draw(inner);
      ctx.target.SetClipRect(nullptr);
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
