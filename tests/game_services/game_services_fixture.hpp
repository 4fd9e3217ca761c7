// A headless engine with the SDK stand-ins, an in-memory preferences store and the game's
// service controllers on their own objects, as the splash scene holds them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/input/pointer.hpp"
#include "engine/prefs/prefs.hpp"
#include "game/Ads/AdsController.hpp"
#include "game/Firebase/FirebaseController.hpp"
#include "services/android/native_ad_plugin.hpp"
#include "services/install.hpp"
#include "services/mediation/mediation.hpp"

namespace ls::game::testing {

// A log message with the frame and time at which it was written, so tests can check order and
// timing. The text is copied, as the sink receives only a view.
struct LogLine {
  uint64_t frame;
  double t;  // unscaled seconds
  LogLevel level;
  std::string text;
};

// The log and trace listeners capture this, so the object must stay where it was built and not be
// copied or moved. They are added before the services are installed, so messages from the
// installation are recorded too.
struct ServicesGame {
  explicit ServicesGame(services::ServicesConfig c = {}, uint64_t seed = 3)
      : engine(std::make_unique<VirtualClock>(), seed) {
    engine.log().set_stderrEnabled(false);
    engine.log().AddSink([this](LogLevel l, std::string_view m) {
      log.push_back({engine.time().frameCount(), engine.time().unscaledTimeAsDouble(), l, std::string(m)});
    });
    engine.trace().AddListener([this](const nlohmann::json& j) { trace.push_back(j); });
    pointer = &engine.AddSystem(std::make_unique<Pointer>(engine), {Phase::Events});
    prefs = &engine.AddSystem(std::make_unique<Prefs>(""), {});
    std::string err;
    auto s = services::InstallServices(engine, c, &err);
    // A fatal gtest assertion cannot be used in a constructor, so a failed installation throws
    // with the reason.
    if (!s) throw std::runtime_error(err);
    svc = *s;
  }

  // The splash scene's controllers. `defaults` are FirebaseController's default remote values.
  void AddControllers(std::vector<DefaultFirebaseRemoteConfigItem> defaults = {{"AdConfigParam", "{}"},
                                                                               {"TestDevices", "[]"}},
                      bool testAds = false) {
    GameObject& fb = engine.CreateObject("FirebaseController");
    firebase = &fb.AddComponent<FirebaseController>();
    // The defaults, and the unit ids below, are set before the next frame runs, so the controllers
    // find them when they start.
    firebase->defaultParams = std::move(defaults);
    GameObject& adsObject = engine.CreateObject("AdsController");
    AdsController& a = adsObject.AddComponent<AdsController>();
    a.appOpenIdAndroid = "AO_UNIT";
    a.bannerIdAndroid = "BN_UNIT";
    a.interstitialIdAndroid = "IN_UNIT";
    a.rewardedIdAndroid = "RW_UNIT";
    a.nativeIdAndroid = "NA_UNIT";
    a.adjustAppTokenAndroid = "tok";
    a.isTestAds = testAds;
    this->ads = &a;
  }
  void RunFor(double seconds) {
    // Counts 60 frames to the second and rounds to the nearest: 0.35 s gives 21 frames, and
    // anything under half a frame gives none.
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) engine.Frame();
  }
  // Tests the condition before each frame and once after the last, so one that already holds costs
  // no frame. The caller must check the result, since running out of time only returns false.
  bool RunUntil(const std::function<bool()>& cond, double maxSeconds = 30.0) {
    for (int i = 0; i < static_cast<int>(maxSeconds * 60.0); ++i) {
      if (cond()) return true;
      engine.Frame();
    }
    return cond();
  }
  void StartAndInitialize() {
    AddControllers();
    // An assertion in a helper leaves only the helper; the calling test goes on after the failure
    // is recorded.
    ASSERT_TRUE(RunUntil([this] { return ads->isInitialized; }));
  }
  void Tap(Vec2 p) {
    // Press and release are both fed before a single frame, which then handles the whole tap.
    pointer->FeedPress(p);
    pointer->FeedRelease(p);
    engine.Frame();
  }
  // Closes the full-screen advert on screen like a person: waits for its close button and taps it.
  void CloseOverlay(double afterSeconds = 0.0) {
    RunFor(afterSeconds);
    // An advert must be on screen at this point, as the steps below reach its button through
    // overlay().
    ASSERT_TRUE(svc.mediation->overlay());
    ASSERT_TRUE(RunUntil([this] { return svc.mediation->overlay()->CloseVisible(); }));
    Tap(svc.mediation->overlay()->closeButton.Center());
    ASSERT_FALSE(svc.mediation->overlay());
  }
  std::vector<LogLine> Lines(const std::string& prefix) const {
    std::vector<LogLine> out;
    for (auto& l : log)
      if (l.text.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }
  // Copies the trace entries of one kind, in the order they were recorded.
  std::vector<nlohmann::json> Events(const std::string& ev) const {
    std::vector<nlohmann::json> out;
    for (auto& j : trace)
      if (j["ev"] == ev) out.push_back(j);
    return out;
  }

  // Owns the systems, objects and components that the raw pointers below refer to; firebase and
  // ads stay null until AddControllers.
  Engine engine;
  Pointer* pointer = nullptr;
  Prefs* prefs = nullptr;
  services::Services svc;
  FirebaseController* firebase = nullptr;
  AdsController* ads = nullptr;
  std::vector<LogLine> log;
  std::vector<nlohmann::json> trace;
};

inline services::ServicesConfig Ads(const std::string& settings, const std::string& remote = "") {
  services::ServicesConfig c;
  c.adsSettings = settings;
  c.remoteConfigUrl = remote;
  return c;
}

}  // namespace ls::game::testing
