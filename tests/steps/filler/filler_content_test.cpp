// The Filler's skeletal side and its scene data: the finish animation of the chosen option on the
// level's finish phase at preparation and on its current phase (or the in-car view) at completion,
// the tool's own move and rest animations, and the registered fields surviving a template copy
// with their references pointing into the copy.
#include <gtest/gtest.h>

#include "engine/skeletal/skeletal_system.hpp"
#include "engine/skeletal/skeleton_json.hpp"
#include "filler_stage.hpp"

namespace ls::game {
namespace {

using testing::FillerOnlyLevel;
using testing::FillerStage;

// The animations have no keys, since the tests only compare the names of those playing.
constexpr const char* kSkeleton = R"json({
  "skeleton": {"name": "fx"},
  "bones": [{"name": "root"}],
  "animations": {"rest": {}, "rub": {}, "finish_a": {}, "finish_b": {}, "dirty": {}}
})json";

// Reads track 0 only. The result is empty both when the track has no entry and when its entry has
// no animation, so a cleared skeleton compares equal to an empty string.
std::string Playing(SkeletonAnimation& a) {
  const TrackEntry* e = a.AnimationState().GetCurrent(0);
  return e != nullptr && e->animation() != nullptr ? e->animation()->name : std::string();
}

// A filler stage with four skeletons: the tool's skin, the current phase, the finish phase and the
// in-car view. The constructor leaves the level inactive, so a test can still change the filler's
// fields before Begin starts it.
struct AnimatedStage : FillerStage {
  SkeletonAnimation* toolAnim = nullptr;
  SkeletonAnimation* current = nullptr;
  SkeletonAnimation* finish = nullptr;
  SkeletonAnimation* inCar = nullptr;
  AnimatedStage() {
    std::string error;
    // The skeleton data is registered in memory under the key fx, the name each component below
    // refers to. The asset folder does not exist and is not needed.
    SkeletalSystem::Install(engine, "/nonexistent-assets")
        .AddData("fx", ParseSkeletonData(nlohmann::json::parse(kSkeleton), "fx.json", error));
    Build();
    auto make = [&](const char* name, Transform* parent) {
      auto& a = engine.CreateObject(name, parent).AddComponent<SkeletonAnimation>();
      a.skeletonDataAsset = "fx";
      return &a;
    };
    toolAnim = make("ToolSkin", tool);
    // Build has already put the two corner points under the tool, so the skin is moved ahead of
    // them to be its first child.
    toolAnim->transform().SetSiblingIndex(0);
    current = make("Current", nullptr);
    finish = make("Finish", nullptr);
    inCar = make("InCar", nullptr);
    level->currentPhase = Handle<SkeletonAnimation>(current);
    level->finishPhase = Handle<SkeletonAnimation>(finish);
    level->currentPhaseInCar = Handle<SkeletonAnimation>(inCar);
    Filler& f = level->filler;
    f.isAnim = true;
    f.fillAnimStr = "rub";
    f.finishAnimStr = "rest";
    f.arrAnim = {"finish_a", "finish_b"};
    // The index counts from 0, so 1 selects finish_b. Choosing the second entry tells a real
    // choice from a default to the first.
    level->chosenStepIndex = 1;
    // Gives the current phase something to play, so that an empty result in the in-car case shows
    // it was cleared and not merely unused.
    current->AnimationState().SetAnimation(0, "dirty", true);
  }
};

TEST(Filler, PlaysTheChosenFinishAndTheToolsOwnAnimations) {
  for (bool inCarView : {false, true}) {
    AnimatedStage st;
    st.level->filler.isNotTrueView = inCarView;
    // Begin runs one frame, in which the level prepares its filler. The finish is therefore chosen
    // and previewed before the tool has arrived.
    st.Begin();
    EXPECT_EQ(st.level->filler.finishAnim, "finish_b") << "the chosen option's finish";
    EXPECT_EQ(Playing(*st.finish), "finish_b") << "previewed on the finish phase";
    ASSERT_TRUE(st.WaitReady());
    EXPECT_EQ(Playing(*st.toolAnim), "rest") << "the tool rests when it arrives";
    st.pointer->FeedPress(st.ToScreen({0, 0}));
    st.engine.Frame();
    // The move is small on purpose: at a radius of 0.5 the tool covers only the grid point at the
    // origin, one of 15, so the step keeps running and the rub can be seen.
    st.pointer->FeedMove(st.ToScreen({0.2f, 0}));
    st.engine.Frame();
    EXPECT_EQ(Playing(*st.toolAnim), "rub") << "and rubs while it moves";
    st.pointer->FeedRelease(st.ToScreen({0.2f, 0}));
    st.engine.Frame();
    EXPECT_EQ(Playing(*st.toolAnim), "rest");
    // From the centre, the farthest corner of the 4 x 2 area is about 2.24 away, so a radius of 20
    // covers the whole grid and a single check completes the step.
    st.level->filler.fillRadius = 20.0f;
    st.CheckAt({0, 0});
    ASSERT_FALSE(st.level->filler.executing);
    if (inCarView) {
      EXPECT_EQ(Playing(*st.inCar), "finish_b");
      EXPECT_EQ(Playing(*st.current), "") << "the outside view is cleared all the same";
    } else {
      EXPECT_EQ(Playing(*st.current), "finish_b");
    }
  }
}

