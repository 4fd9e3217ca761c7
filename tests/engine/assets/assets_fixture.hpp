// An engine with the asset loader rooted in a fresh temporary folder, test component types
// registered, and a way to write files into the root.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/assets/asset_loader.hpp"
#include "engine/core/engine.hpp"

namespace ls::test {

// The values have a gap after Gloss, so a number in a file must be read as the enum's value and
// not as a position in the list: 1 gives Gloss and 5 gives Chrome.
enum class Finish { Matte = 0, Gloss = 1, Chrome = 5 };

struct Note {
  std::string text;
};
using NotePtr = std::shared_ptr<const Note>;

// A plain struct, not a component, registered the same way so that a list of them can be read from
// nested JSON objects. A key the file leaves out keeps the default here, such as a zero duration
// or a null icon.
struct Step {
  std::string name;
  float duration = 0.0f;
  Handle<GameObject> icon;
  std::vector<Handle<GameObject>> extras;
};

class Car : public ComponentT<Car> {
 public:
  int matrixRow = 0;
  float speed = 0.0f;
  bool clean = false;
  std::string label;
  Vec2 size{};
  Vec3 hidePos{};
  Color tint{};
  Finish finish = Finish::Matte;
  NotePtr note;
  Handle<Transform> body;
  bool sawBodyInAwake = false;
  int awakeCount = 0;
  void Awake() override {
    engine().log().Info("Car: awake");
    ++awakeCount;
    // Records whether the reference was already resolved when Awake ran. A loader that woke
    // components before linking them would leave this false.
    sawBodyInAwake = body.Get() != nullptr;
  }
};

class Level : public ComponentT<Level> {
 public:
  Handle<Car> car;
  Handle<GameObject> prefab;
  std::vector<Step> steps;
  std::vector<int> counts;
  std::vector<std::vector<Vec2>> rows;
  std::vector<Finish> finishes;
};

// Adds one field to a registered base, to show that a derived type still takes the base's fields
// from a file.
class LevelTwo : public ComponentT<LevelTwo, Level> {
 public:
  int extra = 0;
};

class AssetsTest : public ::testing::Test {
 protected:
  std::filesystem::path root;
  Engine engine;
  AssetLoader* loader = nullptr;
  // Counts runs of the note loader, not requests for notes, so a test can tell a cached asset from
  // one loaded again.
  int noteLoads = 0;

  void SetUp() override {
    // The test name keeps the tests of one run in separate folders. The folder is emptied first
    // because a run that died before TearDown may have left files in it.
    root = std::filesystem::temp_directory_path() /
           ("ls_assets_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    loader = &AssetLoader::Install(engine, root);
    TypeRegistry& t = engine.types();
    t.RegisterEnum<Finish>("Finish",
                           {{"Matte", Finish::Matte}, {"Gloss", Finish::Gloss}, {"Chrome", Finish::Chrome}});
    t.Register<Step>("Step")
        .Field("name", &Step::name)
        .Field("duration", &Step::duration)
        .Field("icon", &Step::icon)
        .Field("extras", &Step::extras);
    // The two Awake records are left out of the registration, since they are results for the tests
    // to read and not data for a scene file.
    t.Register<Car>("Car")
        .Field("matrixRow", &Car::matrixRow)
        .Field("speed", &Car::speed)
        .Field("clean", &Car::clean)
        .Field("label", &Car::label)
        .Field("size", &Car::size)
        .Field("hidePos", &Car::hidePos)
        .Field("tint", &Car::tint)
        .Field("finish", &Car::finish)
        .Field("note", &Car::note)
        .Field("body", &Car::body);
    t.Register<Level>("Level")
        .Field("car", &Level::car)
        .Field("prefab", &Level::prefab)
        .Field("steps", &Level::steps)
        .Field("counts", &Level::counts)
        .Field("rows", &Level::rows)
        .Field("finishes", &Level::finishes);
    // Base links the two registrations, so car, steps and the other fields of Level need no second
    // listing here.
    t.Register<LevelTwo>("LevelTwo").Base<Level>().Field("extra", &LevelTwo::extra);
    // Text notes: a small asset type of the kind the other modules plug in.
    loader->RegisterAssetType<NotePtr>([this](const AssetRequest& r, std::string& error) -> NotePtr {
      ++noteLoads;
      std::ifstream in(r.file);
      if (!in) {
        error = "cannot read " + r.path;
        return nullptr;
      }
      std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      // Only the presence of the key counts, not its value, and the text gains a mark instead of
      // changing case: "a" becomes "a!".
      if (r.written.is_object() && r.written.contains("upper")) s += "!";
      return std::make_shared<Note>(Note{s});
    });
  }
  void TearDown() override { std::filesystem::remove_all(root); }

  // Creates missing folders and replaces a file of the same name. The stream is a temporary, so
  // the text is flushed and closed by the end of the statement and can be loaded straight away.
  void Write(const std::string& relative, const std::string& text) {
    const auto p = root / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
};

}  // namespace ls::test
