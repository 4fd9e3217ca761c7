/*
 * Registers the two skeletal components by name and ties each field name to a member pointer,
 * including the sorting fields that come from Renderable.
 */
#include "engine/core/type_registry.hpp"
#include "engine/skeletal/skeleton_animation.hpp"

namespace ls {

void RegisterSkeletalTypes(TypeRegistry& types) {
  types.Register<SkeletonAnimation>("SkeletonAnimation")
      .Field("skeletonDataAsset", &SkeletonAnimation::skeletonDataAsset)
      .Field("initialSkinName", &SkeletonAnimation::initialSkinName)
      .Field("AnimationName", &SkeletonAnimation::AnimationName)
      .Field("loop", &SkeletonAnimation::loop)
      .Field("timeScale", &SkeletonAnimation::timeScale)
      .Field("sortingLayer", &Renderable::sortingLayer)
      .Field("sortingOrder", &Renderable::sortingOrder);
  // Names SkeletonAnimation as its base, so it follows that registration and lists only its own
  // fields.
  types.Register<SkeletonGraphic>("SkeletonGraphic")
      .Base<SkeletonAnimation>()
      .Field("meshScale", &SkeletonGraphic::meshScale)
      .Field("drawnByCanvas", &SkeletonGraphic::drawnByCanvas);
}

}  // namespace ls
