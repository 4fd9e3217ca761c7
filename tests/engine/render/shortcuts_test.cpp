// The draw target's shortcuts (opaque runs unblended, unscaled copies as plain blits, scaled
// copies baked once on the software renderer) against the same frame drawn without them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/render/line_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "render_fixture.hpp"

namespace ls {
namespace {

std::vector<uint32_t> Pixels(const OffscreenBackend& b) {
  const SDL_Surface* s = b.surface();
  std::vector<uint32_t> out;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      uint32_t p = 0;
      std::memcpy(&p, row + x * 4, 4);
      out.push_back(p);
    }
  }
  return out;
}

struct Difference {
  int largest = 0;    // of one channel
  double mean = 0.0;  // over every channel, of full scale
  size_t pixels = 0;  // that differ at all
};

Difference Compare(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  Difference d;
  double sum = 0.0;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    ++d.pixels;
    for (int shift = 0; shift < 32; shift += 8) {
      const int c =
          std::abs(static_cast<int>((a[i] >> shift) & 255u) - static_cast<int>((b[i] >> shift) & 255u));
      d.largest = std::max(d.largest, c);
      sum += c;
    }
  }
  d.mean = sum / (static_cast<double>(a.size()) * 4.0 * 255.0);
  return d;
}

// A soft-edged round dot: translucent texels, so copies of it blend.
SpritePtr Dot(test::RenderFixture& f, int n) {
  std::vector<uint8_t> px(static_cast<size_t>(n * n * 4), 255);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / (static_cast<float>(n) * 0.5f) - 1.0f;
      const float dy = (static_cast<float>(y) + 0.5f) / (static_cast<float>(n) * 0.5f) - 1.0f;
      const float a = std::clamp((1.0f - std::sqrt(dx * dx + dy * dy)) / 0.4f, 0.0f, 1.0f);
      px[static_cast<size_t>((y * n + x) * 4)] = static_cast<uint8_t>(x * 255 / n);
      px[static_cast<size_t>((y * n + x) * 4 + 3)] = static_cast<uint8_t>(a * 255.0f);
    }
  return MakeSprite(f.render->textures().CreateRGBA(n, n, px.data()), 10.0f);
}

SpriteRenderer& Add(test::RenderFixture& f, SpritePtr s, Vec3 at, float scale, float degrees, Color c,
                    int order) {
  GameObject& o = f.engine.CreateObject("s");
  o.transform().set_position(at);
  o.transform().set_localScale({scale, scale, 1});
  o.transform().set_eulerAngles({0, 0, degrees});
  auto& r = o.AddComponent<SpriteRenderer>();
  r.sprite = std::move(s);
  r.color = c;
  r.sortingOrder = order;
  return r;
}

// Every kind of draw the game makes, overlapping: opaque and translucent, tinted, scaled (up,
// down, by whole and odd factors), turned, crossing the edge, and an opaque and a faded line.
void BuildScene(test::RenderFixture& f) {
  SpritePtr solid = f.Solid(20, 20, test::kGreen), dot = Dot(f, 32);
  Add(f, solid, {0, 0, 0}, 1.0f, 0, Color::White(), 0);
  Add(f, solid, {-4, 6, 0}, 2.0f, 0, {1, 0.5f, 0.5f, 1}, 1);
  Add(f, solid, {3, -6, 0}, 0.73f, 0, Color::White(), 1);
  Add(f, solid, {2, 3, 0}, 1.0f, 30, {0.2f, 0.4f, 1, 1}, 2);
  Add(f, dot, {-1, -2, 0}, 1.6f, 0, Color::White(), 3);
  Add(f, dot, {1, 1, 0}, 0.55f, 0, {1, 1, 0, 0.6f}, 4);
  Add(f, dot, {3, 0, 0}, 3.0f, 0, {0.5f, 1, 1, 0.8f}, 4);
  Add(f, dot, {-4.5f, -9, 0}, 2.5f, 0, Color::White(), 5);  // crosses the bottom-left corner
  Add(f, dot, {0, 5, 0}, 1.2f, 45, {1, 1, 1, 0.5f}, 6);
  for (float alpha : {1.0f, 0.5f}) {
    auto& line = f.engine.CreateObject("line").AddComponent<LineRenderer>();
    line.SetPositions({{-4, -4 * alpha, 0}, {0, -3, 0}, {4, -5 * alpha, 0}});
    line.SetWidth(0.6f);
    line.SetColor({0.9f, 0.3f, 0.1f, alpha});
    line.sortingOrder = 7;
  }
}

