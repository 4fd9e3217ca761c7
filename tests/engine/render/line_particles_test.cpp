#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/line_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "render_fixture.hpp"

namespace ls {
namespace {

using test::kBlack;
using test::kWhite;
using test::Near;
using test::RenderFixture;
using test::Str;

TEST(LineRender, WidthCapsAndJoinsCoverTheStroke) {
  RenderFixture f;
  auto& line = f.engine.CreateObject("line").AddComponent<LineRenderer>();
  line.set_positionCount(3);
  line.SetPosition(0, {-3, 0, 0});
  line.SetPosition(1, {2, 0, 0});
  line.SetPosition(2, {2, 5, 0});  // a right-angle turn up
  line.SetWidth(1.0f);
  f.Draw();
  struct Probe {
    Vec2 at;
    bool covered;
  };
  for (const Probe& p : {Probe{{0, 0.4f}, true}, Probe{{0, -0.4f}, true}, Probe{{0, 0.65f}, false},
                         Probe{{0, -0.65f}, false}, Probe{{-3.4f, 0}, true},  // round cap past the end
                         Probe{{-3.45f, 0.45f}, false},                       // ... but round, not square
                         Probe{{2.25f, -0.25f}, true},                        // outside of the join
                         Probe{{2.45f, -0.45f}, false}, Probe{{2.0f, 5.4f}, true}, Probe{{2.4f, 3.0f}, true},
                         Probe{{2.65f, 3.0f}, false}}) {
    const SDL_Color c = f.At(p.at);
    EXPECT_TRUE(Near(c, p.covered ? kWhite : kBlack, 40))
        << "(" << p.at.x << "," << p.at.y << ") " << Str(c)
        << (p.covered ? " should be covered" : " should be clear");
  }
  // Width tapers by length; local space follows the transform.
  line.startWidth = 2.0f;
  line.endWidth = 0.0f;
  line.useWorldSpace = false;
  line.transform().set_position({0, -4, 0});
  f.Draw();
  EXPECT_TRUE(Near(f.At({-2.5f, -4.8f}), kWhite, 40));  // near the wide start
  // A third of a pixel wide near the thin end: faint, as much as it covers; nothing beside it.
  EXPECT_LT(f.At({2.0f, 0.9f}).r, 128) << Str(f.At({2.0f, 0.9f}));
  EXPECT_TRUE(Near(f.At({2.25f, 0.9f}), kBlack, 3)) << Str(f.At({2.25f, 0.9f}));
  // Near the thin end the line is about 2 px wide: its soft edges meet on the centre line.
  EXPECT_GT(f.At({2.0f, 0.0f}).r, 100) << Str(f.At({2.0f, 0.0f}));
  // Out-of-range SetPosition is an error and changes nothing.
  const size_t errors = f.engine.log().CountAtLeast(LogLevel::Error);
  line.SetPosition(3, {9, 9, 9});
  EXPECT_EQ(line.positionCount(), 3);
  EXPECT_EQ(f.engine.log().CountAtLeast(LogLevel::Error), errors + 1);
}

TEST(LineRender, TranslucentJoinsAreDrawnOnce) {
  RenderFixture f;
  auto& line = f.engine.CreateObject("line").AddComponent<LineRenderer>();
  // A 30-degree bend and a 90-degree corner, half transparent, 1 unit wide.
  line.SetPositions({{-4, -3, 0}, {0, -3, 0}, {3.46f, -1, 0}, {3.46f, 5, 0}});
  line.SetWidth(1.0f);
  line.SetColor({1, 1, 1, 0.5f});
  f.Draw();
  for (Vec2 p : {Vec2{-2, -3}, Vec2{-0.1f, -2.6f}, Vec2{0.0f, -3.3f}, Vec2{3.3f, -0.8f}, Vec2{3.7f, -1.2f},
                 Vec2{3.46f, 2}}) {
    const SDL_Color c = f.At(p);
    EXPECT_TRUE(Near(c, {128, 128, 128, 255}, 4)) << "(" << p.x << "," << p.y << ") " << Str(c);
  }
}

TEST(LineRender, StrokeMeshOfTwoPointsIsAQuadWithTwoCaps) {
  StrokeMesh m;
  BuildStroke({{0, 0}, {100, 0}}, {10, 10}, {Color::White(), Color::White()}, false, m);
  float minY = 1e9f, maxY = -1e9f, minX = 1e9f, maxX = -1e9f;
  for (const Vertex& v : m.vertices) {
    minX = std::min(minX, v.pos.x), maxX = std::max(maxX, v.pos.x);
    minY = std::min(minY, v.pos.y), maxY = std::max(maxY, v.pos.y);
  }
  EXPECT_NEAR(minY, -5.0f, 1e-4f);
  EXPECT_NEAR(maxY, 5.0f, 1e-4f);
  EXPECT_NEAR(minX, -5.0f, 1e-3f);
  EXPECT_NEAR(maxX, 105.0f, 1e-3f);
  EXPECT_EQ(m.indices.size() % 3, 0u);
}

// The distance in target pixels from a pixel's centre to a polyline given in target pixels.
float DistanceToPolyline(Vec2 q, const std::vector<Vec2>& pts) {
  float best = 1e30f;
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    const Vec2 a = pts[i], ab = pts[i + 1] - a;
    const float t = std::clamp(Vec2::Dot(q - a, ab) / Vec2::Dot(ab, ab), 0.0f, 1.0f);
    best = std::min(best, (q - (a + ab * t)).Magnitude());
  }
  return best;
}

// A white line 12 px wide with a sharp and a gentle bend, on black: every pixel is checked against
// its distance to the line. Opaque, the core is full white, the outside black, and the edge fades
// over about a pixel (the shade a box filter gives); translucent, no pixel is drawn twice (caps,
// joins and feathers meet without overlapping).
TEST(LineRender, EdgesFadeOverAPixelRoundAnOpaqueCoreAndNothingIsDrawnTwice) {
  test::RenderFixture f(200, 200, 10.0f);
  auto& line = f.engine.CreateObject("line").AddComponent<LineRenderer>();
  const std::vector<Vec3> world{{-7.3f, -6.1f, 0}, {2.2f, -2.7f, 0}, {-3.1f, 3.4f, 0}, {6.4f, 7.2f, 0}};
  line.SetPositions(world);
  line.SetWidth(1.2f);
  ASSERT_FLOAT_EQ(line.edgeFeather, 1.0f);
  f.Draw();  // the view is set by the first frame
  std::vector<Vec2> px;
  for (const Vec3& w : world) px.push_back(f.render->view().worldToTarget.Apply(Vec2{w.x, w.y}));
  const float hw = 6.0f;
  // The software renderer puts vertices on whole pixels (rounded): half a pixel either way on each
  // axis, on top of the soft edge's half pixel.
  const float kSlack = 1.5f;
  for (float alpha : {1.0f, 0.5f}) {
    SCOPED_TRACE("alpha " + std::to_string(alpha));
    line.SetColor({1, 1, 1, alpha});
    f.Draw();
    const int full = static_cast<int>(std::lround(255.0f * alpha));
    int soft = 0, wrongCore = 0, wrongOutside = 0, softOffEdge = 0, over = 0;
    float shadeError = 0;
    float edgeLength = 0;
    for (size_t i = 0; i + 1 < px.size(); ++i) edgeLength += 2.0f * (px[i + 1] - px[i]).Magnitude();
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x) {
        const float d = DistanceToPolyline({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}, px);
        const int v = f.offscreen->PixelAt(x, y).r;
        if (v > full + 2) ++over;
        if (d <= hw - kSlack && std::abs(v - full) > 2) ++wrongCore;
        if (d >= hw + kSlack && v != 0) ++wrongOutside;
        if (v > 2 && v < full - 2) {
          ++soft;
          if (std::fabs(d - hw) >= kSlack) ++softOffEdge;
          // A pixel on the edge shows the share of it the stroke covers (its centre's distance).
          const float cover = std::clamp(hw + 0.5f - d, 0.0f, 1.0f);
          shadeError +=
              std::fabs(static_cast<float>(v) - cover * static_cast<float>(full)) / static_cast<float>(full);
        }
      }
    EXPECT_EQ(wrongCore, 0) << "the core is drawn at the line's colour";
    EXPECT_EQ(wrongOutside, 0) << "nothing past the soft edge";
    EXPECT_EQ(over, 0) << "no pixel is drawn twice";
    EXPECT_EQ(softOffEdge, 0) << "in-between shades only along the edge";
    EXPECT_GT(static_cast<float>(soft), 0.8f * edgeLength)
        << "the edge is soft all along (length " << edgeLength << " px)";
    // On average an edge pixel shows about the share of it the stroke covers (the whole-pixel
    // vertices shift single pixels by up to half their shade).
    EXPECT_LT(shadeError / static_cast<float>(std::max(soft, 1)), 0.2f);
  }
  // With no feather the edge is hard again.
  line.edgeFeather = 0.0f;
  line.SetColor(Color::White());
  f.Draw();
  int soft = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) soft += f.offscreen->PixelAt(x, y).r % 255 != 0 ? 1 : 0;
  EXPECT_EQ(soft, 0);
}

