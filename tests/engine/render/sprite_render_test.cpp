#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/render/image_loader.hpp"
#include "engine/render/sprite_mask.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "render_fixture.hpp"
#include "support/temp_dir.hpp"

namespace ls {
namespace {

using test::kBlack;
using test::kBlue;
using test::kGreen;
using test::kRed;
using test::kWhite;
using test::Near;
using test::RenderFixture;
using test::Str;

SpriteRenderer& AddSprite(RenderFixture& f, const char* name, SpritePtr s, Vec3 pos) {
  GameObject& o = f.engine.CreateObject(name);
  o.transform().set_position(pos);
  auto& r = o.AddComponent<SpriteRenderer>();
  r.sprite = std::move(s);
  return r;
}

#define EXPECT_PIXEL(f, world, colour)                                                               \
  do {                                                                                               \
    const SDL_Color got_ = (f).At(world);                                                            \
    EXPECT_TRUE(Near(got_, colour)) << "at (" << (world).x << "," << (world).y << "): " << Str(got_) \
                                    << " want " << Str(colour);                                      \
  } while (0)

TEST(SpriteRender, DrawsSpritesWhereTheyAreAndBackgroundElsewhere) {
  RenderFixture f;
  // 20x20 texture pixels at 10 per unit: a 2x2-unit square centred on its object.
  AddSprite(f, "red", f.Solid(20, 20, kRed), {0, 0, 0});
  AddSprite(f, "blue", f.Solid(20, 20, kBlue), {-3, 4, 0});
  SpriteRenderer& tinted = AddSprite(f, "tinted", f.Solid(20, 20, kWhite), {3, -5, 0});
  tinted.color = {0, 1, 0, 1};
  f.camera->backgroundColor = {1, 1, 1, 1};
  f.Draw();
  EXPECT_PIXEL(f, Vec2(0, 0), kRed);
  EXPECT_PIXEL(f, Vec2(0.9f, 0.9f), kRed);
  EXPECT_PIXEL(f, Vec2(1.1f, 0.0f), kWhite);  // just outside the red square
  EXPECT_PIXEL(f, Vec2(-3, 4), kBlue);
  EXPECT_PIXEL(f, Vec2(3, -5), kGreen);
  EXPECT_PIXEL(f, Vec2(-4, -8), kWhite);
  // Half alpha blends with what is under it.
  tinted.color = {1, 1, 1, 0.5f};
  f.Draw();
  const SDL_Color half = f.At({3, -5});
  EXPECT_TRUE(Near(half, {255, 255, 255, 255}, 3)) << Str(half);  // white over white
  f.camera->backgroundColor = {0, 0, 0, 1};
  f.Draw();
  EXPECT_TRUE(Near(f.At({3, -5}), {128, 128, 128, 255}, 3)) << Str(f.At({3, -5}));
}

TEST(SpriteRender, PivotScaleAndRotationPlaceTheQuad) {
  RenderFixture f;
  auto s = std::make_shared<Sprite>(*f.Solid(20, 10, kRed));  // 2 x 1 units
  s->pivot = {0, 0};                                          // bottom-left corner at the transform
  SpriteRenderer& r = AddSprite(f, "r", s, {1, 1, 0});
  f.Draw();
  EXPECT_PIXEL(f, Vec2(1.2f, 1.2f), kRed);
  EXPECT_PIXEL(f, Vec2(2.8f, 1.8f), kRed);
  EXPECT_PIXEL(f, Vec2(0.8f, 1.2f), kBlack);
  r.transform().set_localScale({2, 2, 1});
  r.transform().set_eulerAngles({0, 0, 90});
  f.Draw();
  // Rotated a quarter left about the bottom-left corner, doubled: x in [-1, 1], y in [1, 5].
  EXPECT_PIXEL(f, Vec2(-0.5f, 4.5f), kRed);
  EXPECT_PIXEL(f, Vec2(0.5f, 1.5f), kRed);
  EXPECT_PIXEL(f, Vec2(1.5f, 1.5f), kBlack);
}

TEST(SpriteRender, FlipMirrorsAboutThePivot) {
  RenderFixture f;
  // Left half red, right half green; bottom row blue, so both flips show.
  std::vector<uint8_t> px(20 * 20 * 4, 255);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      uint8_t* p = &px[static_cast<size_t>((y * 20 + x) * 4)];
      const SDL_Color c = y >= 15 ? kBlue : (x < 10 ? kRed : kGreen);
      p[0] = c.r, p[1] = c.g, p[2] = c.b;
    }
  SpriteRenderer& r =
      AddSprite(f, "r", MakeSprite(f.render->textures().CreateRGBA(20, 20, px.data()), 10), {0, 0, 0});
  // An atlas cell: the right half alone, drawn as a 1 x 2 unit sprite.
  GameObject& cellObj = f.engine.CreateObject("cell");
  cellObj.transform().set_position({3, 0, 0});
  cellObj.AddComponent<SpriteRenderer>().sprite = MakeSprite(r.sprite->texture, {10, 0}, {10, 15}, 10);
  struct Case {
    bool fx, fy;
    SDL_Color left, right, bottom, top;
  };
  for (const Case& c :
       {Case{false, false, kRed, kGreen, kBlue, kRed}, Case{true, false, kGreen, kRed, kBlue, kGreen},
        Case{false, true, kRed, kGreen, kRed, kBlue}}) {
    r.flipX = c.fx;
    r.flipY = c.fy;
    f.Draw();
    SCOPED_TRACE(std::string("flipX ") + (c.fx ? "on" : "off") + ", flipY " + (c.fy ? "on" : "off"));
    EXPECT_PIXEL(f, Vec2(-0.5f, 0.1f), c.left);
    EXPECT_PIXEL(f, Vec2(0.5f, 0.1f), c.right);
    EXPECT_PIXEL(f, Vec2(-0.5f, -0.9f), c.bottom);
    EXPECT_PIXEL(f, Vec2(-0.5f, 0.9f), c.top);
  }
  EXPECT_PIXEL(f, Vec2(3.0f, 0.0f), kGreen);
  EXPECT_PIXEL(f, Vec2(3.0f, 0.6f), kGreen);
  EXPECT_PIXEL(f, Vec2(3.0f, -0.6f), kGreen);  // the blue rows are outside the cell
  EXPECT_PIXEL(f, Vec2(3.0f, -0.85f), kBlack);
  EXPECT_PIXEL(f, Vec2(3.6f, 0.0f), kBlack);
}

// A renderable that only notes that it was drawn.
class Probe : public ComponentT<Probe, Renderable> {
 public:
  void Draw(RenderContext&) override {}
};

TEST(SpriteRender, SortsByLayerOrderDepthThenCreation) {
  RenderFixture f;
  struct Case {
    const char* name;
    int layer, order;
    float z;
  };
  const Case cases[] = {{"front-layer", 1, -5, 0}, {"near", 0, 0, -1},       {"far", 0, 0, 3},
                        {"first-made", 0, 0, 0},   {"second-made", 0, 0, 0}, {"high-order", 0, 2, 9},
                        {"low-order", 0, -1, -9}};
  for (const Case& s : cases) {
    GameObject& o = f.engine.CreateObject(s.name);
    o.transform().set_position({0, 0, s.z});
    auto& p = o.AddComponent<Probe>();
    p.sortingLayer = s.layer;
    p.sortingOrder = s.order;
  }
  // Disabled and inactive renderables are not drawn.
  f.engine.CreateObject("disabled").AddComponent<Probe>().set_enabled(false);
  f.engine.CreateObject("inactive").AddComponent<Probe>().gameObject().SetActive(false);
  f.Draw();
  std::vector<std::string> order;
  for (Renderable* r : f.render->drawList()) order.push_back(r->gameObject().name);
  EXPECT_EQ(order, (std::vector<std::string>{"low-order", "far", "first-made", "second-made", "near",
                                             "high-order", "front-layer"}));
  // The later of two equal renderables draws on top, even when it is a re-parented old one.
  SpriteRenderer& a = AddSprite(f, "a", f.Solid(10, 10, kRed), {0, 0, 0});
  AddSprite(f, "b", f.Solid(10, 10, kBlue), {0, 0, 0});
  f.Draw();
  EXPECT_PIXEL(f, Vec2(0, 0), kBlue);
  a.sortingOrder = 1;
  f.Draw();
  EXPECT_PIXEL(f, Vec2(0, 0), kRed);
}

// A soft disc: opaque inside radius 8 of a 20x20 texture, transparent outside.
SpritePtr Disc(RenderFixture& f) {
  std::vector<uint8_t> px(20 * 20 * 4, 255);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - 10.0f, dy = static_cast<float>(y) + 0.5f - 10.0f;
      px[static_cast<size_t>((y * 20 + x) * 4 + 3)] = dx * dx + dy * dy <= 64.0f ? 255 : 0;
    }
  auto tex = f.render->textures().CreateRGBA(20, 20, px.data());
  // Build the outline the way loading does: from the opaque pixels.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), 20, 20, 32, 80, SDL_PIXELFORMAT_RGBA32);
  auto sprite = MakeSprite(tex, 10);
  sprite->outline.clear();
  for (Vec2 p : OpaqueHull(s, 51)) sprite->outline.push_back({p.x / 10.0f - 1.0f, 1.0f - p.y / 10.0f});
  SDL_FreeSurface(s);
  return sprite;
}

