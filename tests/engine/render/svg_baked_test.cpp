// The browser build's SVG art: baked at one density by the desktop's rasteriser, resampled to the
// raster scale asked for. It must match what the desktop rasterises directly, in size exactly and
// in pixels closely, for the game's own art and at the scales the game asks for.
#include "engine/render/svg_baked.hpp"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/render/image_loader.hpp"
#include "support/temp_dir.hpp"

namespace ls {
namespace {

struct Surface {
  SDL_Surface* s = nullptr;
  explicit Surface(SDL_Surface* p) : s(p) {}
  ~Surface() {
    if (s != nullptr) SDL_FreeSurface(s);
  }
  const uint8_t* px(int x, int y) const {
    return static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch + x * 4;
  }
};

// Mean absolute difference per channel (0-255), colour weighted by coverage so the invisible
// colour of transparent pixels does not count.
double MeanDifference(const Surface& a, const Surface& b) {
  double sum = 0;
  for (int y = 0; y < a.s->h; ++y)
    for (int x = 0; x < a.s->w; ++x) {
      const uint8_t *p = a.px(x, y), *q = b.px(x, y);
      const double cover = std::max(p[3], q[3]) / 255.0;
      for (int c = 0; c < 3; ++c) sum += cover * std::abs(p[c] - q[c]);
      sum += std::abs(p[3] - q[3]);
    }
  return sum / (4.0 * a.s->w * a.s->h);
}

// Bakes `svg` (copied into dir/art/) as svg_bake does, at `density`.
std::string Bake(const std::string& dir, const std::string& svg, double density) {
  const std::string name = std::filesystem::path(svg).filename().string();
  std::filesystem::create_directories(dir + "/art");
  const std::string copy = dir + "/art/" + name;
  std::filesystem::copy_file(svg, copy, std::filesystem::copy_options::overwrite_existing);
  std::string why;
  Vec2 size;
  EXPECT_TRUE(SvgSize(svg, &size, &why)) << why;
  Surface s(RasteriseSvg(svg, static_cast<float>(density), &why));
  EXPECT_NE(s.s, nullptr) << why;
  EXPECT_EQ(IMG_SavePNG(s.s, (copy + ".png").c_str()), 0);
  const nlohmann::json j = {{"density", density},
                            {"files", {{name, {{"width", size.x}, {"height", size.y}}}}}};
  std::ofstream(dir + "/art/" + kSvgBakeManifest) << j.dump();
  return copy;
}

TEST(SvgBaked, MatchesTheDesktopRasterOfTheGamesArtAtItsScales) {
  testing::TempDir dir;
  // A tool sprite, a UI piece and a whole background: outlines, gradients and thin strokes.
  for (const char* art : {"sprites/tools/hammer.svg", "sprites/ui/bar_fill.svg", "sprites/bg/garage_1.svg"}) {
    const std::string svg = std::string(LIFTSHINE_TEST_ASSETS) + "/" + art;
    ASSERT_TRUE(std::filesystem::exists(svg)) << svg;
    const std::string baked = Bake(dir.path(), svg, 1.5);
    // Shrunk (a sprite authored at 200 px per unit), about 1:1, and grown past the bake.
    for (float scale : {0.514f, 1.0f, 1.029f, 2.0f}) {
      SCOPED_TRACE(std::string(art) + " at " + std::to_string(scale));
      std::string why;
      Surface want(RasteriseSvg(svg, scale, &why));
      Surface got(LoadBakedSvg(baked, scale, &why));
      ASSERT_NE(got.s, nullptr) << why;
      ASSERT_EQ(got.s->w, want.s->w);
      ASSERT_EQ(got.s->h, want.s->h);
      EXPECT_LT(MeanDifference(got, want), scale > 1.5f ? 6.0 : 3.0);
    }
  }
}

TEST(SvgBaked, AtTheBakedScaleThePixelsAreTheBakedOnes) {
  testing::TempDir dir;
  const std::string svg = std::string(LIFTSHINE_TEST_ASSETS) + "/sprites/tools/hammer.svg";
  const std::string baked = Bake(dir.path(), svg, 1.5);
  std::string why;
  Surface want(RasteriseSvg(svg, 1.5f, &why));
  Surface got(LoadBakedSvg(baked, 1.5f, &why));
  ASSERT_NE(got.s, nullptr) << why;
  EXPECT_EQ(MeanDifference(got, want), 0.0);
}

TEST(SvgBaked, ResamplingKeepsTransparentColourOutOfEdges) {
  // A red opaque half beside a fully transparent green half: shrinking must not tint the edge.
  Surface src(SDL_CreateRGBSurfaceWithFormat(0, 8, 2, 32, SDL_PIXELFORMAT_RGBA32));
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 8; ++x) {
      auto* p = static_cast<uint8_t*>(src.s->pixels) + y * src.s->pitch + x * 4;
      const bool red = x < 4;
      p[0] = red ? 255 : 0, p[1] = red ? 0 : 255, p[2] = 0, p[3] = red ? 255 : 0;
    }
  Surface out(ResampleRgba32(src.s, 3, 1));
  ASSERT_NE(out.s, nullptr);
  const uint8_t* edge = out.px(1, 0);
  EXPECT_GT(edge[3], 40);
  EXPECT_LT(edge[3], 215);
  EXPECT_EQ(edge[1], 0) << "green leaked from the transparent side";
  EXPECT_EQ(edge[0], 255);
}

TEST(SvgBaked, BadBakesNameTheFileAndTheFault) {
  testing::TempDir dir;
  const std::string art = dir.path() + "/art";
  std::filesystem::create_directories(art);
  struct Case {
    const char* manifest;  // nullptr: no manifest at all
    const char* expect;
  } cases[] = {
      {nullptr, "svg-bake.json"},
      {"not json", "is not a JSON object"},
      {R"({"density": 0, "files": {}})", "'density' must be a positive number"},
      {R"({"density": 1, "files": []})", "'files' must be an object"},
      {R"({"density": 1, "files": {}})", "has no entry for 'car.svg'"},
      {R"({"density": 1, "files": {"car.svg": {"width": 10}}})", "needs a positive 'width' and 'height'"},
      {R"({"density": 1, "files": {"car.svg": {"width": 10, "height": 5}}})", "cannot read the baked"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.manifest != nullptr ? c.manifest : "(none)");
    std::filesystem::remove(art + "/" + kSvgBakeManifest);
    if (c.manifest != nullptr) std::ofstream(art + "/" + kSvgBakeManifest) << c.manifest;
    std::string why;
    EXPECT_EQ(LoadBakedSvg(art + "/car.svg", 1.0f, &why), nullptr);
    EXPECT_NE(why.find(c.expect), std::string::npos) << why;
  }
}

}  // namespace
}  // namespace ls
