// A headless engine with a scripted pointer and every SDK stand-in, for the services' tests.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/input/pointer.hpp"
#include "services/install.hpp"

namespace ls::services::testing {

// Records every message posted to its object.
class MessageSink : public ComponentT<MessageSink> {
 public:
  void ReceiveMessage(const std::string& method, const std::string& payload) override {
    got.push_back({method, payload});
  }
  std::vector<std::pair<std::string, std::string>> got;
};

// Any directory left under this name is wiped first, so a test starts from an empty one. The path
// depends on the name alone: a second call with the same name deletes what the first caller wrote
// there.
inline std::string TempDir(const std::string& name) {
  auto p = std::filesystem::temp_directory_path() / ("liftshine_services_" + name);
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  return p.string();
}

struct ServicesFixture {
  explicit ServicesFixture(ServicesConfig c = {}, uint64_t seed = 7)
      : engine(std::make_unique<VirtualClock>(), seed) {
    engine.log().set_stderrEnabled(false);
    pointer = &engine.AddSystem(std::make_unique<Pointer>(engine), {Phase::Events});
    std::string err;
    auto s = InstallServices(engine, c, &err);
    // A constructor cannot use the ASSERT macros, so a failed install throws, and the test fails
    // with the installer's own message.
    if (!s) throw std::runtime_error(err);
    svc = *s;
    // The listener is added after the install, so events traced during it are not kept. It
    // captures this, so a fixture must stay where it was built and not be copied or moved.
    engine.trace().AddListener([this](const nlohmann::json& j) { trace.push_back(j); });
  }
  void RunFor(double seconds) {
    // Rounds to the nearest frame at 60 per second: 0.1 s gives 6.5, cut to 6 frames. Less than
    // 1/120 s runs none.
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) engine.Frame();
  }
  // A press and release at p, in the next frame.
  void Tap(Vec2 p) {
    pointer->FeedPress(p);
    pointer->FeedRelease(p);
    engine.Frame();
  }
  std::vector<nlohmann::json> Events(const std::string& ev) const {
    std::vector<nlohmann::json> out;
    for (auto& j : trace)
      if (j["ev"] == ev) out.push_back(j);
    return out;
  }
  Engine engine;
  Pointer* pointer = nullptr;
  Services svc;
  std::vector<nlohmann::json> trace;
};

}  // namespace ls::services::testing