TEST(SpriteRender, MasksShowInsideOrOutsideTheMaskShape) {
  RenderFixture f;
  // A big white sprite (6x6 units) and a disc mask of radius 0.8 units at (1, 1).
  SpriteRenderer& big = AddSprite(f, "big", f.Solid(60, 60, kWhite), {0, 0, 0});
  GameObject& maskObj = f.engine.CreateObject("mask");
  maskObj.transform().set_position({1, 1, 0});
  maskObj.AddComponent<SpriteMask>().sprite = Disc(f);
  struct Case {
    SpriteMaskInteraction mode;
    SDL_Color centre, rim, corner, away;
  };
  // `corner` is inside the mask's square but outside its round shape.
  for (const Case& c : {Case{SpriteMaskInteraction::None, kWhite, kWhite, kWhite, kWhite},
                        Case{SpriteMaskInteraction::VisibleInsideMask, kWhite, kWhite, kBlack, kBlack},
                        Case{SpriteMaskInteraction::VisibleOutsideMask, kBlack, kBlack, kWhite, kWhite}}) {
    big.maskInteraction = c.mode;
    f.Draw();
    SCOPED_TRACE("mode " + std::to_string(static_cast<int>(c.mode)));
    EXPECT_PIXEL(f, Vec2(1, 1), c.centre);
    EXPECT_PIXEL(f, Vec2(1.65f, 1.0f), c.rim);
    EXPECT_PIXEL(f, Vec2(1.85f, 1.85f), c.corner);
    EXPECT_PIXEL(f, Vec2(-2, -2), c.away);
  }
  // Disabling the mask: inside shows nothing, outside shows everything.
  maskObj.GetComponent<SpriteMask>()->set_enabled(false);
  big.maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  f.Draw();
  EXPECT_PIXEL(f, Vec2(1, 1), kBlack);
  big.maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
  f.Draw();
  EXPECT_PIXEL(f, Vec2(1, 1), kWhite);
}