TEST(LineRender, FeatheredMeshPutsTheOpaqueCoreFirstAndThinLinesFade) {
  StrokeMesh m;
  BuildStroke({{0, 0}, {100, 0}, {100, 80}}, {10, 10, 10}, {Color::White(), Color::White(), Color::White()},
              false, m, 1.0f);
  ASSERT_EQ(m.indices.size() % 3, 0u);
  size_t firstSoft = m.indices.size(), lastOpaque = 0;
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    bool opaque = true;
    for (size_t k = 0; k < 3; ++k)
      opaque = opaque && m.vertices[static_cast<size_t>(m.indices[t + k])].color.a >= 1;
    if (opaque)
      lastOpaque = t;
    else
      firstSoft = std::min(firstSoft, t);
  }
  EXPECT_LT(lastOpaque, firstSoft) << "every opaque triangle comes before the first soft one";
  float maxY = -1e9f;
  for (const Vertex& v : m.vertices) maxY = std::max(maxY, v.pos.y);
  EXPECT_NEAR(maxY, 80.0f + 5.5f, 1e-3f) << "the feather reaches half a pixel past the edge";
  // A line thinner than the feather has no core and shows at the share of the ramp it covers.
  BuildStroke({{0, 0}, {100, 0}}, {0.5f, 0.5f}, {Color::White(), Color::White()}, false, m, 1.0f);
  float maxA = 0;
  for (const Vertex& v : m.vertices) maxA = std::max(maxA, v.color.a);
  EXPECT_NEAR(maxA, 0.5f, 1e-4f);
}

