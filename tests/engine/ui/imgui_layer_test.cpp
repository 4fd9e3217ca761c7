#include "engine/ui/imgui_layer.hpp"

#include <gtest/gtest.h>
#include <imgui.h>

#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "ui_fixture.hpp"

namespace ls {
namespace {

struct ImGuiFixture : test::UiFixture {
  std::shared_ptr<test::MemoryTextureFactory> textures = std::make_shared<test::MemoryTextureFactory>();
  ImGuiLayer& layer;
  test::RecordingTarget target;
  GameObject& owner = engine.CreateObject("debug");
  int presses = 0;

  ImGuiFixture() : layer((ui.set_textureFactory(textures), ImGuiLayer::Install(engine))) {
    layer.AddDrawCallback(Handle<Object>(&owner), [this] {
      ImGui::SetNextWindowPos(ImVec2(100, 100));
      ImGui::SetNextWindowSize(ImVec2(400, 300));
      ImGui::Begin("Ads");
      ImGui::SetCursorPos(ImVec2(20, 60));
      if (ImGui::Button("Show rewarded", ImVec2(300, 80))) ++presses;
      ImGui::End();
    });
  }
  void Frame() {
    engine.Frame();
    target.calls.clear();
    layer.Render(target);
  }
};

TEST(ImGuiLayer, DrawsThroughTheTargetWithItsFontAtlas) {
  ImGuiFixture f;
  f.Frame();
  ASSERT_FALSE(f.target.calls.empty());
  EXPECT_EQ(f.textures->created, 1);
  bool textured = false;
  for (const auto& c : f.target.calls) textured = textured || c.texture != nullptr;
  EXPECT_TRUE(textured);
  // Everything lands inside the window's rectangle (pixels, top-left origin).
  for (const auto& c : f.target.calls)
    for (int i : c.indices) {
      EXPECT_GE(c.vertices[static_cast<size_t>(i)].pos.x, 98.0f);  // anti-aliased edges spill by a pixel
      EXPECT_LE(c.vertices[static_cast<size_t>(i)].pos.x, 502.0f);
    }
}

TEST(ImGuiLayer, PointerTapsReachWidgetsAndOwnersEndTheirWindows) {
  ImGuiFixture f;
  f.Frame();
  // The button spans x 120..420 and y 160..240 from the top; the pointer counts from the bottom.
  const Vec2 at{270, 1920 - 200};
  f.pointer.FeedMove(at);
  f.Frame();
  EXPECT_TRUE(f.layer.WantsPointer());
  // A canvas button under the overlay does not get the press.
  Canvas& canvas = CreateCanvas(f.engine, "Canvas");
  GameObject& cover = CreateUiObject(f.engine, "cover", &canvas.transform());
  static_cast<RectTransform&>(cover.transform()).StretchToParent();
  cover.AddComponent<Image>();
  int canvasClicks = 0;
  cover.AddComponent<Button>().onClick.AddListener([&] { ++canvasClicks; });
  f.pointer.FeedPress(at);
  f.pointer.FeedRelease(at);  // a tap inside one frame still reaches ImGui as press then release
  f.Frame();
  f.Frame();
  EXPECT_EQ(f.presses, 1);
  EXPECT_EQ(canvasClicks, 0);
  EXPECT_TRUE(f.ui.IsPointerOverUI());
  f.engine.Destroy(f.owner);
  f.Frame();
  EXPECT_EQ(f.layer.callbackCount(), 0);
  EXPECT_TRUE(f.target.calls.empty());
  EXPECT_FALSE(f.layer.WantsPointer());
}

TEST(ImGuiLayer, RichTextSplitsBoldSpans) {
  using R = std::vector<RichRun>;
  EXPECT_EQ(SplitRichText("<b>Native Count:</b> 3"), (R{{true, "Native Count:"}, {false, " 3"}}));
  EXPECT_EQ(SplitRichText("plain"), (R{{false, "plain"}}));
  EXPECT_EQ(SplitRichText("a <b>b</b> c <b>d"), (R{{false, "a "}, {true, "b"}, {false, " c "}, {true, "d"}}));
  EXPECT_TRUE(SplitRichText("").empty());
  // Drawn inside a window it shows the words without the markup (both fonts exist).
  ImGuiFixture f;
  f.layer.AddDrawCallback(Handle<Object>(&f.owner), [&f] {
    ImGui::Begin("Ads");
    f.layer.RichText("<b>Is Initialized:</b> True");
    EXPECT_NE(f.layer.boldFont(), nullptr);
    EXPECT_NE(f.layer.boldFont(), f.layer.regularFont());
    ImGui::End();
  });
  f.Frame();
  EXPECT_FALSE(f.target.calls.empty());
}

}  // namespace
}  // namespace ls
