#include "services/remoteconfig/remote_config.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "services_fixture.hpp"

namespace ls::services {
namespace {

using testing::ServicesFixture;

struct FetchRun {
  FetchStatus status;
  bool done = false;
};

FetchRun FetchAndActivate(ServicesFixture& f) {
  FetchRun r{FetchStatus::Pending};
  auto* rc = f.svc.remoteConfig;
  rc->SetDefaultsAsync({{"AdConfigParam", "{}"}, {"TestDevices", "[]"}});
  rc->FetchAsync(0, [&] {
    r.status = rc->LastFetchStatus();
    if (r.status == FetchStatus::Success)
      rc->ActivateAsync([&](bool) { r.done = true; });
    else
      r.done = true;
  });
  EXPECT_EQ(rc->LastFetchStatus(), FetchStatus::Pending);
  for (int i = 0; i < 120 && !r.done; ++i) f.engine.Frame();
  EXPECT_TRUE(r.done);
  return r;
}

TEST(RemoteConfig, OfflineFetchFailsAndTheDefaultsServe) {
  ServicesFixture f;
  auto r = FetchAndActivate(f);
  EXPECT_EQ(r.status, FetchStatus::Failure);
  EXPECT_NE(f.svc.remoteConfig->LastFetchError().find("offline"), std::string::npos);
  EXPECT_EQ(f.svc.remoteConfig->Keys(), (std::vector<std::string>{"AdConfigParam", "TestDevices"}));
  EXPECT_EQ(f.svc.remoteConfig->GetValue("AdConfigParam"), "{}");
  EXPECT_EQ(f.svc.remoteConfig->GetValue("Unknown"), "");
}

TEST(RemoteConfig, FileFetchOverridesOnlyItsKeysAfterActivation) {
  const std::string dir = testing::TempDir("rc_file");
  std::ofstream(dir + "/rc.json") << R"({"AdConfigParam": "{\"interGap\": 40}", "Extra": {"a": 1}})";
  ServicesConfig c;
  c.remoteConfigUrl = "file://" + dir + "/rc.json";
  ServicesFixture f(c);
  auto r = FetchAndActivate(f);
  EXPECT_EQ(r.status, FetchStatus::Success);
  EXPECT_EQ(f.svc.remoteConfig->GetValue("AdConfigParam"), "{\"interGap\": 40}");
  EXPECT_EQ(f.svc.remoteConfig->GetValue("Extra"), "{\"a\":1}");  // non-text members serve as JSON text
  EXPECT_EQ(f.svc.remoteConfig->GetValue("TestDevices"), "[]");
  EXPECT_EQ(f.svc.remoteConfig->Keys().size(), 3u);
}

TEST(RemoteConfig, BadSourcesFailWithAnErrorNamingTheUrl) {
  const std::string dir = testing::TempDir("rc_bad");
  std::ofstream(dir + "/broken.json") << "{\"AdConfigParam\": ";
  std::ofstream(dir + "/array.json") << "[1, 2]";
  for (std::string url :
       {"file://" + dir + "/broken.json", "file://" + dir + "/array.json", "file://" + dir + "/missing.json",
        std::string("ftp://example/x"), std::string("http://127.0.0.1:9/none")}) {
    ServicesConfig c;
    c.remoteConfigUrl = url;
    ServicesFixture f(c);
    auto r = FetchAndActivate(f);
    EXPECT_EQ(r.status, FetchStatus::Failure) << url;
    EXPECT_NE(f.svc.remoteConfig->LastFetchError().find(url.substr(0, 12)), std::string::npos)
        << f.svc.remoteConfig->LastFetchError();
    EXPECT_EQ(f.svc.remoteConfig->GetValue("AdConfigParam"), "{}") << url;
  }
}

// A remote file is read up to 1 MiB: an endless one (/dev/zero) fails the fetch as any failed
// fetch does, and the defaults serve.
TEST(RemoteConfig, ABodyPastOneMebibyteFailsTheFetch) {
  const std::string dir = testing::TempDir("rc_big");
  const std::string value = R"({"AdConfigParam": ")";
  // Exactly at the cap: accepted.
  std::ofstream(dir + "/full.json") << value << std::string(kMaxRemoteBodyBytes - value.size() - 2, 'x')
                                    << "\"}";
  EXPECT_TRUE(FetchRemoteValues("file://" + dir + "/full.json", 5.0).ok);
  for (const std::string& url : {std::string("file:///dev/zero"), "file://" + dir + "/over.json"}) {
    std::ofstream(dir + "/over.json") << value << std::string(kMaxRemoteBodyBytes, 'x') << "\"}";
    ServicesConfig c;
    c.remoteConfigUrl = url;
    ServicesFixture f(c);
    auto r = FetchAndActivate(f);
    EXPECT_EQ(r.status, FetchStatus::Failure) << url;
    EXPECT_NE(f.svc.remoteConfig->LastFetchError().find("larger than 1 MiB"), std::string::npos)
        << f.svc.remoteConfig->LastFetchError();
    EXPECT_EQ(f.svc.remoteConfig->GetValue("AdConfigParam"), "{}") << url;
  }
}

TEST(RemoteConfig, ResultIsNeverDeliveredInsideTheCall) {
  ServicesFixture f;
  bool done = false;
  f.svc.remoteConfig->FetchAsync(0, [&] { done = true; });
  EXPECT_FALSE(done);
  f.engine.Frame();
  EXPECT_FALSE(done);  // the latency holds it back at least one frame
  f.RunFor(0.2);
  EXPECT_TRUE(done);
}

// Frames slower than the fetch's latency (a browser's first frames): the defaults handed over
// before the fetch are registered before its result reports, failed or not, so the keys the
// callback lists are the defaults at least; and a success's activation still lands in that frame.
TEST(RemoteConfig, DefaultsLandBeforeAResultThatComesInTheSameFrame) {
  const std::string dir = testing::TempDir("rc_slow");
  std::ofstream(dir + "/rc.json") << R"({"Extra": "1"})";
  for (const std::string& url : {"file://" + dir + "/rc.json", "file://" + dir + "/missing.json"}) {
    SCOPED_TRACE(url);
    Engine engine(std::make_unique<VirtualClock>(0.25));
    engine.log().set_stderrEnabled(false);
    ServicesConfig c;
    c.remoteConfigUrl = url;
    std::string err;
    auto svc = InstallServices(engine, c, &err);
    ASSERT_TRUE(svc) << err;
    RemoteConfig* rc = svc->remoteConfig;
    std::vector<std::string> keys;
    uint64_t doneFrame = 0, activatedFrame = 0;
    engine.Frame();  // asked for after a frame's Messages phase, as the game's start-up does
    rc->SetDefaultsAsync({{"AdConfigParam", "{}"}});
    rc->FetchAsync(0, [&] {
      keys = rc->Keys();
      doneFrame = engine.time().frameCount();
      if (rc->LastFetchStatus() == FetchStatus::Success)
        rc->ActivateAsync([&](bool) { activatedFrame = engine.time().frameCount(); });
    });
    for (int i = 0; i < 4; ++i) engine.Frame();
    EXPECT_EQ(keys, (std::vector<std::string>{"AdConfigParam"})) << "the defaults were registered first";
    if (rc->LastFetchStatus() == FetchStatus::Success) {
      EXPECT_EQ(activatedFrame, doneFrame);
    }
  }
}

}  // namespace
}  // namespace ls::services
