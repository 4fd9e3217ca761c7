// The overlay's words, read back from the offscreen target: every box that carries a caption has
// pixels of its caption's colour where only flat colour would be without it.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/render_backend.hpp"
#include "engine/render/render_system.hpp"
#include "services/android/android_bridge.hpp"
#include "services/android/native_ad_plugin.hpp"
#include "services/mediation/mediation.hpp"
#include "services/review/review.hpp"
#include "services_fixture.hpp"

namespace ls::services {
namespace {

using testing::ServicesFixture;

constexpr int kW = 540, kH = 960;  // the target: half the 1080x1920 logical screen

struct Drawn {
  ServicesFixture f;
  OffscreenBackend* backend = nullptr;
  Drawn() {
    std::string why;
    auto b = OffscreenBackend::Create(kW, kH, &why);
    if (!b) throw std::runtime_error(why);
    backend = b.get();
    f.engine.AddSystem(std::make_unique<RenderSystem>(f.engine, std::move(b)),
                       {Phase::Render, Phase::Present});
    f.svc.mediation->InitializeSdk();
    f.RunFor(1.0);
  }
  // Pixels within `tol` (0-255 per channel) of `c` inside a logical rect (bottom-left origin).
  int Count(ScreenRect r, Color c, int tol = 40) const {
    const float s = static_cast<float>(kW) / 1080.0f;
    const int x0 = static_cast<int>(r.x * s), x1 = static_cast<int>((r.x + r.w) * s);
    const int y0 = static_cast<int>((1920.0f - r.y - r.h) * s), y1 = static_cast<int>((1920.0f - r.y) * s);
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(kH, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(kW, x1); ++x) {
        const SDL_Color p = backend->PixelAt(x, y);
        if (std::abs(p.r - ColorByte(c.r)) <= tol && std::abs(p.g - ColorByte(c.g)) <= tol &&
            std::abs(p.b - ColorByte(c.b)) <= tol)
          ++n;
      }
    return n;
  }
  android::JObject NativePlugin() {
    android::AndroidBridge& b = *f.svc.bridge;
    android::JObject plugin = b.NewObject(android::kNativeAdPluginClass);
    b.Call(plugin, "initializePlugin", {std::string("N"), int32_t{1920}});
    b.Call(plugin, "loadNativeAd");
    f.RunFor(1.0);
    return plugin;
  }
  int LoadedId() const { return f.svc.nativePlugin->loaded().begin()->first; }
};

constexpr Color kInk{0.10f, 0.10f, 0.14f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kStarOn{1.0f, 0.78f, 0.10f, 1.0f};
constexpr Color kStarOff{0.55f, 0.55f, 0.60f, 1.0f};

TEST(ServicesOverlayText, EveryCaptionedBoxShowsItsWords) {
  struct Case {
    const char* name;
    std::function<void(Drawn&)> open;
    ScreenRect where;  // logical, where the box holds only its caption and flat colour
    Color ink;
  };
  // The full-screen card spans 8%-92% of the width and 22%-78% of the height; its text sits above
  // the call-to-action button (28%-35%).
  const ScreenRect cardText{1080 * 0.1f, 1920 * 0.38f, 1080 * 0.8f, 1920 * 0.39f};
  auto show = [](AdFormat format) {
    return [format](Drawn& d) {
      d.f.svc.mediation->LoadAd(format, "U");
      d.f.RunFor(1.0);
      d.f.svc.mediation->ShowAd(format, "U");
      d.f.RunFor(0.5);
    };
  };
  const Case cases[] = {
      {"rewarded advert", show(AdFormat::Rewarded), cardText, kWhite},
      {"interstitial", show(AdFormat::Interstitial), cardText, kInk},
      {"app open", show(AdFormat::AppOpen), cardText, kInk},
      {"call to action",
       show(AdFormat::Interstitial),
       {1080 * 0.2f, 1920 * 0.28f, 1080 * 0.6f, 1920 * 0.07f},
       kInk},
      {"banner",
       [](Drawn& d) {
         d.f.svc.mediation->CreateBanner("B", BannerPosition::BottomCenter);
         d.f.svc.mediation->ShowBanner("B");
         d.f.RunFor(1.0);
       },
       {0, 0, 1080 * 0.68f, 180},
       kWhite},
      {"native card",
       [](Drawn& d) {
         auto plugin = d.NativePlugin();
         d.f.svc.bridge->Call(plugin, "showNativeAd",
                              {int32_t{d.LoadedId()}, 540.0f, 960.0f, std::string("w42")});
         d.f.RunFor(0.1);
       },
       // the blue art area of a 454 x 363 card centred on the screen
       {540 - 200, 960 - 181 + 363 * 0.35f, 400, 363 * 0.55f},
       kWhite},
      {"collapse advert",
       [](Drawn& d) {
         auto plugin = d.NativePlugin();
         d.f.svc.bridge->Call(plugin, "showCollapseAd", {int32_t{d.LoadedId()}, false});
         d.f.RunFor(0.1);
       },
       {1080 * 0.05f, 768 * 0.3f, 1080 * 0.9f, 768 * 0.5f},
       kWhite},
      {"rating dialog title",
       [](Drawn& d) {
         d.f.svc.review->RequestReviewFlow([&d](std::optional<ReviewInfo> info, std::string) {
           if (info) d.f.svc.review->LaunchReviewFlow(*info, [](std::string) {});
         });
         d.f.RunFor(1.0);
       },
       // the panel above the stars
       {1080 * 0.1f, 1920 * 0.565f, 1080 * 0.8f, 1920 * 0.08f},
       kInk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drawn d;
    // A glyph's core is its colour exactly; nothing else in these boxes comes that close.
    EXPECT_EQ(d.Count(c.where, c.ink, 8), 0) << "the empty screen already has the caption's colour";
    c.open(d);
    EXPECT_GT(d.Count(c.where, c.ink, 8), 150) << "no caption drawn";
  }
}

TEST(ServicesOverlayText, RatingStarsAndButtonsCarryTheirGlyphs) {
  Drawn d;
  d.f.svc.review->RequestReviewFlow([&d](std::optional<ReviewInfo> info, std::string) {
    ASSERT_TRUE(info);
    d.f.svc.review->LaunchReviewFlow(*info, [](std::string) {});
  });
  d.f.RunFor(1.0);
  ASSERT_TRUE(d.f.svc.review->dialog());
  const RatingDialog dialog = *d.f.svc.review->dialog();
  // A star's box is a light well with the star drawn in it: grey until picked, gold after.
  EXPECT_GT(d.Count(dialog.starRects[4], kStarOff, 12), 50);
  EXPECT_EQ(d.Count(dialog.starRects[4], kStarOn, 12), 0);
  EXPECT_GT(d.Count(dialog.notNow, kWhite, 12), 50);  // "Not now" in white on grey
  d.f.Tap(dialog.starRects[4].Center());
  d.f.RunFor(0.1);
  ASSERT_EQ(d.f.svc.review->dialog()->stars, 5);
  EXPECT_GT(d.Count(dialog.starRects[4], kStarOn, 12), 50);
  EXPECT_GT(d.Count(dialog.submit, kInk, 40), 50);  // "Submit" in ink on green once a star is picked
}

TEST(ServicesOverlayText, TheCountdownShowsInTheCornerUntilTheCloseButtonDoes) {
  Drawn d;
  d.f.svc.mediation->LoadAd(AdFormat::Interstitial, "I");
  d.f.RunFor(1.0);
  d.f.svc.mediation->ShowAd(AdFormat::Interstitial, "I");
  d.f.RunFor(0.5);
  const ScreenRect b = d.f.svc.mediation->overlay()->closeButton;
  // The badge is ink with the seconds in white; the close button is white with an ink cross.
  EXPECT_GT(d.Count(b, kWhite, 12), 20);
  EXPECT_GT(d.Count(b, kInk, 12), d.Count(b, kWhite, 12));
  d.f.RunFor(3.0);
  ASSERT_TRUE(d.f.svc.mediation->overlay()->CloseVisible());
  EXPECT_GT(d.Count(b, kWhite, 20), d.Count(b, kInk, 12));
}

}  // namespace
}  // namespace ls::services