ParticleSystem& Burst(Engine& e, int count, float lifetime) {
  GameObject& o = e.CreateObject("fx");
  o.SetActive(false);
  auto& ps = o.AddComponent<ParticleSystem>();
  ps.loop = false;
  ps.duration = 1.0f;
  ps.rateOverTime = 0.0f;
  ps.bursts = {ParticleBurst{0.0f, count, count, 1, 0.0f}};
  ps.startLifetimeMin = ps.startLifetimeMax = lifetime;
  ps.startSpeedMin = 1.0f;
  ps.startSpeedMax = 4.0f;
  ps.angle = 180.0f;
  ps.shape = ParticleShape::Circle;
  ps.radius = 0.5f;
  o.SetActive(true);  // plays on awake
  return ps;
}

TEST(Particles, BurstEmitsItsCountOnceAndDiesAfterItsLifetime) {
  Engine e;
  ParticleSystem& ps = Burst(e, 30, 0.5f);
  EXPECT_TRUE(ps.isPlaying());
  ps.Simulate(1.0f / 60.0f);
  EXPECT_EQ(ps.particleCount(), 30);
  int frames = 1;
  while (ps.particleCount() > 0 && frames < 200) {
    ps.Simulate(1.0f / 60.0f);
    ++frames;
    if (frames < 30) {
      ASSERT_EQ(ps.particleCount(), 30) << "frame " << frames;
    }
  }
  // 0.5 s at 60 frames a second: gone on the 30th frame (float steps may add one).
  EXPECT_GE(frames, 30);
  EXPECT_LE(frames, 31);
  // The one-second cycle is still running with nothing alive; it ends at 1 s.
  EXPECT_TRUE(ps.isPlaying());
  for (; frames < 58; ++frames) ps.Simulate(1.0f / 60.0f);
  EXPECT_TRUE(ps.isPlaying());
  for (; frames < 62; ++frames) ps.Simulate(1.0f / 60.0f);
  EXPECT_FALSE(ps.isPlaying());
  // A stopped one-shot plays again from the start, once.
  ps.Play();
  ps.Simulate(0.1f);
  ps.Simulate(0.1f);
  EXPECT_EQ(ps.particleCount(), 30);
}

