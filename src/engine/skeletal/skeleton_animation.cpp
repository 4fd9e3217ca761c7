/*
 * Ties a skeleton and its animation state to a component's lifetime, frame step and drawing.
 * Initialize builds both together, and the accessors, Update, Draw and the mask calls that need a
 * slot run it first, so they work before Awake. Enabling registers the component with the
 * SkeletalSystem, whose tick then calls Update. Draw uploads the bound masks and renders the pose
 * left by the last step. The UI variant reuses all of this with an extra mesh scale.
 */
#include "engine/skeletal/skeleton_animation.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/skeletal/skeletal_system.hpp"

namespace ls {

// Runtime members keep their defaults: no skeleton, no masks, and registered_ false. Copying a
// true flag would make OnEnable skip the registration of the new object.
SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& o)
    : ComponentT<SkeletonAnimation, Renderable>(o),
      skeletonDataAsset(o.skeletonDataAsset),
      initialSkinName(o.initialSkinName),
      AnimationName(o.AnimationName),
      loop(o.loop),
      timeScale(o.timeScale) {
  sortingLayer = o.sortingLayer;
  sortingOrder = o.sortingOrder;
}

SkeletonAnimation::~SkeletonAnimation() {
  // The system holds raw pointers, so a component destroyed while still registered has to take
  // itself off the list.
  if (registered_)
    if (SkeletalSystem* s = System()) s->Unregister(this);
}

SkeletalSystem* SkeletonAnimation::System() const {
  return HasEngine() ? engine().GetSystem<SkeletalSystem>() : nullptr;
}

void SkeletonAnimation::Awake() {
  if (!skeletonDataAsset.empty()) Initialize(false);
}

void SkeletonAnimation::OnEnable() {
  if (SkeletalSystem* s = System(); s != nullptr && !registered_) {
    s->Register(this);
    registered_ = true;
  }
}

void SkeletonAnimation::OnDisable() {
  if (SkeletalSystem* s = System(); s != nullptr && registered_) s->Unregister(this);
  // The flag is cleared even when no system is found, so that a later OnEnable can register again.
  registered_ = false;
}

void SkeletonAnimation::Initialize(bool overwrite) {
  if (initialized() && !overwrite) return;
  std::shared_ptr<const SkeletonData> data;
  SkeletalSystem* sys = System();
  if (!skeletonDataAsset.empty()) {
    if (sys != nullptr) {
      data = sys->LoadData(skeletonDataAsset);
    } else if (HasEngine()) {
      engine().log().Error("Skeleton: no SkeletalSystem installed to load '" + skeletonDataAsset + "'");
    }
  }
  // Recorded before the empty replacement is made, as data is non-null from there on.
  valid_ = data != nullptr;
  if (!data) {
    auto empty = std::make_shared<SkeletonData>();
    empty->name = skeletonDataAsset;
    data = std::move(empty);
  }
  // The old state goes without events: its entries are simply forgotten.
  ClearSurfaceMasks();
  // Masks are cleared before this because their bindings are indexed by the old skeleton's slots.
  // The new skeleton and state share the same data object.
  skeleton_ = std::make_shared<ls::Skeleton>(data);
  if (!initialSkinName.empty() && !skeleton_->SetSkin(initialSkinName) && HasEngine())
    engine().log().Error("Skeleton: unknown skin '" + initialSkinName + "' in '" + data->name + "'");
  state_ = std::make_shared<ls::AnimationState>(data, HasEngine() ? &engine().log() : nullptr);
  // This queues the animation on the state but does not pose the skeleton; the setup pose stays
  // until the next Apply.
  if (!AnimationName.empty()) state_->SetAnimation(0, AnimationName, loop);
  skeleton_->UpdateWorldTransform();
}

ls::Skeleton& SkeletonAnimation::Skeleton() {
  Initialize(false);
  return *skeleton_;
}

ls::AnimationState& SkeletonAnimation::AnimationState() {
  Initialize(false);
  return *state_;
}

void SkeletonAnimation::Update(float deltaTime) {
  Initialize(false);
  // Handlers run inside Update and Apply may re-initialise this component; keep what is in use.
  const std::shared_ptr<ls::AnimationState> state = state_;
  const std::shared_ptr<ls::Skeleton> skeleton = skeleton_;
  // A handler may even destroy this component at once (a scene loaded on the spot).
  const Handle<SkeletonAnimation> self =
      HasEngine() ? Handle<SkeletonAnimation>(this) : Handle<SkeletonAnimation>();
  // Without an engine the handle is empty and would look like a destroyed component, so the checks
  // below are skipped in that case.
  const bool guarded = HasEngine();
  // With timeScale 0.5 a frame of 0.02 s advances the state by 0.01 s. At 0 it advances by
  // nothing, yet Apply still runs.
  state->Update(deltaTime * timeScale);
  if (guarded && self.Get() == nullptr) return;
  state->Apply(*skeleton);
  if (guarded && self.Get() == nullptr) return;
  // Uses the member, not the local copy: if a handler re-initialised the component, the skeleton
  // that will be drawn is the new one.
  skeleton_->UpdateWorldTransform();
}

