/*
 * Checks that the advert debug overlay draws something on a listed test device and nothing
 * elsewhere, by rendering the ImGui layer into a target that only counts indices.
 */
#include "engine/ui/imgui_layer.hpp"
#include "game_services_fixture.hpp"

namespace ls::game {
namespace {

using testing::ServicesGame;

class CountingTarget : public DrawTarget {
 public:
  void DrawGeometry(const Texture*, const Vertex*, int, const int*, int indexCount) override {
    indices += indexCount;
  }
  void SetClipRect(const int*) override {}
  int width() const override { return 1080; }
  int height() const override { return 1920; }
  int indices = 0;
};

int DrawnIndices(ServicesGame& g) {
  CountingTarget t;
  g.engine.GetSystem<ImGuiLayer>()->Render(t);
  return t.indices;
}

TEST(AdsDebugOverlay, DrawnOnATestDeviceOnly) {
  for (bool testDevice : {false, true}) {
    ServicesGame g;
    ImGuiLayer::Install(g.engine);
    // Read before the controllers are added, because the id has to go into their TestDevices list.
    const std::string id = g.svc.nativePlugin->advertisingId();
    g.AddControllers({{"AdConfigParam", "{}"}, {"TestDevices", testDevice ? "[\"" + id + "\"]" : "[]"}});
    g.RunFor(2.0);
    EXPECT_EQ(g.ads->IsTestDevice(), testDevice);
    // On a test device the adverts are still not initialised after two seconds.
    EXPECT_EQ(g.ads->isInitialized, !testDevice);
    const int drawn = DrawnIndices(g);
    if (testDevice)
      EXPECT_GT(drawn, 0);
    else
      EXPECT_EQ(drawn, 0);
  }
}

}  // namespace
}  // namespace ls::game
