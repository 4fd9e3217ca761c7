// SkeletonData: the immutable description of one skeleton as loaded from assets/skeletons/*.json
// (see docs/skeleton-format.md): bones with their setup pose, slots in setup draw order, the
// attachments of the default skin, and the animations with their timelines. Many Skeletons share
// one SkeletonData through a shared_ptr; nothing here changes after loading.
// Coordinates are skeleton units with y up; angles are degrees, counter-clockwise.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/skeletal/animation.hpp"

namespace ls {

struct BoneData {
  std::string name;
  int index = 0;
  int parent = -1;  // index of the parent bone, always lower than this bone's index
  float x = 0.0f;
  float y = 0.0f;
  float rotation = 0.0f;
  float scaleX = 1.0f;
  float scaleY = 1.0f;
  float length = 0.0f;  // authoring aid only (debug drawing)
};

// What an attachment draws. Shapes are turned into triangles at load time; a sprite is one quad
// whose texture the renderer resolves by path.
enum class AttachmentKind { Shape, Sprite };

struct AttachmentData {
  std::string name;
  AttachmentKind kind = AttachmentKind::Shape;
  Color color = Color::White();  // multiplied with the skeleton and slot colours
  // Local placement on the slot's bone as authored; the loader bakes it into the points below.
  Vec2 offset{};
  float rotation = 0.0f;
  Vec2 scale{1.0f, 1.0f};
  // Fill triangles in bone space (a sprite's four corners, with `uvs`).
  std::vector<Vec2> points;
  std::vector<int> triangles;
  std::vector<Vec2> uvs;  // sprites only, one per point
  // Shape outline: a ring of quads around `points`, drawn under the fill. Width 0 = none.
  float strokeWidth = 0.0f;
  Color strokeColor{0.1f, 0.1f, 0.15f, 1.0f};
  std::vector<Vec2> strokePoints;  // ring geometry in bone space
  std::vector<int> strokeTriangles;
  // Sprite: image path relative to the assets folder, its size in skeleton units and the pivot
  // (0..1 of the size) that sits on the placement point.
  std::string imagePath;
  float width = 0.0f;
  float height = 0.0f;
  Vec2 pivot{0.5f, 0.5f};
};

struct SlotData {
  std::string name;
  int index = 0;
  int bone = 0;
  std::string attachment;  // setup attachment name, empty = none
  Color color = Color::White();
};

// A skin maps (slot index, attachment name) to an attachment. Only the default skin is used by
// the runtime today; the format allows more for later.
struct Skin {
  std::string name;
  std::vector<std::unordered_map<std::string, AttachmentData>> slots;  // by slot index
  const AttachmentData* Find(int slot, const std::string& attachmentName) const;
};

class SkeletonData {
 public:
  std::string name;  // from the file (or the file name) — used in log lines
  std::string file;  // where it was loaded from, for messages
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;  // setup draw order
  std::vector<Skin> skins;      // skins[0] is "default"
  std::vector<Animation> animations;

  int FindBoneIndex(const std::string& boneName) const;
  int FindSlotIndex(const std::string& slotName) const;
  const BoneData* FindBone(const std::string& boneName) const;
  const SlotData* FindSlot(const std::string& slotName) const;
  const Animation* FindAnimation(const std::string& animationName) const;
  const Skin* DefaultSkin() const { return skins.empty() ? nullptr : &skins.front(); }
};

}  // namespace ls
