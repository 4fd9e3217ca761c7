/*
 * Looks up parts of a skeleton description by name with linear scans in which the first match
 * wins; a miss gives -1 or null. Returned pointers refer to elements inside the description and
 * last as long as it does.
 */
#include "engine/skeletal/skeleton_data.hpp"

namespace ls {

const AttachmentData* Skin::Find(int slot, const std::string& attachmentName) const {
  // The negative test comes before the cast, which would turn -1 into a huge index.
  if (slot < 0 || static_cast<size_t>(slot) >= slots.size()) return nullptr;
  const auto& m = slots[static_cast<size_t>(slot)];
  auto it = m.find(attachmentName);
  return it == m.end() ? nullptr : &it->second;
}

int SkeletonData::FindBoneIndex(const std::string& boneName) const {
  for (const BoneData& b : bones)
    if (b.name == boneName) return b.index;
  return -1;
}

int SkeletonData::FindSlotIndex(const std::string& slotName) const {
  for (const SlotData& s : slots)
    if (s.name == slotName) return s.index;
  return -1;
}

const BoneData* SkeletonData::FindBone(const std::string& boneName) const {
  const int i = FindBoneIndex(boneName);
  // The stored index is used as a position, so each bone's index must equal its place in the
  // vector.
  return i < 0 ? nullptr : &bones[static_cast<size_t>(i)];
}

const SlotData* SkeletonData::FindSlot(const std::string& slotName) const {
  const int i = FindSlotIndex(slotName);
  return i < 0 ? nullptr : &slots[static_cast<size_t>(i)];
}

const Animation* SkeletonData::FindAnimation(const std::string& animationName) const {
  for (const Animation& a : animations)
    if (a.name == animationName) return &a;
  return nullptr;
}

}  // namespace ls
