/*
 * Checks what the services overlay draws and which presses it takes. The drawing checks run one
 * draw into a target that keeps only rectangles, then look for an expected box in target pixels.
 * The press checks query the overlay in logical coordinates, where y grows upwards from the
 * bottom. Adverts appear only after the SDK is initialised and simulated time has run for loading,
 * so the tests step the engine between calls.
 */
#include <gtest/gtest.h>

#include "services/mediation/mediation.hpp"
#include "services/overlay/services_overlay.hpp"
#include "services_fixture.hpp"

namespace ls::services {
namespace {

using testing::ServicesFixture;

// Records every quad's pixel bounds.
class QuadTarget : public DrawTarget {
 public:
  QuadTarget(int w, int h) : w_(w), h_(h) {}
  // Each call is reduced to one bounding box, so a box can be matched only if the overlay submits
  // it in a draw call of its own.
  void DrawGeometry(const Texture*, const Vertex* v, int n, const int*, int) override {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (int i = 0; i < n; ++i) {
      x0 = std::min(x0, v[i].pos.x), x1 = std::max(x1, v[i].pos.x);
      y0 = std::min(y0, v[i].pos.y), y1 = std::max(y1, v[i].pos.y);
    }
    quads.push_back({x0, y0, x1 - x0, y1 - y0});
  }
  void SetClipRect(const int*) override {}
  int width() const override { return w_; }
  int height() const override { return h_; }
  std::vector<ScreenRect> quads;  // top-left origin, target pixels

 private:
  int w_, h_;
};

std::vector<ScreenRect> Frame(ServicesFixture& f, int w, int h) {
  QuadTarget t(w, h);
  RenderContext ctx{t, Affine2{}, 1.0f};
  f.engine.Find("ServicesOverlay")->GetComponent<ServicesOverlay>()->Draw(ctx);
  return t.quads;
}

// Each edge may be off by less than half a pixel, which absorbs rounding from scaling.
bool Has(const std::vector<ScreenRect>& quads, ScreenRect r) {
  for (auto& q : quads)
    if (std::abs(q.x - r.x) < 0.5f && std::abs(q.y - r.y) < 0.5f && std::abs(q.w - r.w) < 0.5f &&
        std::abs(q.h - r.h) < 0.5f)
      return true;
  return false;
}

TEST(ServicesOverlay, DrawsTheCloseButtonWhereItCanBePressedOnlyOnceItShows) {
  ServicesFixture f;
  f.svc.mediation->InitializeSdk();
  f.RunFor(1.0);
  EXPECT_TRUE(Frame(f, 450, 800).empty());  // nothing on screen: nothing drawn
  f.svc.mediation->LoadAd(AdFormat::Interstitial, "I");
  f.RunFor(1.0);
  f.svc.mediation->ShowAd(AdFormat::Interstitial, "I");
  const ScreenRect b = f.svc.mediation->overlay()->closeButton;  // logical, bottom-left origin
  const float s = 450.0f / 1080.0f;
  // Flips y as well as scaling: a box 100 high at y 1800 has its top 20 below the screen's top, so
  // it lands at 20 * 0.4167 = 8.3 pixels. One factor serves both axes because 450/1080 equals
  // 800/1920.
  const ScreenRect onTarget{b.x * s, (1920.0f - b.y - b.h) * s, b.w * s, b.h * s};
  EXPECT_FALSE(Has(Frame(f, 450, 800), onTarget));
  f.RunFor(3.1);
  EXPECT_TRUE(Has(Frame(f, 450, 800), onTarget));
}

TEST(ServicesOverlay, BannerStripSpansTheWidthAtTheBottom) {
  ServicesFixture f;
  f.svc.mediation->InitializeSdk();
  f.RunFor(1.0);
  f.svc.mediation->CreateBanner("B", BannerPosition::BottomCenter);
  f.svc.mediation->ShowBanner("B");
  f.RunFor(1.0);
  EXPECT_TRUE(Has(Frame(f, 1080, 1920), ScreenRect{0, 1920 - 180, 1080, 180}));
  // The strip covers logical y 0 to 180, so 90 is inside it and 900 is well above.
  EXPECT_TRUE(ServicesOverlayHit(f.engine, {540, 90}));
  EXPECT_FALSE(ServicesOverlayHit(f.engine, {540, 900}));
  f.svc.mediation->LoadAd(AdFormat::Rewarded, "R");
  f.RunFor(1.0);
  f.svc.mediation->ShowAd(AdFormat::Rewarded, "R");
  EXPECT_TRUE(ServicesOverlayHit(f.engine, {540, 900}));  // a full-screen advert takes every press
}

TEST(ServicesOverlay, TheDismissPointWaitsForTheCloseButtonAndForTheRewardWhenWatching) {
  for (bool watch : {true, false}) {
    ServicesConfig c;
    c.adsSettings = watch ? "watch=1" : "watch=0";
    ServicesFixture f(c);
    bool rewarded = false;
    f.svc.mediation->Rewarded.OnAdReceivedRewardEvent.Add([&](std::string, AdInfo) { rewarded = true; });
    f.svc.mediation->InitializeSdk();
    f.RunFor(1.0);
    EXPECT_FALSE(OverlayDismissPoint(f.engine));
    f.svc.mediation->LoadAd(AdFormat::Rewarded, "R");
    f.RunFor(1.0);
    f.svc.mediation->ShowAd(AdFormat::Rewarded, "R");
    // Tap wherever the player would, as soon as there is somewhere to tap.
    for (int i = 0; i < 600 && f.svc.mediation->overlay(); ++i) {
      // Without a point to tap, a frame must pass or the wait would never end; the 600-step bound
      // stops a stuck advert from hanging the test.
      if (auto p = OverlayDismissPoint(f.engine))
        f.Tap(*p);
      else
        f.engine.Frame();
    }
    EXPECT_FALSE(f.svc.mediation->overlay());
    // Tapping at the first chance earns the reward only with watch=1, where the dismiss point is
    // held back until the reward has come.
    EXPECT_EQ(rewarded, watch);
  }
}

}  // namespace
}  // namespace ls::services
