// Sprites requested before their pixels (RenderSystem::RequestSprite): sized at once, made on a
// worker or on the game thread, realised by the frame budget or by the first read, and the same
// sprite as an immediate load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.hpp"
#include "engine/render/image_loader.hpp"
#include "engine/render/raster_cache.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "render_fixture.hpp"
#include "support/temp_dir.hpp"

namespace ls {
namespace {
namespace requested_sprite_test {

namespace fs = std::filesystem;

// The shared fresh folder of one test, as a path.
struct TempDir {
  ls::testing::TempDir dir;
  fs::path path{dir.path()};
};

// A 40x20 SVG: its left half `left`, its right half transparent, so the hull is the left half.
std::string HalfSvg(const char* left) {
  return std::string(
             "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\"><rect width=\"20\" "
             "height=\"20\" fill=\"") +
         left + "\"/></svg>";
}

fs::path Write(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
  return p;
}

// With and without the worker thread: a requested sprite has the immediate load's size, density
// and pivot before any pixel exists, gets them from the frame budget or the first read, and ends
// with the same texture size and outline as LoadSprite's. A second request is the same sprite.
TEST(RequestedSprite, SizedNowPixelsLaterSameAsALoad) {
  for (const bool background : {true, false}) {
    SCOPED_TRACE(background ? "worker" : "game thread");
    TempDir t;
    const std::string svg = Write(t.path / "half.svg", HalfSvg("#ff0000")).string();
    test::RenderFixture f;
    f.render->set_backgroundRaster(background);
    f.render->set_realiseBudget(0.0);  // only reads realise
    const SpritePtr loaded = f.render->LoadSprite(svg, 20.0f, {0.25f, 0.5f});
    ASSERT_NE(loaded, nullptr);
    test::RenderFixture g;
    g.render->set_backgroundRaster(background);
    g.render->set_realiseBudget(0.0);
    const SpritePtr s = g.render->RequestSprite(svg, 20.0f, {0.25f, 0.5f});
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->realised());
    EXPECT_EQ(s->texture, nullptr);
    EXPECT_EQ(s->PixelSize(), loaded->PixelSize());
    EXPECT_EQ(s->size(), loaded->size());
    EXPECT_EQ(s->pixelsPerUnit, loaded->pixelsPerUnit);
    EXPECT_EQ(s->LocalMin(), loaded->LocalMin());
    EXPECT_EQ(g.render->pendingSprites(), 1u);
    EXPECT_EQ(g.render->RequestSprite(svg, 20.0f, {0.25f, 0.5f}), s);
    EXPECT_EQ(g.render->pendingSprites(), 1u);

    // Drawing reads the pixels: the frame shows the red half.
    GameObject& obj = g.engine.CreateObject("half");
    obj.AddComponent<SpriteRenderer>().sprite = s;
    g.Draw();
    EXPECT_TRUE(s->realised());
    ASSERT_NE(s->texture, nullptr);
    EXPECT_EQ(s->texture->width, static_cast<int>(loaded->PixelSize().x));
    EXPECT_EQ(s->texture->height, static_cast<int>(loaded->PixelSize().y));
    EXPECT_EQ(s->outline, loaded->outline);
    EXPECT_TRUE(test::Near(g.At({-0.2f, 0.0f}), test::kRed)) << test::Str(g.At({-0.2f, 0.0f}));
    // Realised by the read, it is dropped from the queue without work.
    EXPECT_EQ(g.render->RealisePending(1.0), 0);
    EXPECT_EQ(g.render->pendingSprites(), 0u);
    // LoadSprite of a requested sprite hands it over realised.
    const SpritePtr other = g.render->RequestSprite(svg, 10.0f);
    EXPECT_FALSE(other->realised());
    EXPECT_EQ(g.render->LoadSprite(svg, 10.0f), other);
    EXPECT_TRUE(other->realised());
  }
}

// The Render phase realises what waits, oldest first, within its budget (one sprite at least), in
// frames that draw nothing too; a budget of 0 leaves them to their first read.
TEST(RequestedSprite, TheFrameBudgetRealisesThemInOrder) {
  TempDir t;
  test::RenderFixture f;
  f.render->set_drawOnDemand(true);  // no frame is drawn: only the budget realises
  f.render->set_backgroundRaster(false);
  std::vector<SpritePtr> sprites;
  for (const char* c : {"#ff0000", "#00ff00", "#0000ff"}) {
    const std::string svg = Write(t.path / (std::string(c + 1) + ".svg"), HalfSvg(c)).string();
    sprites.push_back(f.render->RequestSprite(svg, 20.0f));
    ASSERT_NE(sprites.back(), nullptr);
  }
  f.render->set_realiseBudget(0.0);
  f.engine.Frame();
  for (const SpritePtr& s : sprites) EXPECT_FALSE(s->realised());
  // A tiny budget still realises one a frame, the oldest first.
  f.render->set_realiseBudget(1e-9);
  f.engine.Frame();
  EXPECT_TRUE(sprites[0]->realised());
  EXPECT_FALSE(sprites[1]->realised());
  f.engine.Frame();
  EXPECT_TRUE(sprites[1]->realised());
  EXPECT_FALSE(sprites[2]->realised());
  EXPECT_EQ(f.render->pendingSprites(), 1u);
  f.render->set_realiseBudget(1.0);
  f.engine.Frame();
  EXPECT_TRUE(sprites[2]->realised());
  EXPECT_EQ(f.render->framesDrawn(), 0u);
  EXPECT_EQ(f.render->pendingSprites(), 0u);
}

// Bad files: one that is not an SVG fails at the request with a message naming it; one whose pixels
// cannot be made (deleted after the request) keeps no texture, and the log names it. A sprite
// realised after its render system is gone simply has no texture.
TEST(RequestedSprite, FailuresAreLoggedByNameAndNothingOutlivesTheRenderer) {
  TempDir t;
  std::vector<std::string> errors;
  SpritePtr orphan;
  {
    test::RenderFixture f;
    f.render->set_backgroundRaster(false);
    f.render->set_realiseBudget(0.0);
    f.engine.log().AddSink([&](LogLevel lv, std::string_view s) {
      if (lv == LogLevel::Error) errors.emplace_back(s);
    });
    const std::string junk = Write(t.path / "junk.svg", "not a picture").string();
    EXPECT_EQ(f.render->RequestSprite(junk), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(junk), std::string::npos) << errors[0];

    const std::string gone = Write(t.path / "gone.svg", HalfSvg("#00ff00")).string();
    const SpritePtr s = f.render->RequestSprite(gone, 20.0f);
    ASSERT_NE(s, nullptr);
    fs::remove(gone);
    s->Realise();
    EXPECT_TRUE(s->realised());
    EXPECT_EQ(s->texture, nullptr);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[1].find(gone), std::string::npos) << errors[1];

    const std::string kept = Write(t.path / "kept.svg", HalfSvg("#0000ff")).string();
    orphan = f.render->RequestSprite(kept, 20.0f);
    ASSERT_NE(orphan, nullptr);
  }
  orphan->Realise();
  EXPECT_TRUE(orphan->realised());
  EXPECT_EQ(orphan->texture, nullptr);
}

// The disk cache keeps each SVG's own size by content, so a warm start sizes sprites without
// parsing them; a damaged size entry is noticed, dropped and read again from the SVG.
TEST(RequestedSprite, SvgSizesComeFromTheDiskCache) {
  TempDir t;
  const std::string svg = Write(t.path / "half.svg", HalfSvg("#ff0000")).string();
  RasterDiskCache disk((t.path / "cache").string());
  const uint64_t content = HashBytes(HalfSvg("#ff0000").data(), HalfSvg("#ff0000").size());
  double w = 0, h = 0;
  EXPECT_FALSE(disk.FindSize(content, &w, &h));
  Vec2 size;
  std::string why;
  ASSERT_TRUE(SvgSize(svg, &size, &why, &disk)) << why;
  EXPECT_EQ(size, (Vec2{40, 20}));
  ASSERT_TRUE(disk.FindSize(content, &w, &h));
  EXPECT_EQ(w, 40.0);
  EXPECT_EQ(h, 20.0);
  // The entry, not the file, answers: a stored size stands for this content.
  ASSERT_TRUE(disk.StoreSize(content, 41.0, 22.0));
  ASSERT_TRUE(SvgSize(svg, &size, &why, &disk));
  EXPECT_EQ(size, (Vec2{41, 22}));
  // Damaged: dropped, counted, and the SVG is read again.
  const fs::path entry = t.path / "cache" / "sprites";
  for (const auto& e : fs::directory_iterator(entry))
    if (e.path().extension() == ".size") Write(e.path(), "LSSZ");
  ASSERT_TRUE(SvgSize(svg, &size, &why, &disk));
  EXPECT_EQ(size, (Vec2{40, 20}));
  EXPECT_EQ(disk.corrupt, 1);
  ASSERT_TRUE(disk.FindSize(content, &w, &h));
  EXPECT_EQ(w, 40.0);
}

}  // namespace requested_sprite_test
}  // namespace
}  // namespace ls