TEST(FillerTypes, TheRegisteredFieldsFollowATemplateCopy) {
  FillerStage st;
  // Build also makes sure the Filler types are registered, which the lookups at the end rely on.
  // The level it creates plays no part here.
  st.Build();
  st.engine.types()
      .Register<FillerOnlyLevel>("FillerOnlyLevel")
      .Base<BaseLevel>()
      .Field("filler", &FillerOnlyLevel::filler);
  // A template: an inactive root holding the level, its area and its tool with a trowel.
  GameObject& root = st.engine.CreateObject("Template");
  // The inactive root keeps the template's level from starting while its fields are filled in.
  root.SetActive(false);
  // The order of creation matters: Level, Area and Trowel become children 0, 1 and 2, and the
  // copy's parts are found by those indices.
  GameObject& lo = st.engine.CreateObject("Level", &root.transform());
  auto& level = lo.AddComponent<FillerOnlyLevel>();
  auto& area = st.engine.CreateObject("Area", &root.transform()).AddComponent<BoxCollider2D>();
  GameObject& tool = st.engine.CreateObject("Trowel", &root.transform());
  auto& trowel = tool.AddComponent<Trowel>();
  trowel.upDownLoops = 5;
  trowel.rotationAngle = -90.0f;
  level.filler.fillArea = Handle<Collider2D>(&area);
  level.filler.filler = Handle<Transform>(&tool.transform());
  level.filler.isTrowelTool = true;
  level.filler.fillRadius = 0.7f;
  level.filler.arrAnim = {"a", "b"};

  GameObject& copy = st.engine.Instantiate(root);
  auto* copied = copy.transform().GetChild(0)->gameObject().GetComponent<FillerOnlyLevel>();
  ASSERT_NE(copied, nullptr);
  // Compared with the copy's own child, because a handle still pointing at the template's area
  // would be non-null and look valid.
  EXPECT_EQ(copied->filler.fillArea.Get(),
            copy.transform().GetChild(1)->gameObject().GetComponent<Collider2D>());
  EXPECT_EQ(copied->filler.filler.Get(), copy.transform().GetChild(2));
  EXPECT_TRUE(copied->filler.isTrowelTool);
  EXPECT_FLOAT_EQ(copied->filler.fillRadius, 0.7f);
  EXPECT_EQ(copied->filler.arrAnim, (std::vector<std::string>{"a", "b"}));
  auto* copiedTrowel = copy.transform().GetChild(2)->gameObject().GetComponent<Trowel>();
  ASSERT_NE(copiedTrowel, nullptr);
  EXPECT_EQ(copiedTrowel->upDownLoops, 5);

  // Every scene field can be found by its name, the step base's among them.
  const TypeInfo* info = st.engine.types().Find("Filler");
  ASSERT_NE(info, nullptr);
  // The names are looked up as strings at run time, so renaming a registered field still compiles
  // and shows up only here.
  for (const char* name : {"executing",     "finishAnim",  "soundvfx",   "optionSprites", "iconTool",
                           "arrAnim",       "startupFill", "targetFill", "fillArea",      "filler",
                           "filler2",       "bound1",      "bound2",     "isAnim",        "fillAnimStr",
                           "finishAnimStr", "fillRadius",  "matrixCol",  "matrixRow",     "linePreset",
                           "fillVFX",       "handTUT",     "soundUse",   "soundIdle",     "isTrowelTool"})
    EXPECT_NE(info->FindField(st.engine.types(), name), nullptr) << name;
  const TypeInfo* t = st.engine.types().Find("Trowel");
  ASSERT_NE(t, nullptr);
  // The trowel is attached to an object of its own, whereas a Filler is a plain member of its
  // level.
  EXPECT_TRUE(t->isComponent);
  for (const char* name : {"rotationAngle", "upDownDuration", "upDownLoops", "imageTrowel"})
    EXPECT_NE(t->FindField(st.engine.types(), name), nullptr) << name;
}

}  // namespace
}  // namespace ls::game