TEST(SpriteRender, CustomRangeLimitsWhichRenderersAMaskCuts) {
  RenderFixture f;
  SpriteRenderer& low = AddSprite(f, "low", f.Solid(20, 20, kRed), {-2, 0, 0});
  SpriteRenderer& high = AddSprite(f, "high", f.Solid(20, 20, kBlue), {2, 0, 0});
  low.maskInteraction = high.maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
  high.sortingOrder = 5;
  GameObject& maskObj = f.engine.CreateObject("mask");
  auto& mask = maskObj.AddComponent<SpriteMask>();
  mask.sprite = f.Solid(100, 20, kWhite);  // 10 x 2 units over both
  f.Draw();
  EXPECT_PIXEL(f, Vec2(-2, 0), kBlack);
  EXPECT_PIXEL(f, Vec2(2, 0), kBlack);
  // Orders in (0, 10] only: the order-0 sprite is left alone.
  mask.isCustomRangeActive = true;
  mask.backSortingOrder = 0;
  mask.frontSortingOrder = 10;
  f.Draw();
  EXPECT_PIXEL(f, Vec2(-2, 0), kRed);
  EXPECT_PIXEL(f, Vec2(2, 0), kBlack);
}

TEST(SpriteRender, LoadsSvgAndPngSpritesAndReportsBadFiles) {
  RenderFixture f;
  testing::TempDir dir;
  const std::string svg = dir.File("box.svg");
  {
    std::FILE* out = std::fopen(svg.c_str(), "w");
    ASSERT_NE(out, nullptr);
    std::fputs(
        "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
        "<rect x='0' y='0' width='40' height='20' fill='#00ff00'/></svg>",
        out);
    std::fclose(out);
  }
  SpritePtr s = f.render->LoadSprite(svg, 20.0f);
  ASSERT_TRUE(s);
  EXPECT_NEAR(s->size().x, 2.0f, 1e-4f);  // 40 px at 20 per unit, whatever the raster scale
  EXPECT_NEAR(s->size().y, 1.0f, 1e-4f);
  EXPECT_EQ(f.render->LoadSprite(svg, 20.0f), s);  // cached
  // Scene files name sprites relative to the assets folder.
  f.render->set_assetsDir(dir.path());
  EXPECT_EQ(f.render->LoadSprite("box.svg", 20.0f), s);
  AddSprite(f, "svg", s, {0, 0, 0});
  f.Draw();
  EXPECT_PIXEL(f, Vec2(0.9f, 0.4f), kGreen);
  EXPECT_PIXEL(f, Vec2(1.1f, 0.0f), kBlack);
  // Round trip through a PNG screenshot, then load it back as a sprite.
  const std::string png = dir.File("shots/frame.png");
  ASSERT_TRUE(f.render->SaveScreenshot(png));
  SpritePtr shot = f.render->LoadSprite(png, 10.0f);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->texture->width, 100);
  EXPECT_EQ(shot->texture->height, 200);
  // Missing and corrupt files give a logged error and no sprite.
  const size_t errors = f.engine.log().CountAtLeast(LogLevel::Error);
  EXPECT_FALSE(f.render->LoadSprite(dir.File("missing.png")));
  const std::string bad = dir.File("bad.svg");
  std::FILE* out = std::fopen(bad.c_str(), "w");
  std::fputs("<svg", out);
  std::fclose(out);
  EXPECT_FALSE(f.render->LoadSprite(bad));
  EXPECT_EQ(f.engine.log().CountAtLeast(LogLevel::Error), errors + 2);
}