TEST(Particles, RateLoopMaxAndStop) {
  Engine e;
  GameObject& o = e.CreateObject("fx");
  auto& ps = o.AddComponent<ParticleSystem>();
  ps.rateOverTime = 20.0f;
  ps.startLifetimeMin = ps.startLifetimeMax = 10.0f;
  ps.duration = 0.5f;
  ps.loop = true;
  ps.bursts = {ParticleBurst{0.25f, 3, 3, 2, 0.1f}};  // 2 x 3 every cycle
  for (int i = 0; i < 60; ++i) ps.Simulate(1.0f / 60.0f);
  // One second: 20 from the rate, two cycles of 6 from the bursts.
  EXPECT_NEAR(ps.particleCount(), 32, 1);
  ps.maxParticles = 35;
  for (int i = 0; i < 60; ++i) ps.Simulate(1.0f / 60.0f);
  EXPECT_EQ(ps.particleCount(), 35);
  ps.Stop();
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_FALSE(ps.isEmitting());
  ps.Simulate(0.1f);
  EXPECT_EQ(ps.particleCount(), 35);  // live particles finish their lives
  ps.Clear();
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST(Particles, ShapesPlaceAndAimTheirParticles) {
  Engine e;
  GameObject& o = e.CreateObject("fx");
  o.transform().set_position({10, 0, 0});
  auto& ps = o.AddComponent<ParticleSystem>();
  ps.rateOverTime = 0;
  ps.startSpeedMin = ps.startSpeedMax = 2.0f;
  ps.startLifetimeMin = ps.startLifetimeMax = 10.0f;
  struct Case {
    ParticleShape shape;
    float angle;
  };
  for (const Case& c : {Case{ParticleShape::Cone, 10.0f}, Case{ParticleShape::Circle, 0.0f},
                        Case{ParticleShape::Box, 0.0f}}) {
    ps.Clear();
    ps.shape = c.shape;
    ps.angle = c.angle;
    ps.radius = 1.0f;
    ps.boxSize = {4.0f, 2.0f};
    ps.Emit(200);
    SCOPED_TRACE(static_cast<int>(c.shape));
    for (const Particle& p : ps.particles()) {
      const float speed = p.velocity.Magnitude();
      ASSERT_NEAR(speed, 2.0f, 1e-4f);
      switch (c.shape) {
        case ParticleShape::Cone:  // from its base (radius 1 across), upwards within 10 degrees
          ASSERT_LE(std::fabs(p.position.x), 1.0f);
          ASSERT_EQ(p.position.y, 0.0f);
          ASSERT_GE(p.velocity.y / speed, std::cos(10.0f * Mathf::Deg2Rad) - 1e-5f);
          break;
        case ParticleShape::Circle:  // inside the circle, straight outwards
          ASSERT_LE(p.position.Magnitude(), 1.0f + 1e-5f);
          if (p.position.Magnitude() > 1e-3f) {
            ASSERT_NEAR(Vec2::Dot(p.position / p.position.Magnitude(), p.velocity / speed), 1.0f, 1e-4f);
          }
          break;
        case ParticleShape::Box:  // inside the box, straight up
          ASSERT_LE(std::fabs(p.position.x), 2.0f);
          ASSERT_LE(std::fabs(p.position.y), 1.0f);
          ASSERT_NEAR(p.velocity.x, 0.0f, 1e-5f);
          break;
      }
    }
  }
}

TEST(Particles, SameSeedSameParticlesAndGravityPullsDown) {
  auto run = [](uint64_t seed) {
    Engine e(std::make_unique<VirtualClock>(), seed);
    ParticleSystem& ps = Burst(e, 12, 2.0f);
    ps.gravityModifier = 1.0f;
    for (int i = 0; i < 30; ++i) ps.Simulate(1.0f / 60.0f);
    return ps.particles();
  };
  const auto a = run(7), b = run(7), c = run(8);
  ASSERT_EQ(a.size(), 12u);
  ASSERT_EQ(b.size(), 12u);
  bool anyDiff = false;
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_EQ(a[i].velocity, b[i].velocity);
    anyDiff = anyDiff || !(a[i].position == c[i].position);
    // Speeds up to 4 straight up cannot beat half a second of gravity by more than 4 - 4.9.
    EXPECT_LT(a[i].velocity.y, 4.0f - 9.81f * 0.5f + 0.01f);
  }
  EXPECT_TRUE(anyDiff);
}

