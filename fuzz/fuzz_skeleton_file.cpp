// A skeleton file (docs/skeleton-format.md) as a content author hands it over: any bytes are
// either refused with an error naming the file, or give skeleton data whose bones, slots and
// animations a skeleton can be built from, posed and animated without a fault.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/skeletal/animation_state.hpp"
#include "engine/skeletal/skeleton.hpp"
#include "engine/skeletal/skeleton_json.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const nlohmann::json doc = nlohmann::json::parse(data, data + size, nullptr, false);
  if (doc.is_discarded()) return 0;
  std::string error;
  const auto sk = ls::ParseSkeletonData(doc, "skeletons/fuzz.json", error);
  if (!sk) {
    if (error.find("skeletons/fuzz.json") == std::string::npos) __builtin_trap();
    return 0;
  }
  if (!error.empty()) __builtin_trap();
  // Everything the runtime does with a loaded skeleton: pose it, play each animation a while
  // (looping, past its end), apply it and work out the world transforms.
  ls::Skeleton skeleton(sk);
  skeleton.UpdateWorldTransform();
  ls::AnimationState state(sk);
  for (const auto& a : sk->animations) {
    state.SetAnimation(0, a.name, true);
    for (float dt : {0.0f, 0.016f, 0.5f, 3.0f}) {
      state.Update(dt);
      state.Apply(skeleton);
      skeleton.UpdateWorldTransform();
    }
  }
  skeleton.SetToSetupPose();
  return 0;
}
