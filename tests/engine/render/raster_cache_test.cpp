#include "engine/render/raster_cache.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.hpp"
#include "engine/render/image_loader.hpp"
#include "render_fixture.hpp"

namespace ls {
namespace {

namespace fs = std::filesystem;

struct TempDir {
  fs::path path;
  TempDir() {
    path = fs::temp_directory_path() /
           ("liftshine_raster_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempDir() { fs::remove_all(path); }
};

void WriteFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

std::string Svg(const char* fill) {
  return std::string(
             "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\"><rect width=\"40\" "
             "height=\"20\" rx=\"6\" fill=\"") +
         fill + "\"/></svg>";
}

bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
  if (a->w != b->w || a->h != b->h) return false;
  for (int y = 0; y < a->h; ++y)
    if (std::memcmp(static_cast<uint8_t*>(a->pixels) + y * a->pitch,
                    static_cast<uint8_t*>(b->pixels) + y * b->pitch, static_cast<size_t>(a->w) * 4) != 0)
      return false;
  return true;
}

// A picture is drawn once per content and size: the second load is a hit with the same pixels, a
// new size or an edited file is a miss, and a damaged entry (cut short, overwritten, of another
// size) is noticed, rasterised again and rewritten.
TEST(RasterDiskCache, HitMissAndCorruptEntriesRebuilt) {
  TempDir t;
  const fs::path svg = t.path / "pic.svg";
  WriteFile(svg, Svg("#ff0000"));
  RasterDiskCache disk((t.path / "cache").string());
  std::string why, note;
  SDL_Surface* plain = RasteriseSvg(svg.string(), 2.0f, &why);
  ASSERT_NE(plain, nullptr) << why;
  SDL_Surface* first = RasteriseSvg(svg.string(), 2.0f, &why, &disk, &note);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(disk.misses, 1);
  EXPECT_EQ(disk.stored, 1);
  const uint64_t content = HashBytes(Svg("#ff0000").data(), Svg("#ff0000").size());
  const std::string entry = disk.EntryPath(content, 80, 40);
  ASSERT_TRUE(fs::exists(entry)) << entry;
  SDL_Surface* second = RasteriseSvg(svg.string(), 2.0f, &why, &disk, &note);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(disk.hits, 1);
  EXPECT_TRUE(SamePixels(plain, second));
  EXPECT_TRUE(note.empty()) << note;
  // Another size and another content are misses of their own.
  SDL_Surface* bigger = RasteriseSvg(svg.string(), 3.0f, &why, &disk, &note);
  ASSERT_NE(bigger, nullptr);
  EXPECT_EQ(bigger->w, 120);
  WriteFile(svg, Svg("#0000ff"));
  SDL_Surface* blue = RasteriseSvg(svg.string(), 2.0f, &why, &disk, &note);
  ASSERT_NE(blue, nullptr);
  EXPECT_EQ(disk.misses, 3);
  EXPECT_EQ(static_cast<uint8_t*>(blue->pixels)[40 * 4 + 20 * blue->pitch + 2],
            255);  // blue, not the red entry
  for (SDL_Surface* s : {first, second, bigger, blue}) SDL_FreeSurface(s);

  // Damage the red entry three ways; each load notices, draws the picture again and rewrites it.
  WriteFile(svg, Svg("#ff0000"));
  const auto good = fs::file_size(entry);
  const struct {
    const char* what;
    void (*damage)(const std::string&);
  } cases[] = {
      {"short", [](const std::string& p) { fs::resize_file(p, fs::file_size(p) / 2); }},
      {"pixels do not match",
       [](const std::string& p) {
         std::fstream f(p, std::ios::binary | std::ios::in | std::ios::out);
         f.seekp(200);
         f.write("garbage!", 8);
       }},
      {"not a raster entry", [](const std::string& p) { WriteFile(p, "hello"); }},
  };
  int corrupt = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.damage(entry);
    note.clear();
    SDL_Surface* again = RasteriseSvg(svg.string(), 2.0f, &why, &disk, &note);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(disk.corrupt, ++corrupt);
    EXPECT_NE(note.find("is corrupt"), std::string::npos) << note;
    EXPECT_NE(note.find(entry), std::string::npos) << note;
    EXPECT_TRUE(SamePixels(plain, again));
    EXPECT_EQ(fs::file_size(entry), good);  // rewritten whole
    SDL_FreeSurface(again);
  }
  SDL_FreeSurface(plain);
}

// An entry written by an older version is out of date, not damaged: a plain miss with nothing to
// report, rewritten in the current format (so a warm start after an update logs nothing).
TEST(RasterDiskCache, AnOlderVersionIsAQuietMissAndRewritten) {
  TempDir t;
  const fs::path svg = t.path / "pic.svg";
  WriteFile(svg, Svg("#ff0000"));
  RasterDiskCache disk((t.path / "cache").string());
  std::string why, note;
  SDL_Surface* first = RasteriseSvg(svg.string(), 1.0f, &why, &disk, &note);
  ASSERT_NE(first, nullptr) << why;
  const std::string entry = disk.EntryPath(HashBytes(Svg("#ff0000").data(), Svg("#ff0000").size()), 40, 20);
  {
    std::fstream f(entry, std::ios::binary | std::ios::in | std::ios::out);
    const uint32_t old = 1;
    f.seekp(4);
    f.write(reinterpret_cast<const char*>(&old), 4);
  }
  SDL_Surface* again = RasteriseSvg(svg.string(), 1.0f, &why, &disk, &note);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(disk.corrupt, 0);
  EXPECT_EQ(disk.misses, 2);
  EXPECT_TRUE(note.empty()) << note;
  EXPECT_TRUE(SamePixels(first, again));
  SDL_Surface* hit = RasteriseSvg(svg.string(), 1.0f, &why, &disk, &note);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(disk.hits, 1);  // rewritten in the current format
  for (SDL_Surface* s : {first, again, hit}) SDL_FreeSurface(s);
}

// The folder comes from the app (the cache dir of the command line); an empty one is no cache.
TEST(RasterDiskCache, AnEmptyFolderCachesNothing) {
  RasterDiskCache off("");
  std::string why;
  EXPECT_EQ(off.Find(1, 2, 2, &why), nullptr);
  EXPECT_EQ(off.misses, 0);
}

// Through the render system: a sprite loaded with a disk cache logs a rebuilt entry once as a
// warning naming it, and still draws.
TEST(RasterDiskCache, SpriteLoadsLogARebuiltEntry) {
  TempDir t;
  const fs::path svg = t.path / "pic.svg";
  WriteFile(svg, Svg("#00ff00"));
  test::RenderFixture f;
  auto disk = std::make_shared<RasterDiskCache>((t.path / "cache").string());
  f.render->textures().set_diskCache(disk);
  std::vector<std::string> warnings;
  f.engine.log().AddSink([&](LogLevel lv, std::string_view s) {
    if (lv == LogLevel::Warning) warnings.emplace_back(s);
  });
  ASSERT_NE(f.render->LoadSprite(svg.string(), 10.0f), nullptr);
  EXPECT_EQ(disk->stored, 1);
  for (const auto& e : fs::recursive_directory_iterator(t.path / "cache"))
    if (e.is_regular_file()) WriteFile(e.path(), "broken");
  test::RenderFixture g;
  g.render->textures().set_diskCache(disk);
  g.engine.log().AddSink([&](LogLevel lv, std::string_view s) {
    if (lv == LogLevel::Warning) warnings.emplace_back(s);
  });
  ASSERT_NE(g.render->LoadSprite(svg.string(), 10.0f), nullptr);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("Render: raster cache entry"), std::string::npos) << warnings[0];
  EXPECT_EQ(disk->stored, 2);
}

}  // namespace
}  // namespace ls
