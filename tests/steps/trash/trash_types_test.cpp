// The scene-data names of TrashCollect, DraggableTrash and AirBlow: every field a level template
// sets is found by name, and a template copy points the steps at the copied bin, pieces, blower
// and leaves rather than at the template's.
#include <gtest/gtest.h>

#include "engine/core/type_registry.hpp"
#include "game/Gameplay/BaseLevel.hpp"
#include "game/Gameplay/Steps/AirBlow.hpp"
#include "game/Gameplay/Steps/TrashCollect.hpp"
#include "trash_stage.hpp"

namespace ls::game {
namespace {

// Registers the trash types and this level, builds an inactive template tree, clones it with
// Instantiate and checks that the handles in the clone resolve to the clone's own objects. The
// level holds both steps by value, so the copy reaches their fields through the level's registered
// "collect" and "blow". Registration therefore has to come before Instantiate. The last part asks
// the same registry for each type and looks its fields up by the names that level templates use.
class TrashAndBlowLevel : public ComponentT<TrashAndBlowLevel, BaseLevel> {
 public:
  TrashCollect collect;
  AirBlow blow;
};

TEST(TrashTypes, TheRegisteredFieldsFollowATemplateCopy) {
  testing::TrashStage st;
  TypeRegistry& types = st.engine.types();
  RegisterTrashTypes(types);
  types.Register<TrashAndBlowLevel>("TrashAndBlowLevel")
      .Base<BaseLevel>()
      .Field("collect", &TrashAndBlowLevel::collect)
      .Field("blow", &TrashAndBlowLevel::blow);

  GameObject& root = st.engine.CreateObject("Template");
  // Switched off before anything is added, so every component below joins an inactive hierarchy.
  root.SetActive(false);
  // Creation order under the root fixes the child indexes the checks rely on: Level 0, Bin 1,
  // Trash 2, Blower 3, Leaf 4. A new child belongs after these, or the GetChild calls on the copy
  // must change.
  auto& level = st.engine.CreateObject("Level", &root.transform()).AddComponent<TrashAndBlowLevel>();
  Transform& bin = st.engine.CreateObject("Bin", &root.transform()).transform();
  auto& front = st.engine.CreateObject("Front", &bin).AddComponent<SkeletonAnimation>();
  GameObject& group = st.engine.CreateObject("Trash", &root.transform());
  GameObject& piece = st.engine.CreateObject("Piece", &group.transform());
  piece.AddComponent<Rigidbody2D>();
  piece.AddComponent<BoxCollider2D>();
  auto& trash = piece.AddComponent<DraggableTrash>();
  Transform& blower = st.engine.CreateObject("Blower", &root.transform()).transform();
  auto& leaf = st.engine.CreateObject("Leaf", &root.transform()).AddComponent<Rigidbody2D>();
  level.collect.trashCan = Handle<Transform>(&bin);
  level.collect.trashBin1 = Handle<SkeletonAnimation>(&front);
  level.collect.trash = {Handle<DraggableTrash>(&trash)};
  level.blow.blower = Handle<Transform>(&blower);
  level.blow.trash = {Handle<Rigidbody2D>(&leaf)};
  // Plain numbers beside the handles: the copy must carry 0.9 and 7 over unchanged, while the
  // handles must be pointed elsewhere.
  level.blow.cleanRadius = 0.9f;
  level.blow.blowForce = 7.0f;

  GameObject& copy = st.engine.Instantiate(root);
  auto* copied = copy.transform().GetChild(0)->gameObject().GetComponent<TrashAndBlowLevel>();
  ASSERT_NE(copied, nullptr);
  Transform* copiedBin = copy.transform().GetChild(1);
  EXPECT_EQ(copied->collect.trashCan.Get(), copiedBin);
  EXPECT_EQ(copied->collect.trashBin1.Get(),
            copiedBin->GetChild(0)->gameObject().GetComponent<SkeletonAnimation>());
  // An assert, because the next check indexes element 0.
  ASSERT_EQ(copied->collect.trash.size(), 1u);
  EXPECT_EQ(copied->collect.trash[0].Get(),
            copy.transform().GetChild(2)->GetChild(0)->gameObject().GetComponent<DraggableTrash>());
  // States outright that the handle left the template, whose piece is still alive and would also
  // resolve.
  EXPECT_NE(copied->collect.trash[0].Get(), &trash);
  EXPECT_EQ(copied->blow.blower.Get(), copy.transform().GetChild(3));
  ASSERT_EQ(copied->blow.trash.size(), 1u);
  EXPECT_EQ(copied->blow.trash[0].Get(),
            copy.transform().GetChild(4)->gameObject().GetComponent<Rigidbody2D>());
  EXPECT_FLOAT_EQ(copied->blow.cleanRadius, 0.9f);
  EXPECT_FLOAT_EQ(copied->blow.blowForce, 7.0f);

  const TypeInfo* collect = types.Find("TrashCollect");
  const TypeInfo* blow = types.Find("AirBlow");
  const TypeInfo* piece_ = types.Find("DraggableTrash");
  ASSERT_NE(collect, nullptr);
  ASSERT_NE(blow, nullptr);
  ASSERT_NE(piece_, nullptr);
  EXPECT_TRUE(piece_->isComponent);
  // Streaming the name shows which field is missing, since the loop shares one expectation.
  for (const char* f :
       {"executing", "finishAnim", "soundvfx", "trashCan", "trashBin1", "smoke", "trashBin2", "trash"})
    EXPECT_NE(collect->FindField(types, f), nullptr) << f;
  for (const char* f : {"executing", "soundvfx", "blower", "bound1", "bound2", "cleanRadius", "blowForce",
                        "vfx", "trash", "handTUT"})
    EXPECT_NE(blow->FindField(types, f), nullptr) << f;
}

}  // namespace
}  // namespace ls::game