Affine2 SkeletonAnimation::SkeletonToContext() const { return transform().LocalToWorldMatrix(); }

Affine2 SkeletonGraphic::SkeletonToContext() const {
  return SkeletonAnimation::SkeletonToContext() * Affine2::TRS({}, 0.0f, {meshScale, meshScale});
}

void SkeletonGraphic::BuildLocalMesh(std::vector<Vertex>& vertices, std::vector<int>& indices) {
  // The object's own transform is left out, since the result is in its local units: with meshScale
  // 100, a point at 0.5 lands at 50.
  SkeletonRenderer::AppendShapes(Skeleton(), Affine2::TRS({}, 0.0f, {meshScale, meshScale}), 1.0f, vertices,
                                 indices);
}

void SkeletonGraphic::Draw(RenderContext& ctx) {
  if (!drawnByCanvas) SkeletonAnimation::Draw(ctx);
}

void SkeletonAnimation::Draw(RenderContext& ctx) {
  Initialize(false);
  const SkeletalSystem* sys = System();
  // Each mask uploads what its strokes changed once per drawn frame, however many slots use it.
  for (const auto& mask : masks_) {
    const Texture* tex = mask->Upload(ctx.target);
    for (SlotMask& sm : slotMasks_)
      if (sm.mask == mask.get()) sm.texture = tex;
  }
  renderer_.Draw(*skeleton_, ctx.toScreen * SkeletonToContext(), ctx.alpha, ctx.target,
                 sys != nullptr ? &sys->loggingResolver() : nullptr,
                 slotMasks_.empty() ? nullptr : &slotMasks_);
}

bool SkeletonAnimation::BindSurfaceMask(const std::string& slot, std::shared_ptr<SurfaceMask> mask,
                                        float target) {
  Initialize(false);
  const Slot* s = skeleton_->FindSlot(slot);
  if (s == nullptr || mask == nullptr) return false;
  // Sizing to the slot count keeps existing bindings and gives unbound entries to the other slots.
  slotMasks_.resize(skeleton_->slots().size());
  // FindSlot returns a pointer into the slots vector, so the subtraction yields the slot's index.
  // The texture stays null until Draw uploads the mask.
  slotMasks_[static_cast<size_t>(s - skeleton_->slots().data())] = {mask.get(), nullptr, target};
  if (std::find(masks_.begin(), masks_.end(), mask) == masks_.end()) masks_.push_back(std::move(mask));
  // A mask no slot uses any more is let go.
  std::erase_if(masks_, [&](const std::shared_ptr<SurfaceMask>& m) {
    return std::none_of(slotMasks_.begin(), slotMasks_.end(),
                        [&](const SlotMask& sm) { return sm.mask == m.get(); });
  });
  return true;
}

void SkeletonAnimation::ClearSurfaceMasks() {
  // Both lists go together, because slotMasks_ holds raw pointers to masks that masks_ keeps
  // alive.
  slotMasks_.clear();
  masks_.clear();
}

void SkeletonAnimation::ClearSurfaceMasksOf(const SurfaceMask* mask) {
  if (mask == nullptr) return;
  for (SlotMask& sm : slotMasks_)
    if (sm.mask == mask) sm = {};
  std::erase_if(masks_, [&](const std::shared_ptr<SurfaceMask>& m) { return m.get() == mask; });
  // An empty list is how Draw knows to pass no masks to the renderer.
  if (masks_.empty()) slotMasks_.clear();
}

const SurfaceMask* SkeletonAnimation::SurfaceMaskOf(const std::string& slot) {
  Initialize(false);
  const Slot* s = skeleton_->FindSlot(slot);
  if (s == nullptr) return nullptr;
  const auto i = static_cast<size_t>(s - skeleton_->slots().data());
  // The size check also covers the case where nothing is bound and the list is empty.
  return i < slotMasks_.size() ? slotMasks_[i].mask : nullptr;
}

float SkeletonAnimation::SkeletonUnitsPerWorldUnit() const {
  const Affine2 m = SkeletonToContext();
  // The determinant is the area scale, so its square root is the length scale, averaged when the
  // axes differ. A graphic with meshScale 100 on an identity transform has determinant 10000 and
  // returns 0.01. A collapsed transform returns 1 to avoid dividing by zero.
  const float det = std::fabs(m.a * m.d - m.b * m.c);
  return det > 0.0f ? 1.0f / std::sqrt(det) : 1.0f;
}

}  // namespace ls
