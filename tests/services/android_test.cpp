/*
 * Tests the simulated Android side through the same bridge calls that game code would make:
 * vibration effects, argument errors, native and collapse adverts, and the stored advertising id.
 * Calls name a class or object, a method and typed arguments. The vibrator's state can be asked
 * for any moment, while the plugin answers later through messages that a MessageSink collects in
 * order. The id tests work on a data directory prepared before the fixture starts, because the id
 * must outlive a single run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "services/android/android_bridge.hpp"
#include "services/android/native_ad_plugin.hpp"
#include "services/android/vibrator.hpp"
#include "services_fixture.hpp"

namespace ls::android {
namespace {

using services::testing::MessageSink;
using services::testing::ServicesFixture;

// Takes the route an Android app takes, from the current activity to its system service. std::get
// throws if a call returns anything other than an object.
JObject VibratorService(AndroidBridge& b) {
  JValue act = b.GetStatic(kPlayerClass, "currentActivity");
  return std::get<JObject>(b.Call(std::get<JObject>(act), "getSystemService", {std::string("vibrator")}));
}

TEST(AndroidBridge, VibratorPlaysOneShotsAndWaveformsUntilCancelled) {
  ServicesFixture f;
  AndroidBridge& b = *f.svc.bridge;
  JObject vib = VibratorService(b);
  ASSERT_TRUE(vib);
  // The explicit integer types matter: the bridge matches arguments by type, and an int duration
  // is refused in the next test.
  JValue once = b.CallStatic(kVibrationEffectClass, "createOneShot", {int64_t{100}, int32_t{80}});
  b.Call(vib, "vibrate", {once});
  const double t0 = f.engine.time().unscaledTimeAsDouble();
  EXPECT_TRUE(f.svc.vibrator->IsOnAt(t0 + 0.05));
  EXPECT_FALSE(f.svc.vibrator->IsOnAt(t0 + 0.15));
  // The timings alternate off and on, starting with 0 ms off, and add up to 80 + 40 + 80 + 40 + 80
  // = 320 ms. Repeat index 0 restarts from the beginning. At 0.1 s the pattern is in its first
  // gap, from 80 to 120 ms, and 10 x 0.32 + 0.01 s falls in the first pulse of the eleventh pass.
  JValue wave = b.CallStatic(
      kVibrationEffectClass, "createWaveform",
      {std::vector<int64_t>{0, 80, 40, 80, 40, 80}, std::vector<int32_t>{0, 80, 0, 80, 0, 80}, int32_t{0}});
  b.Call(vib, "vibrate", {wave});
  EXPECT_TRUE(f.svc.vibrator->IsOnAt(t0 + 0.01));
  EXPECT_FALSE(f.svc.vibrator->IsOnAt(t0 + 0.1));
  EXPECT_TRUE(f.svc.vibrator->IsOnAt(t0 + 10.0 * 0.32 + 0.01));  // repeats without end
  b.Call(vib, "cancel");
  EXPECT_FALSE(f.svc.vibrator->IsOnAt(t0 + 10.0 * 0.32 + 0.01));
  auto calls = f.Events("android");
  // Reading the static field counts as a call too: field, getSystemService, createOneShot,
  // vibrate, createWaveform, vibrate, cancel.
  ASSERT_EQ(calls.size(), 7u);
  EXPECT_EQ(calls[2]["method"], "createOneShot");
  EXPECT_EQ(calls[2]["args"], nlohmann::json::parse("[100, 80]"));
  EXPECT_EQ(calls[6]["method"], "cancel");
}

TEST(AndroidBridge, BadCallsAreErrorsNamingClassAndMethod) {
  ServicesFixture f;
  AndroidBridge& b = *f.svc.bridge;
  struct Case {
    std::function<void()> call;
    const char* mentions;
  } cases[] = {
      {[&] {
         b.CallStatic(kVibrationEffectClass, "createOneShot", {int64_t{100}, int32_t{300}});
       },
       "amplitude"},
      {[&] {
         b.CallStatic(kVibrationEffectClass, "createOneShot", {int32_t{100}, int32_t{80}});
       },
       "createOneShot(long, int)"},
      {[&] {
         b.CallStatic(kVibrationEffectClass, "createWaveform",
                      {std::vector<int64_t>{10, 10}, std::vector<int32_t>{80}, int32_t{0}});
       },
       "same non-zero length"},
      {[&] {
         // The only valid index into a single step is 0, so 1 is just past the end.
         b.CallStatic(kVibrationEffectClass, "createWaveform",
                      {std::vector<int64_t>{10}, std::vector<int32_t>{80}, int32_t{1}});
       },
       "repeat index"},
      {[&] { b.CallStatic(kVibrationEffectClass, "explode"); },
       "no method 'explode' on class 'android.os.VibrationEffect'"},
      {[&] { b.NewObject("com.example.Missing"); }, "ClassNotFoundException"},
  };
  for (auto& c : cases) {
    std::string last;
    // Keeps the last message only. The sink refers to a variable local to this pass of the loop,
    // so it is removed before that goes away.
    int id = f.engine.log().AddSink([&](LogLevel, std::string_view m) { last = m; });
    c.call();
    f.engine.log().RemoveSink(id);
    EXPECT_NE(last.find(c.mentions), std::string::npos) << last;
    EXPECT_EQ(last.rfind("AndroidBridge: ", 0), 0u) << last;
  }
}

TEST(NativeAdPlugin, AnswersWithMessagesAndKeepsAStableAdvertisingId) {
  const std::string dir = services::testing::TempDir("plugin");
  std::string firstId;
  for (int run = 0; run < 2; ++run) {
    services::ServicesConfig c;
    c.dataDir = dir;
    c.adsSettings = "native.latency=1";
    // The seed differs between the two runs while the directory is shared, so an equal id must
    // come from storage and not from the random generator repeating itself.
    ServicesFixture f(c, 100 + run);
    auto& sink = f.engine.CreateObject("AdsController").AddComponent<MessageSink>();
    AndroidBridge& b = *f.svc.bridge;
    JObject plugin = b.NewObject(kNativeAdPluginClass);
    ASSERT_TRUE(plugin);
    b.Call(plugin, "onSetGAID");
    b.Call(plugin, "loadNativeAd");  // before initializePlugin: fails
    b.Call(plugin, "initializePlugin", {std::string("NATIVE_UNIT"), int32_t{1920}});
    b.Call(plugin, "loadNativeAd");
    f.RunFor(1.2);
    ASSERT_EQ(sink.got.size(), 4u);
    // The refused load is answered ahead of the id, although onSetGAID was called first.
    EXPECT_EQ(sink.got[0], (std::pair<std::string, std::string>{"OnCompleLoadNativeAd", "false"}));
    EXPECT_EQ(sink.got[1].first, "OnGetGAID");
    if (run == 0) firstId = sink.got[1].second;
    EXPECT_EQ(sink.got[1].second, firstId);  // the same id on the next start
    EXPECT_EQ(sink.got[2].first, "OnGetNativeAd");
    auto rec = nlohmann::json::parse(sink.got[2].second);
    for (const char* k : {"id", "title", "advertiser", "body", "cta", "rating", "icon", "img"})
      EXPECT_TRUE(rec.contains(k)) << k;
    EXPECT_EQ(sink.got[3], (std::pair<std::string, std::string>{"OnCompleLoadNativeAd", "true"}));
    const int id = rec["id"];
    b.Call(plugin, "showNativeAd", {int32_t{id}, 540.0f, 300.0f, std::string("w42")});
    ASSERT_EQ(f.svc.nativePlugin->drawn().count(id), 1u);
    // "w42" asks for 42 percent of the 1080 pixel screen width, which is 453.6 pixels.
    EXPECT_FLOAT_EQ(f.svc.nativePlugin->drawn().at(id).rect.w, 1080.0f * 0.42f);
    // Revenue is not reported inside showNativeAd. These frames give the message time to arrive.
    f.engine.Frame();
    f.engine.Frame();
    ASSERT_EQ(sink.got.size(), 5u);
    EXPECT_EQ(sink.got[4].first, "OnNativeAdRevenue");
    auto rev = nlohmann::json::parse(sink.got[4].second);
    EXPECT_EQ(rev["adUnitId"], "NATIVE_UNIT");
    EXPECT_TRUE(rev["revenue"].is_number());
    b.Call(plugin, "removeUsedNativeAd", {int32_t{id}});
    EXPECT_TRUE(f.svc.nativePlugin->drawn().empty());
  }
}

TEST(NativeAdPlugin, CollapseAdvertClosesByItsButtonAndBaitDelaysTheButton) {
  for (bool bait : {false, true}) {
    ServicesFixture f;
    auto& sink = f.engine.CreateObject("AdsController").AddComponent<MessageSink>();
    AndroidBridge& b = *f.svc.bridge;
    JObject plugin = b.NewObject(kNativeAdPluginClass);
    b.Call(plugin, "initializePlugin", {std::string("N"), int32_t{1920}});
    b.Call(plugin, "loadNativeAd");
    f.RunFor(1.0);
    const int id = nlohmann::json::parse(sink.got.at(0).second)["id"];
    // Drops the load messages, so that the count at the end covers only what showing and closing
    // send.
    sink.got.clear();
    b.Call(plugin, "showCollapseAd", {int32_t{id}, bait});
    ASSERT_TRUE(f.svc.nativePlugin->collapse());
    const Vec2 close = f.svc.nativePlugin->collapse()->closeButton.Center();
    f.RunFor(0.5);
    f.Tap(close);
    f.engine.Frame();
    // After half a second the plain advert closes at the first tap, while the bait one ignores it
    // and needs the later tap.
    EXPECT_EQ(f.svc.nativePlugin->collapse().has_value(), bait);
    if (bait) {
      f.RunFor(2.0);
      f.Tap(close);
      f.engine.Frame();
      EXPECT_FALSE(f.svc.nativePlugin->collapse());
    }
    // Both variants end with the same two messages, so the ignored tap must not have sent
    // anything.
    ASSERT_EQ(sink.got.size(), 2u);
    EXPECT_EQ(sink.got[0].first, "OnNativeAdRevenue");
    EXPECT_EQ(sink.got[1], (std::pair<std::string, std::string>{"OnCollapseAdClose", "closed"}));
  }
}

TEST(NativeAdPlugin, UnreadableStoredIdIsMovedAsideAndReplaced) {
  const std::string dir = services::testing::TempDir("plugin_bad_id");
  std::ofstream(dir + "/advertising_id") << "garbage\n";
  services::ServicesConfig c;
  c.dataDir = dir;
  ServicesFixture f(c);
  std::string last;
  // The sink must be in place before advertisingId is called, because the move is logged when the
  // id is read.
  f.engine.log().AddSink([&](LogLevel, std::string_view m) { last = m; });
  const std::string id = f.svc.nativePlugin->advertisingId();
  // 36 characters is the length of a UUID in its usual text form with hyphens.
  EXPECT_EQ(id.size(), 36u);
  EXPECT_NE(last.find("advertising_id.unreadable"), std::string::npos) << last;
  std::ifstream aside(dir + "/advertising_id.unreadable");
  std::string kept;
  std::getline(aside, kept);
  EXPECT_EQ(kept, "garbage");
}

// An id file without end (a link to /dev/zero) is read no further than a few kilobytes: it is no
// id, so it goes aside like any other and a new id is made.
TEST(NativeAdPlugin, AnEndlessIdFileIsNoId) {
  const std::string dir = services::testing::TempDir("plugin_zero_id");
  std::filesystem::create_symlink("/dev/zero", dir + "/advertising_id");
  services::ServicesConfig c;
  c.dataDir = dir;
  ServicesFixture f(c);
  EXPECT_EQ(f.svc.nativePlugin->advertisingId().size(), 36u);
  // The link itself is renamed, not copied through, since copying its target would never end.
  EXPECT_TRUE(std::filesystem::is_symlink(dir + "/advertising_id.unreadable"));
  std::ifstream stored(dir + "/advertising_id");
  std::string id;
  std::getline(stored, id);
  // The new id must also be on disk, or the next start would make another one.
  EXPECT_EQ(id, f.svc.nativePlugin->advertisingId());
}

}  // namespace
}  // namespace ls::android