TEST(SpriteRender, TexturesOutlivingTheBackendDrawNothing) {
  std::shared_ptr<Texture> kept;
  {
    RenderFixture f;
    kept = f.Solid(4, 4, kRed)->texture;
  }
  std::string why;
  auto other = OffscreenBackend::Create(8, 8, &why);
  ASSERT_TRUE(other);
  const Vertex v[3] = {{{0, 0}, {}, {0, 0}}, {{8, 0}, {}, {1, 0}}, {{0, 8}, {}, {0, 1}}};
  const int idx[3] = {0, 1, 2};
  other->target().Clear({0, 0, 0, 1});
  other->target().DrawGeometry(kept.get(), v, 3, idx, 3);
  EXPECT_TRUE(Near(other->PixelAt(1, 1), kBlack));
}

}  // namespace
}  // namespace ls

namespace ls {
namespace {

TEST(Screenshots, PeriodicShotsAndDrawingOnDemand) {
  test::RenderFixture f;
  testing::TempDir dir;
  f.render->set_drawOnDemand(true);
  f.render->SetPeriodicScreenshots(dir.File("shots"), 0.25);
  for (int i = 0; i < 30; ++i) f.engine.Frame();  // half a second of 1/60 s frames
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.File("shots"))) {
    EXPECT_EQ(entry.path().extension(), ".png");
    ++files;
  }
  EXPECT_EQ(files, 2);  // at 0 s and 0.25 s
  EXPECT_EQ(f.render->screenshotsWritten(), 2);
  // Only the captured frames were drawn.
  EXPECT_EQ(f.render->framesDrawn(), 2u);
  // A requested shot is drawn and written at this frame's Present.
  f.render->RequestScreenshot(dir.File("asked.png"));
  f.engine.Frame();
  EXPECT_TRUE(std::filesystem::exists(dir.File("asked.png")));
  EXPECT_EQ(f.render->framesDrawn(), 3u);
  // An unwritable path is a logged error, not a crash; a disk that stays full (/dev/full takes
  // the open and refuses every write) is one error, not one per shot.
  const size_t before = f.engine.log().CountAtLeast(LogLevel::Error);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(f.render->SaveScreenshot("/dev/full"));
  EXPECT_EQ(f.engine.log().CountAtLeast(LogLevel::Error), before + 1);
  EXPECT_FALSE(f.render->SaveScreenshot("/proc/no/such/dir/x.png"));
  EXPECT_EQ(f.engine.log().CountAtLeast(LogLevel::Error), before + 2) << "a new reason is told";
}

}  // namespace
}  // namespace ls

