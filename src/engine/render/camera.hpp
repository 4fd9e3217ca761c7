// Camera: an orthographic 2D camera. It looks along +z from its transform's position (z -10 is
// typical), so objects with a larger z are further away. `orthographicSize` is half the visible
// height in world units; half the width is orthographicSize × aspect, where aspect is the
// screen's width / height unless set. The screen is the logical screen (the Screen system when
// there is one, else the render target, else 1080x1920).
// Screen points are pixels with the origin at the bottom-left, as the pointer reports them; their
// z is the distance in front of the camera. The transform's z rotation turns the view; scale is
// ignored.
// Camera::main(engine) is the first enabled camera on an active object tagged "MainCamera"
// (depth first over the roots in creation order), or null.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace ls {

class Engine;

class Camera : public ComponentT<Camera> {
 public:
  float orthographicSize = 5.0f;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  // Cameras draw in increasing depth; only the main camera draws the world in this engine.
  float depth = -1.0f;

  float aspect() const;
  void set_aspect(float a) { aspect_ = a; }
  void ResetAspect() { aspect_ = 0.0f; }
  // The logical screen in pixels.
  Vec2 pixelSize() const;
  float pixelWidth() const { return pixelSize().x; }
  float pixelHeight() const { return pixelSize().y; }

  // World units -> screen pixels (bottom-left origin), and its inverse.
  Affine2 WorldToScreenMatrix() const;
  Affine2 ScreenToWorldMatrix() const { return WorldToScreenMatrix().Inverse(); }
  // World units -> pixels of a target of this size with the origin at the top-left.
  Affine2 WorldToTargetMatrix(float width, float height) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  // Screen pixels per world unit vertically (how finely sprites should be rasterised).
  float PixelsPerUnit() const;

  static Camera* main(Engine& engine);
  bool WantsUpdate() const override { return false; }

 private:
  float aspect_ = 0.0f;  // 0 = from the screen
};

}  // namespace ls