TEST(Particles, LocalSpaceFollowsTheTransformAndWorldSpaceStaysBehind) {
  for (ParticleSpace space : {ParticleSpace::Local, ParticleSpace::World}) {
    RenderFixture f;
    GameObject& o = f.engine.CreateObject("fx");
    o.SetActive(false);
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.simulationSpace = space;
    ps.rateOverTime = 0;
    ps.startSpeedMin = ps.startSpeedMax = 0;
    ps.startSizeMin = ps.startSizeMax = 1.0f;
    ps.startLifetimeMin = ps.startLifetimeMax = 5;
    ps.startColor = ps.startColor2 = Color::White();
    o.transform().set_localScale({2, 2, 1});  // a 2-unit particle
    o.SetActive(true);
    ps.Emit(1);
    o.transform().set_position({3, 0, 0});
    f.Draw();
    const bool local = space == ParticleSpace::Local;
    SCOPED_TRACE(local ? "local" : "world");
    EXPECT_TRUE(Near(f.At({local ? 3.0f : 0.0f, 0}), kWhite, 60)) << Str(f.At({local ? 3.0f : 0.0f, 0}));
    EXPECT_TRUE(Near(f.At({local ? 0.0f : 3.0f, 0}), kBlack, 10));
    // Scale 2 doubles the 1-unit particle: 0.7 units from the centre is still inside it.
    const float cx = local ? 3.0f : 0.0f;
    EXPECT_FALSE(Near(f.At({cx + 0.7f, 0}), kBlack, 10));
  }
}

}  // namespace
}  // namespace ls

namespace ls {
namespace {

// A wet trail as the wash steps grow it: a point per frame, wandering, doubling back on itself.
TEST(LineRender, LongWanderingTrailStaysOnItsPath) {
  test::RenderFixture f;
  auto& line = f.engine.CreateObject("trail").AddComponent<LineRenderer>();
  line.SetWidth(0.8f);
  Vec3 p{0, 0, 0};
  for (int i = 0; i < 1500; ++i) {
    line.positions.push_back(p);
    const float a = f.engine.random().Range(0.0f, 360.0f) * Mathf::Deg2Rad;
    p += Vec3{std::cos(a), std::sin(a), 0} * 0.05f;
    if (i % 97 == 0) line.positions.push_back(p - Vec3{0.05f, 0, 0});   // a hairpin
    if (i % 131 == 0) line.positions.push_back(line.positions.back());  // a repeated point
  }
  f.Draw();
  // Every point of the trail is covered; the far corners are not.
  for (size_t i = 0; i < line.positions.size(); i += 50)
    EXPECT_FALSE(test::Near(f.At(line.positions[i].xy()), test::kBlack, 10)) << "point " << i;
  EXPECT_TRUE(test::Near(f.At({-4.8f, 9.8f}), test::kBlack));
}

}  // namespace
}  // namespace ls
