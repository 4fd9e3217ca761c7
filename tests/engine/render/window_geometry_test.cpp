// The stored window size and place: what is kept, what counts as corrupt, what is off-screen.
#include "engine/platform/window_geometry.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.hpp"

namespace ls {
namespace {

TEST(WindowGeometry, WrittenThenReadGivesTheSameWindow) {
  testing::TempDir dir;
  const std::string path = dir.File("window.json");
  std::string why;
  EXPECT_FALSE(ReadWindowGeometry(path, &why).has_value());
  EXPECT_EQ(why, "");  // no file yet is not an error
  const WindowGeometry g{120, -40, 600, 1000};
  ASSERT_TRUE(WriteWindowGeometry(path, g, &why)) << why;
  const auto back = ReadWindowGeometry(path, &why);
  ASSERT_TRUE(back.has_value()) << why;
  EXPECT_EQ(*back, g);
}

TEST(WindowGeometry, ACorruptFileIsRefusedWithItsReason) {
  struct Case {
    std::string text, reason;
  };
  const std::vector<Case> cases = {
      {"", "not a JSON object"},
      {"{\"x\": 1, \"y\": 2, \"width\": 450", "not a JSON object"},
      {"[1, 2, 450, 800]", "not a JSON object"},
      {R"({"y": 2, "width": 450, "height": 800})", "'x' is not a whole number"},
      {R"({"x": 1.5, "y": 2, "width": 450, "height": 800})", "'x' is not a whole number"},
      {R"({"x": "1", "y": 2, "width": 450, "height": 800})", "'x' is not a whole number"},
      {R"({"x": 1, "y": 2, "width": 0, "height": 800})", "'width' is 0, outside 160 to 16384"},
      {R"({"x": 1, "y": 2, "width": 450, "height": 99999999999})", "'height' is 99999999999, outside"},
      {R"({"x": 1e300, "y": 2, "width": 450, "height": 800})", "'x' is not a whole number"},
      {R"({"x": 9999999, "y": 2, "width": 450, "height": 800})", "'x' is 9999999, outside"},
      {std::string(5000, ' ') + "{}", "larger than 4096 bytes"},
  };
  testing::TempDir dir;
  const std::string path = dir.File("window.json");
  for (const Case& c : cases) {
    std::ofstream(path, std::ios::binary) << c.text;
    std::string why;
    EXPECT_FALSE(ReadWindowGeometry(path, &why).has_value()) << c.text;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.text << " -> " << why;
    EXPECT_NE(why.find(path), std::string::npos) << why;
  }
}

TEST(WindowGeometry, APlaceCountsOnlyWhenADisplayShowsItsTitleStrip) {
  const std::vector<DisplayArea> two = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  struct Case {
    WindowGeometry g;
    bool shown;
  };
  const std::vector<Case> cases = {
      {{100, 100, 450, 800}, true},     // on the first display
      {{2000, 50, 450, 800}, true},     // on the second
      {{1700, 100, 450, 800}, true},    // across both
      {{3300, 100, 450, 800}, false},   // right of everything (the second monitor was unplugged)
      {{-430, 100, 450, 800}, false},   // only 20 px left on screen
      {{-380, 100, 450, 800}, true},    // 70 px: still grabbable
      {{100, 1070, 450, 800}, false},   // its top below the bottom edge
      {{100, -500, 450, 800}, false},   // its title bar above the top edge
      {{2000, 1010, 450, 800}, false},  // below the shorter second display
  };
  for (const Case& c : cases) EXPECT_EQ(GeometryOnDisplays(c.g, two), c.shown) << c.g.x << "," << c.g.y;
  EXPECT_FALSE(GeometryOnDisplays({100, 100, 450, 800}, {}));
}

}  // namespace
}  // namespace ls
