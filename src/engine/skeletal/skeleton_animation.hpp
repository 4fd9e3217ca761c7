// SkeletonAnimation: a skeleton in the world — the component that owns one Skeleton and its
// AnimationState, advances them in the skeletal phase (see SkeletalSystem) and draws them.
// SkeletonGraphic is the same thing inside a UI canvas.
//
// Fields (scene data): `skeletonDataAsset` (path under assets/), `AnimationName` + `loop` (set on
// track 0 at initialisation when not empty), `timeScale` (multiplies the frame delta).
// Initialize(overwrite): with overwrite, or when not yet initialised, builds a new Skeleton in the
// setup pose with the initial skin (colour reset to white, so A is 1 again) and a new AnimationState; the old
// state is dropped WITHOUT End or Dispose events for its entries; then the starting animation is set. A data
// swap is: assign `skeletonDataAsset`, then Initialize(true). A missing or bad asset logs an error
// and leaves an empty skeleton (no bones, no animations), so callers never get null.
// Skeleton() and AnimationState() initialise on first use.
// Manual advance of a frozen animation (timeScale 0): AnimationState().Update(d) directly — it
// is scaled only by the state and entry time scales; its Complete comes at the next Apply.
// Update(d) of the component is the per-frame step and multiplies d by timeScale.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/render/renderable.hpp"
#include "engine/skeletal/animation_state.hpp"
#include "engine/skeletal/skeleton.hpp"
#include "engine/skeletal/skeleton_renderer.hpp"

namespace ls {

class SkeletalSystem;

class SkeletonAnimation : public ComponentT<SkeletonAnimation, Renderable> {
 public:
  SkeletonAnimation() = default;
  // A copy (template instantiation) takes the authored fields and builds its own runtime.
  SkeletonAnimation(const SkeletonAnimation& o);
  ~SkeletonAnimation() override;

  std::string skeletonDataAsset;
  std::string initialSkinName;  // empty: the default skin
  std::string AnimationName;
  bool loop = false;
  float timeScale = 1.0f;

  ls::Skeleton& Skeleton();
  ls::AnimationState& AnimationState();
  bool initialized() const { return skeleton_ != nullptr; }
  // True when the data asset loaded (false: the empty stand-in skeleton is in use).
  bool valid() const { return valid_; }
  void Initialize(bool overwrite);

  // The per-frame step: Update(delta × timeScale), Apply (even at timeScale 0), world transforms.
  using Component::Update;
  void Update(float deltaTime);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Draw(RenderContext& ctx) override;

  // Draws the slot named `slot` through `mask` (Reveal masks lay the look on at alpha `target`)
  // until ClearSurfaceMasks or a new skeleton (Initialize). False when there is no such slot.
  bool BindSurfaceMask(const std::string& slot, std::shared_ptr<SurfaceMask> mask, float target = 1.0f);
  void ClearSurfaceMasks();
  // Unbinds every slot drawn through `mask` (null: nothing).
  void ClearSurfaceMasksOf(const SurfaceMask* mask);
  // The mask the slot is drawn through, or null.
  const SurfaceMask* SurfaceMaskOf(const std::string& slot);
  // A world point in skeleton space (where the masks lie), and world units per skeleton unit.
  Vec2 WorldToSkeleton(Vec2 world) const { return SkeletonToContext().Inverse().Apply(world); }
  float SkeletonUnitsPerWorldUnit() const;

 protected:
  // Skeleton space -> the space the render context maps to the screen.
  virtual Affine2 SkeletonToContext() const;

 private:
  SkeletalSystem* System() const;
  std::shared_ptr<ls::Skeleton> skeleton_;
  std::shared_ptr<ls::AnimationState> state_;
  SkeletonRenderer renderer_;
  std::vector<SlotMask> slotMasks_;  // indexed like Skeleton().slots(); empty when none is bound
  std::vector<std::shared_ptr<SurfaceMask>> masks_;
  bool valid_ = false;
  bool registered_ = false;
};

// The UI variant: draws through the render context's toScreen with `meshScale` canvas units per
// skeleton unit on its (Rect)Transform. Behaves like SkeletonAnimation in every other way.
// A canvas that draws its children itself (in hierarchy order, under its group alpha) can take the
// pose as a mesh in the object's local units with BuildLocalMesh and set `drawnByCanvas`, so that
// the renderable does not draw it a second time.
class SkeletonGraphic : public ComponentT<SkeletonGraphic, SkeletonAnimation> {
 public:
  float meshScale = 100.0f;
  bool drawnByCanvas = false;

  // Flat-shape triangles of the current pose in the object's local units (y up); appended.
  void BuildLocalMesh(std::vector<Vertex>& vertices, std::vector<int>& indices);
  void Draw(RenderContext& ctx) override;

 protected:
  Affine2 SkeletonToContext() const override;
};

class TypeRegistry;
// Names the component types and their fields for scene data.
void RegisterSkeletalTypes(TypeRegistry& types);

}  // namespace ls
