// Runs the built executable on the sandbox scene headless and checks the screenshots it writes:
// full logical size, and a real picture (many colours, the UI and the world both drawn).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include "app/process.hpp"
#include "support/temp_dir.hpp"

namespace ls {
namespace {
namespace sandbox_test {

using testing::ReadFile;
using testing::TempDir;
namespace fs = std::filesystem;

const std::string kBinary = LIFTSHINE_BINARY;

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Loads a PNG as 32-bit RGBA so pixels can be read directly.
Surface LoadRgba(const std::string& path) {
  Surface raw(IMG_Load(path.c_str()));
  if (!raw) return nullptr;
  return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

uint32_t PixelAt(const SDL_Surface& s, int x, int y) {
  const auto* row = static_cast<const uint8_t*>(s.pixels) + static_cast<ptrdiff_t>(y) * s.pitch;
  uint32_t p = 0;
  std::memcpy(&p, row + static_cast<ptrdiff_t>(x) * 4, 4);
  return p;
}

// Distinct colours on a coarse grid over the region [x0, x1) x [y0, y1) (fractions of the image).
size_t ColoursIn(const SDL_Surface& s, double x0, double y0, double x1, double y1) {
  std::set<uint32_t> seen;
  for (int y = static_cast<int>(y0 * s.h); y < static_cast<int>(y1 * s.h); y += 8)
    for (int x = static_cast<int>(x0 * s.w); x < static_cast<int>(x1 * s.w); x += 8)
      seen.insert(PixelAt(s, x, y));
  return seen.size();
}

std::vector<fs::path> Pngs(const std::string& dir) {
  std::vector<fs::path> files;
  if (!fs::is_directory(dir)) return files;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".png") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

TEST(Sandbox, HeadlessRunWritesFullSizePicturesOfTheScene) {
  TempDir d;
  const std::string shots = d.File("shots");
  testing::Exit e = testing::Run(kBinary,
                                 {"--headless", "--scene", "sandbox", "--frames", "120", "--data-dir",
                                  d.File("data"), "--screenshot-dir", shots, "--screenshot-every", "1"},
                                 d.File("out"), d.File("err"));
  ASSERT_TRUE(e.exited);
  ASSERT_EQ(e.code, 0) << ReadFile(d.File("err"));
  const std::string err = ReadFile(d.File("err"));
  EXPECT_EQ(err.find("Assets:"), std::string::npos) << "the scene loads cleanly:\n" << err;

  // 120 frames at 60 per second are 2 s of game time: shots on the first frame and after 1 s.
  const auto files = Pngs(shots);
  ASSERT_GE(files.size(), 2u) << "screenshots in " << shots;
  for (const fs::path& f : files) {
    Surface s = LoadRgba(f.string());
    ASSERT_TRUE(s) << f << ": " << IMG_GetError();
    EXPECT_EQ(s->w, 1080) << f;
    EXPECT_EQ(s->h, 1920) << f;
    // Not one flat colour anywhere that matters: the top UI, the vehicle band and the bottom
    // buttons each show many colours.
    EXPECT_GT(ColoursIn(*s, 0, 0, 1, 1), 200u) << f;
    EXPECT_GT(ColoursIn(*s, 0, 0, 1, 0.25), 20u) << f << " top bar and step slots";
    EXPECT_GT(ColoursIn(*s, 0.1, 0.55, 0.9, 0.8), 20u) << f << " vehicle and lift";
    EXPECT_GT(ColoursIn(*s, 0.2, 0.88, 0.8, 0.98), 5u) << f << " start button";
  }

  // Something moves between the two shots (the skeleton's animation and the particles).
  Surface a = LoadRgba(files.front().string()), b = LoadRgba(files.back().string());
  ASSERT_TRUE(a && b);
  size_t differ = 0;
  for (int y = 0; y < a->h; y += 4)
    for (int x = 0; x < a->w; x += 4) differ += PixelAt(*a, x, y) != PixelAt(*b, x, y) ? 1 : 0;
  EXPECT_GT(differ, 100u) << "the first and the last screenshot differ";
}

}  // namespace sandbox_test
}  // namespace
}  // namespace ls
