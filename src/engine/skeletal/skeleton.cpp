/*
 * Builds a posable skeleton from shared data and turns local bone poses into skeleton-space
 * matrices. Slots point to bones, the draw order points to slots, and attachments point into the
 * shared data, so the two vectors must not grow or reallocate after construction. Attachment
 * lookups go through the current skin with the default skin as fallback. Changes to a bone's local
 * pose show in its matrix after the next UpdateWorldTransform.
 */
#include "engine/skeletal/skeleton.hpp"

namespace ls {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  // Null data becomes an empty description, so data_ can be dereferenced everywhere else.
  if (!data_) data_ = std::make_shared<SkeletonData>();
  bones_.reserve(data_->bones.size());
  for (const BoneData& bd : data_->bones) bones_.emplace_back(bd);
  // Parents come before children in the data, so the pointers below never need a second pass.
  for (Bone& b : bones_)
    if (b.data->parent >= 0) b.parent = &bones_[static_cast<size_t>(b.data->parent)];
  slots_.reserve(data_->slots.size());
  for (const SlotData& sd : data_->slots) slots_.emplace_back(sd, bones_[static_cast<size_t>(sd.bone)]);
  SetToSetupPose();
  UpdateWorldTransform();
}

Bone* Skeleton::FindBone(const std::string& name) {
  const int i = data_->FindBoneIndex(name);
  return i < 0 ? nullptr : &bones_[static_cast<size_t>(i)];
}

Slot* Skeleton::FindSlot(const std::string& name) {
  const int i = data_->FindSlotIndex(name);
  return i < 0 ? nullptr : &slots_[static_cast<size_t>(i)];
}

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
  for (Bone& b : bones_) b.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
  // Rebuilding the list from slots_ undoes any reordering, since slots_ stays in setup order. The
  // current skin is kept and used for the lookups.
  drawOrder.clear();
  for (Slot& s : slots_) {
    s.color = s.data->color;
    s.attachment = s.data->attachment.empty() ? nullptr : GetAttachment(s.data->index, s.data->attachment);
    drawOrder.push_back(&s);
  }
}

const AttachmentData* Skeleton::GetAttachment(int slotIndex, const std::string& attachmentName) const {
  if (skin_ != nullptr)
    if (const AttachmentData* a = skin_->Find(slotIndex, attachmentName)) return a;
  const Skin* def = data_->DefaultSkin();
  return def == nullptr ? nullptr : def->Find(slotIndex, attachmentName);
}

// The new skin is found before anything is assigned, which is what leaves the skeleton unchanged
// on an unknown name. A slot whose attachment name is in neither the new skin nor the default one
// keeps what it shows.
bool Skeleton::SetSkin(const std::string& skinName) {
  const Skin* next = nullptr;
  if (!skinName.empty() && skinName != "default") {
    for (const Skin& s : data_->skins)
      if (s.name == skinName) next = &s;
    if (next == nullptr) return false;
  }
  skin_ = next;
  for (Slot& s : slots_)
    if (s.attachment != nullptr)
      if (const AttachmentData* a = GetAttachment(s.data->index, s.attachment->name)) s.attachment = a;
  return true;
}

bool Skeleton::SetAttachment(const std::string& slotName, const std::string& attachmentName) {
  Slot* s = FindSlot(slotName);
  if (s == nullptr) return false;
  if (attachmentName.empty()) {
    s->attachment = nullptr;
    return true;
  }
  const AttachmentData* a = GetAttachment(s->data->index, attachmentName);
  if (a == nullptr) return false;
  s->attachment = a;
  return true;
}

// One forward pass is enough because a parent's matrix is computed before its children read it.
// For example, a root at (10, 0) rotated by 90 degrees places a child with local position (5, 0)
// at (10, 5).
void Skeleton::UpdateWorldTransform() {
  for (Bone& b : bones_) {
    const Affine2 local = Affine2::TRS({b.x, b.y}, b.rotation, {b.scaleX, b.scaleY});
    b.world = b.parent != nullptr ? b.parent->world * local : local;
  }
}

}  // namespace ls
