// A step with zoomCamera set: SetStepData moves the main camera to the step's target point and
// size over zoomTime, and the completion wrapper zooms it back to the data controller's default
// (position 0,0, camsize) before the level's callback runs. The zoom starts inside SetStepData,
// so the step must already know its level there.
#include <gtest/gtest.h>

#include "machines_fixture.hpp"

namespace ls::game {
namespace {

using testing::MachineLevel;
using testing::MachineStage;

TEST(StepZoom, ZoomsToTheTargetAndBackBeforeTheLevelGoesOn) {
  MachineStage s;
  Transform& target = s.Point("CameraTarget", {3, -2, 0});
  Camera* cam = Camera::main(s.engine);
  ASSERT_NE(cam, nullptr);
  s.Begin([&target](MachineLevel& l) {
    l.dry.zoomCamera = true;
    l.dry.targetCameraSize = 6.0f;
    l.dry.zoomTime = 0.5f;
    l.dry.targetCameraPosition = Handle<Transform>(&target);
    l.dry.SetStepData(l, l.Counter());
  });
  EXPECT_EQ(s.level->dry.level, s.level);
  // Half way the size is between the two; after zoomTime it is the target's.
  s.Run(0.25);
  EXPECT_LT(cam->orthographicSize, 10.0f);
  EXPECT_GT(cam->orthographicSize, 6.0f);
  s.Run(0.5);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 6.0f);
  EXPECT_NEAR(cam->transform().position().x, 3.0f, 1e-4f);
  EXPECT_NEAR(cam->transform().position().y, -2.0f, 1e-4f);

  // Completion: the level's callback waits for the zoom back to the default view.
  s.level->dry.onComplete();
  s.Run(0.25);
  EXPECT_EQ(s.level->completions, 0);
  s.Run(0.5);
  EXPECT_EQ(s.level->completions, 1);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 10.0f);
  EXPECT_NEAR(cam->transform().position().x, 0.0f, 1e-4f);
  EXPECT_NEAR(cam->transform().position().y, 0.0f, 1e-4f);
  bool completeNamesTheStep = false;
  for (const auto& e : s.trace)
    if (e.value("ev", "") == "step" && e.value("action", "") == "complete")
      completeNamesTheStep = e.value("step", "") == "DryMachine";
  EXPECT_TRUE(completeNamesTheStep);
}

}  // namespace
}  // namespace ls::game
