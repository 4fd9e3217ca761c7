/*
 * Builds the mappings between world units, logical screen pixels and target pixels, and searches
 * the object tree for the main camera. WorldToScreenMatrix is the base that the point conversions
 * and the target matrix go through. Nothing is cached, so each call follows the current transform
 * and screen size.
 */
#include "engine/render/camera.hpp"

#include "engine/core/engine.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/render_system.hpp"

namespace ls {

Vec2 Camera::pixelSize() const {
  if (HasEngine()) {
    // A Screen without a positive size is passed over in favour of the render system. That one's
    // size is returned unchecked, hence the zero guards in the callers.
    if (const Screen* s = engine().GetSystem<Screen>(); s != nullptr && s->width > 0 && s->height > 0)
      return {static_cast<float>(s->width), static_cast<float>(s->height)};
    if (const RenderSystem* r = engine().GetSystem<RenderSystem>())
      return {static_cast<float>(r->width()), static_cast<float>(r->height())};
  }
  return {1080.0f, 1920.0f};
}

float Camera::aspect() const {
  if (aspect_ > 0.0f) return aspect_;
  const Vec2 s = pixelSize();
  return s.y > 0.0f ? s.x / s.y : 1.0f;
}

float Camera::PixelsPerUnit() const {
  // The tiny floor keeps the division finite for a zero or negative size. With a height of 1920
  // and a size of 5 the result is 192.
  const float size = orthographicSize > 0.0f ? orthographicSize : 1e-6f;
  return pixelSize().y / (2.0f * size);
}

Affine2 Camera::WorldToScreenMatrix() const {
  const Vec2 px = pixelSize();
  const float size = orthographicSize > 0.0f ? orthographicSize : 1e-6f;
  const float sy = px.y / (2.0f * size);
  const float sx = px.x / (2.0f * size * aspect());
  const Vec3 p = transform().position();
  const Affine2 view = Affine2::TRS(p.xy(), transform().eulerAngles().z, {1, 1}).Inverse();
  // Applied right to left: undo the camera's position and rotation, scale, then shift to the
  // centre. On 1080x1920 the camera's own position lands on (540, 960).
  return Affine2{sx, 0, 0, sy, px.x * 0.5f, px.y * 0.5f} * view;
}

Affine2 Camera::WorldToTargetMatrix(float width, float height) const {
  const Vec2 px = pixelSize();
  // Logical pixels -> target pixels, flipping y to the top-left origin.
  const float kx = px.x > 0.0f ? width / px.x : 1.0f;
  const float ky = px.y > 0.0f ? height / px.y : 1.0f;
  return Affine2{kx, 0, 0, -ky, 0, height} * WorldToScreenMatrix();
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec2 s = WorldToScreenMatrix().Apply(world.xy());
  return {s.x, s.y, world.z - transform().position().z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Vec2 w = ScreenToWorldMatrix().Apply(screen.xy());
  // Adds back the camera z that WorldToScreenPoint subtracts, so depth survives a round trip.
  return {w.x, w.y, transform().position().z + screen.z};
}

namespace {

Camera* FindMain(const Transform& t) {
  const GameObject& obj = t.gameObject();
  // An inactive object ends the search for its whole subtree.
  if (!obj.activeSelf()) return nullptr;
  if (obj.tag == "MainCamera")
    for (const auto& comp : obj.components())
      if (auto* c = dynamic_cast<Camera*>(comp.get());
          c != nullptr && !comp->IsDestroyPending() && c->enabled())
        return c;
  for (const Transform* ch : t.children())
    if (Camera* c = FindMain(*ch)) return c;
  return nullptr;
}

}  // namespace

Camera* Camera::main(Engine& engine) {
  Camera* found = nullptr;
  engine.FindRootObject([&found](GameObject& root) {
    if (!root.IsDestroyPending()) found = FindMain(root.transform());
    return found != nullptr;
  });
  return found;
}

}  // namespace ls