namespace ls {
namespace {

// SDL's software triangle filler shifts the texture on large triangles and on ones that cross
// the target's edge; the target cuts and splits them, so a big turned sprite still maps right.
TEST(SpriteRender, LargeTurnedSpriteCrossingTheEdgeMapsItsTexture) {
  test::RenderFixture f(1080, 1920, 100.0f);
  const int w = 1200, h = 2000;  // 12 x 20 units: wider and taller than the view
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 255);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &px[(static_cast<size_t>(y) * w + static_cast<size_t>(x)) * 4];
      const SDL_Color c = x < w / 2 ? (y < h / 2 ? kRed : kBlue) : (y < h / 2 ? kGreen : kWhite);
      p[0] = c.r, p[1] = c.g, p[2] = c.b;
    }
  GameObject& o = f.engine.CreateObject("big");
  o.transform().set_eulerAngles({0, 0, 2});
  o.AddComponent<SpriteRenderer>().sprite =
      MakeSprite(f.render->textures().CreateRGBA(w, h, px.data()), 100.0f);
  f.Draw();
  // Quadrant centres, turned with the sprite.
  const Affine2 turn = Affine2::TRS({0, 0}, 2.0f, {1, 1});
  EXPECT_PIXEL(f, turn.Apply({-3, 5}), kRed);
  EXPECT_PIXEL(f, turn.Apply({3, 5}), kGreen);
  EXPECT_PIXEL(f, turn.Apply({-3, -5}), kBlue);
  EXPECT_PIXEL(f, turn.Apply({3, -5}), kWhite);
  EXPECT_PIXEL(f, turn.Apply({4.5f, 8.5f}), kGreen);
  EXPECT_PIXEL(f, turn.Apply({-4.5f, -8.5f}), kBlue);
}

}  // namespace
}  // namespace ls

