// Skeleton: one posable instance of a SkeletonData. Bones hold their local pose (which animations
// write) and, after UpdateWorldTransform, their matrix in skeleton space. Slots hold the colour and
// the current attachment of each drawn part; `drawOrder` lists the slots back to front.
// The skeleton colour (R, G, B, A) tints everything: rendered alpha = A × slot.A × attachment.A.
// The SkeletonData must outlive the Skeleton (components keep both in one place).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/skeletal/skeleton_data.hpp"

namespace ls {

class Bone {
 public:
  explicit Bone(const BoneData& d) : data(&d) { SetToSetupPose(); }
  const BoneData* data;
  Bone* parent = nullptr;
  float x = 0.0f, y = 0.0f, rotation = 0.0f, scaleX = 1.0f, scaleY = 1.0f;
  Affine2 world{};  // skeleton space, valid after Skeleton::UpdateWorldTransform

  void SetToSetupPose() {
    x = data->x;
    y = data->y;
    rotation = data->rotation;
    scaleX = data->scaleX;
    scaleY = data->scaleY;
  }
  Vec2 WorldPosition() const { return {world.tx, world.ty}; }
};

class Slot {
 public:
  Slot(const SlotData& d, Bone& b) : data(&d), bone(&b) {}
  const SlotData* data;
  Bone* bone;
  Color color = Color::White();
  const AttachmentData* attachment = nullptr;
};

class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);
  Skeleton(const Skeleton&) = delete;
  Skeleton& operator=(const Skeleton&) = delete;

  const SkeletonData& data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& dataPtr() const { return data_; }

  std::vector<Bone>& bones() { return bones_; }
  const std::vector<Bone>& bones() const { return bones_; }
  std::vector<Slot>& slots() { return slots_; }
  const std::vector<Slot>& slots() const { return slots_; }
  std::vector<Slot*> drawOrder;  // back to front

  Bone* FindBone(const std::string& name);
  Slot* FindSlot(const std::string& name);
  Bone* RootBone() { return bones_.empty() ? nullptr : &bones_.front(); }

  // Bones (and constraints, when we have them) and slots back to the setup pose.
  void SetToSetupPose();
  // Bones only: slots keep the colours and attachments the last animation gave them.
  void SetBonesToSetupPose();
  // Slot colours, attachments and the draw order.
  void SetSlotsToSetupPose();
  // Sets a slot's attachment by name (current skin, then the default skin); an empty name clears
  // it. False (and the slot unchanged) when neither skin has such an attachment for the slot.
  bool SetAttachment(const std::string& slotName, const std::string& attachmentName);
  const AttachmentData* GetAttachment(int slotIndex, const std::string& attachmentName) const;
  // Attachments are looked up in this skin first, then in the default skin. Slots showing an
  // attachment of the old skin (by name) switch to the new skin's attachment of the same name.
  // False (nothing changed) for an unknown skin name; "" or "default" goes back to the default.
  bool SetSkin(const std::string& skinName);
  const Skin* skin() const { return skin_; }

  void UpdateWorldTransform();

  // Whole-skeleton tint; Initialize(true) of a component resets it to white.
  float R = 1.0f, G = 1.0f, B = 1.0f, A = 1.0f;

 private:
  std::shared_ptr<const SkeletonData> data_;
  const Skin* skin_ = nullptr;  // null: the default skin only
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
};

}  // namespace ls
