#include "engine/ui/image.hpp"

#include <gtest/gtest.h>

#include "ui_fixture.hpp"

namespace ls {
namespace {

using test::UiFixture;

struct ImageFixture : UiFixture {
  Canvas& canvas = CreateCanvas(engine, "Canvas");
  GameObject& obj = CreateUiObject(engine, "img", &canvas.transform());
  Image& image = obj.AddComponent<Image>();
  RectTransform& rt = static_cast<RectTransform&>(obj.transform());

  explicit ImageFixture(Vec2 size = {200, 100}) { rt.set_sizeDelta(size); }
  UiMesh Mesh() {
    UiMesh m;
    image.BuildMesh(m);
    return m;
  }
};

// Bounds of a mesh's vertices.
Rect Bounds(const UiMesh& m) {
  if (m.vertices.empty()) return {};
  Vec2 lo = m.vertices[0].pos, hi = lo;
  for (const Vertex& v : m.vertices) {
    lo = {std::min(lo.x, v.pos.x), std::min(lo.y, v.pos.y)};
    hi = {std::max(hi.x, v.pos.x), std::max(hi.y, v.pos.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

struct FillCase {
  const char* name;
  Image::FillMethod method;
  int origin;
  bool clockwise;
  float amount;
  float areaShare;  // of the 200x100 rect
  Rect bounds;      // local, relative to the centre pivot; ignored when areaShare is 0
};

TEST(ImageFill, MethodsOriginsAndAmounts) {
  using M = Image::FillMethod;
  const FillCase cases[] = {
      {"h left 0", M::Horizontal, 0, true, 0.0f, 0.0f, {}},
      {"h left .25", M::Horizontal, 0, true, 0.25f, 0.25f, {-100, -50, 50, 100}},
      {"h right .25", M::Horizontal, 1, true, 0.25f, 0.25f, {50, -50, 50, 100}},
      {"h left 1", M::Horizontal, 0, true, 1.0f, 1.0f, {-100, -50, 200, 100}},
      {"h clamps above 1", M::Horizontal, 0, true, 1.7f, 1.0f, {-100, -50, 200, 100}},
      {"v bottom .5", M::Vertical, 0, true, 0.5f, 0.5f, {-100, -50, 200, 50}},
      {"v top .25", M::Vertical, 1, true, 0.25f, 0.25f, {-100, 25, 200, 25}},
      {"radial 0", M::Radial360, 0, true, 0.0f, 0.0f, {}},
      // From the bottom, clockwise: a quarter is the lower-left quadrant, a half the left half.
      {"radial bottom cw .25", M::Radial360, 0, true, 0.25f, 0.25f, {-100, -50, 100, 50}},
      {"radial bottom cw .5", M::Radial360, 0, true, 0.5f, 0.5f, {-100, -50, 100, 100}},
      {"radial bottom ccw .25", M::Radial360, 0, false, 0.25f, 0.25f, {0, -50, 100, 50}},
      {"radial top cw .5", M::Radial360, 2, true, 0.5f, 0.5f, {0, -50, 100, 100}},
      // An eighth from the top reaches the top-right corner even on a wide rect.
      {"radial top cw .125", M::Radial360, 2, true, 0.125f, 0.125f, {0, 0, 100, 50}},
      {"radial 1", M::Radial360, 3, true, 1.0f, 1.0f, {-100, -50, 200, 100}},
  };
  for (const FillCase& c : cases) {
    ImageFixture f;
    f.image.type = Image::Type::Filled;
    f.image.fillMethod = c.method;
    f.image.fillOrigin = c.origin;
    f.image.fillClockwise = c.clockwise;
    f.image.fillAmount = c.amount;
    const UiMesh m = f.Mesh();
    EXPECT_NEAR(m.Area(), c.areaShare * 200 * 100, 0.5f) << c.name;
    if (c.areaShare == 0.0f) {
      EXPECT_TRUE(m.indices.empty()) << c.name;
      continue;
    }
    const Rect b = Bounds(m);
    EXPECT_NEAR(b.x, c.bounds.x, 0.01f) << c.name;
    EXPECT_NEAR(b.y, c.bounds.y, 0.01f) << c.name;
    EXPECT_NEAR(b.width, c.bounds.width, 0.01f) << c.name;
    EXPECT_NEAR(b.height, c.bounds.height, 0.01f) << c.name;
  }
}

TEST(ImageFill, UvsFollowTheVisiblePart) {
  ImageFixture f;
  auto tex = std::make_shared<test::MemoryTexture>();
  tex->width = 400;
  tex->height = 100;
  auto s = std::make_shared<Sprite>();
  s->texture = tex;
  s->rectPosition = {200, 0};  // the right half of an atlas
  s->rectSize = {200, 100};
  f.image.sprite = s;
  f.image.type = Image::Type::Filled;
  f.image.fillMethod = Image::FillMethod::Horizontal;
  f.image.fillAmount = 0.5f;
  const UiMesh m = f.Mesh();
  float umin = 1, umax = 0;
  for (const Vertex& v : m.vertices) {
    umin = std::min(umin, v.uv.x);
    umax = std::max(umax, v.uv.x);
  }
  EXPECT_FLOAT_EQ(umin, 0.5f);
  EXPECT_FLOAT_EQ(umax, 0.75f);
  EXPECT_EQ(m.texture, tex.get());
}

TEST(Image, NativeSizePreserveAspectAndSlices) {
  ImageFixture f({300, 300});
  auto tex = std::make_shared<test::MemoryTexture>();
  tex->width = 130;
  tex->height = 90;
  auto s = std::make_shared<Sprite>();
  s->texture = tex;
  f.image.sprite = s;
  f.image.border = {40, 40, 40, 40};
  // Fitted inside a square: full width, 90/130 of it in height, centred.
  f.image.preserveAspect = true;
  Rect b = Bounds(f.Mesh());
  EXPECT_NEAR(b.width, 300, 0.01f);
  EXPECT_NEAR(b.height, 300 * 90.0f / 130.0f, 0.01f);
  EXPECT_NEAR(b.y + b.height * 0.5f, 0, 0.01f);
  f.image.preserveAspect = false;
  f.image.SetNativeSize();
  EXPECT_EQ(f.rt.rect().size(), (Vec2{130, 90}));
  // The same image rasterised at twice the size (twice the pixels per unit) has the same native size.
  auto sharp = std::make_shared<Sprite>(*s);
  auto big = std::make_shared<test::MemoryTexture>();
  big->width = 260;
  big->height = 180;
  sharp->texture = big;
  sharp->pixelsPerUnit = 200;
  f.image.sprite = sharp;
  f.image.SetNativeSize();
  EXPECT_EQ(f.rt.rect().size(), (Vec2{130, 90}));
  // Sliced: nine cells whose corners keep their 40-unit size on a wide button.
  f.rt.set_sizeDelta({600, 160});
  f.image.type = Image::Type::Sliced;
  UiMesh m = f.Mesh();
  EXPECT_EQ(m.indices.size(), 9u * 6u);
  EXPECT_NEAR(m.Area(), 600 * 160, 0.5f);
  EXPECT_NEAR(m.vertices[0].pos.x, -300, 0.01f);
  EXPECT_NEAR(m.vertices[2].pos.x, -260, 0.01f);           // first cell: 40 wide
  EXPECT_NEAR(m.vertices[2].uv.x, 40.0f / 130.0f, 1e-5f);  // and 40 native units of the sprite
  // Smaller than its borders: the corners shrink evenly and still meet.
  f.rt.set_sizeDelta({60, 60});
  m = f.Mesh();
  EXPECT_NEAR(m.Area(), 60 * 60, 0.5f);
  EXPECT_NEAR(Bounds(m).width, 60, 0.01f);
}

}  // namespace
}  // namespace ls