TEST(DrawShortcuts, TheFrameMatchesTheOneDrawnWithoutThemWithinRounding) {
  test::RenderFixture f(100, 200);
  BuildScene(f);
  SdlDrawTarget& target = f.render->backend().target();
  target.set_shortcuts(false);
  f.Draw();
  const std::vector<uint32_t> plain = Pixels(*f.offscreen);
  target.set_shortcuts(true);
  f.Draw();  // the first sighting of each scaled copy draws it the ordinary way
  EXPECT_EQ(Compare(plain, Pixels(*f.offscreen)).pixels, 0u) << "nothing baked yet, opaque runs alike";
  EXPECT_EQ(target.bakedCopies().size(), 0u);
  f.Draw();  // the second bakes them
  EXPECT_GT(target.bakedCopies().size(), 0u);
  const Difference d = Compare(plain, Pixels(*f.offscreen));
  // A baked copy is tinted once and blended by SDL's fast blender, which rounds differently from
  // the per-pixel one it replaces: a few levels at most, far inside the 4 % mean difference the
  // window-against-headless comparison (tools/xvfb-smoke.sh) allows.
  EXPECT_GT(d.pixels, 0u) << "the scaled copies were baked";
  EXPECT_LE(d.largest, 8);
  EXPECT_LT(d.mean, 0.004);
}

TEST(DrawShortcuts, OpaqueRunsDrawExactlyAsBlendedOnes) {
  test::RenderFixture f(100, 200);
  // Only opaque geometry and unscaled copies: no rounding anywhere.
  Add(f, f.Solid(20, 20, test::kRed), {0, 0, 0}, 1.0f, 0, Color::White(), 0);
  Add(f, f.Solid(20, 20, test::kBlue), {1, 2, 0}, 1.0f, 33, {1, 0.5f, 1, 1}, 1);
  auto& line = f.engine.CreateObject("line").AddComponent<LineRenderer>();
  line.SetPositions({{-4, -4, 0}, {0, -3, 0}, {4, 5, 0}});
  line.SetWidth(0.5f);
  line.SetColor({0.2f, 0.8f, 0.3f, 1});
  SdlDrawTarget& target = f.render->backend().target();
  target.set_shortcuts(false);
  f.Draw();
  const std::vector<uint32_t> plain = Pixels(*f.offscreen);
  target.set_shortcuts(true);
  f.Draw();
  f.Draw();
  EXPECT_EQ(Compare(plain, Pixels(*f.offscreen)).pixels, 0u);
}

TEST(DrawShortcuts, OnlySteadyCopiesAreBakedAndIdleOnesAreDropped) {
  test::RenderFixture f(100, 200);
  SpriteRenderer& grow = Add(f, Dot(f, 32), {0, 0, 0}, 1.5f, 0, Color::White(), 0);
  SdlDrawTarget& target = f.render->backend().target();
  // A sprite that changes size every frame is never baked.
  for (int i = 0; i < 10; ++i) {
    grow.transform().set_localScale({1.5f + 0.1f * static_cast<float>(i), 1.5f, 1});
    f.Draw();
  }
  EXPECT_EQ(target.bakedCopies().size(), 0u);
  // Held still, it is baked on its second frame, and the baked pixels are counted.
  f.Draw();
  EXPECT_EQ(target.bakedCopies().size(), 1u);
  EXPECT_GT(target.bakedCopies().pixels(), 0);
  // Gone from the screen, its bake is freed after the idle frames.
  grow.gameObject().SetActive(false);
  for (uint64_t i = 0; i <= ScaledCopyCache::kIdleFrames; ++i) f.Draw();
  EXPECT_EQ(target.bakedCopies().size(), 0u);
  EXPECT_EQ(target.bakedCopies().pixels(), 0);
}

}  // namespace
}  // namespace ls