namespace ls {
namespace {

TEST(SpriteRender, ABackendDestroyedFirstLeavesItsTexturesInert) {
  std::string why;
  auto backend = OffscreenBackend::Create(16, 16, &why);
  ASSERT_TRUE(backend);
  Engine engine;
  auto& render = engine.AddSystem(std::make_unique<RenderSystem>(engine, *backend), {Phase::Render});
  const uint8_t px[4] = {255, 0, 0, 255};
  auto tex = render.textures().CreateRGBA(1, 1, px);
  ASSERT_NE(dynamic_cast<SdlTexture&>(*tex).sdl(), nullptr);
  backend.reset();  // the wrong order: the renderer goes while the render system still lives
  EXPECT_EQ(dynamic_cast<SdlTexture&>(*tex).sdl(), nullptr);
  // Destroying the engine (and its texture cache) after this must not touch the freed renderer.
}

}  // namespace
}  // namespace ls

namespace ls {
namespace {

// A close-up draws an SVG sprite from a copy rasterised for the pixels it now covers (a step of
// 2^(1/4) at a time, cached per size), at the same size in world units; drawn no larger than it
// was rasterised for, the sprite itself is drawn, and pictures that are not SVGs never change.
TEST(SpriteRender, CloseUpsRasteriseSvgSpritesForTheirDrawnSize) {
  test::RenderFixture f;  // 10 pixels per unit
  testing::TempDir dir;
  const std::string svg = dir.File("box.svg");
  std::ofstream(svg) << "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
                        "<rect width='40' height='20' fill='#00ff00'/></svg>";
  const SpritePtr base = f.render->LoadSprite(svg, 10.0f);
  ASSERT_TRUE(base);
  ASSERT_EQ(base->texture->width, 40);
  GameObject& o = f.engine.CreateObject("box");
  SpriteRenderer& r = o.AddComponent<SpriteRenderer>();
  r.sprite = base;
  const float size = f.camera->orthographicSize;
  const struct {
    float zoom, objectScale;
    int textureWidth;  // of the sprite drawn
  } cases[] = {
      {1.0f, 1.0f, 40},   {1.15f, 1.0f, 40},  // within a step: the sprite itself
      {2.0f, 1.0f, 80},   {1.9f, 1.0f, 80},   // 2x: four steps up; 1.9x needs the same four
      {2.1f, 1.0f, 96},                       // five steps: 40 x 2^(5/4) = 95.1, rounded up
      {1.0f, 3.0f, 135},                      // a scaled object counts too: seven steps
      {0.5f, 1.0f, 40},                       // zoomed out: the sprite itself
      {40.0f, 1.0f, 320},                     // at most 8x the image
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "zoom " << c.zoom << " scale " << c.objectScale);
    f.camera->orthographicSize = size / c.zoom;
    o.transform().set_localScale({c.objectScale, c.objectScale, 1});
    f.Draw();
    ASSERT_TRUE(r.drawnSprite());
    EXPECT_EQ(r.drawnSprite()->texture->width, c.textureWidth);
    EXPECT_NEAR(r.drawnSprite()->size().x, base->size().x, 0.05f);
    EXPECT_NEAR(r.drawnSprite()->size().y, base->size().y, 0.05f);
    EXPECT_EQ(r.sprite, base);  // what the game reads never changes
  }
  // Cached per size: the same copy comes back for the same step.
  f.camera->orthographicSize = size / 2.0f;
  o.transform().set_localScale({1, 1, 1});
  f.Draw();
  const SpritePtr twice = r.drawnSprite();
  f.camera->orthographicSize = size / 1.95f;
  f.Draw();
  EXPECT_EQ(r.drawnSprite(), twice);
  EXPECT_PIXEL(f, Vec2(1.9f, 0.9f), kGreen);
  // A sprite made from pixels is drawn as it is at any zoom.
  r.sprite = f.Solid(4, 2, {255, 0, 0, 255});
  f.Draw();
  EXPECT_EQ(r.drawnSprite(), r.sprite);
}

}  // namespace
}  // namespace ls
