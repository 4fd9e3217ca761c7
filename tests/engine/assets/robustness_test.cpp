// Every value in a good scene file swapped for every other kind of JSON value: each load either
// succeeds or fails with a message naming the file, and a failure leaves no object behind. This is
// what catches a reader that trusts a value's type and throws or crashes.
#include <set>

#include "assets_fixture.hpp"

namespace ls::test {
namespace {

constexpr const char* kGood = R"({"objects": [
  {"name": "Level", "position": [0, 1], "rotation": 5, "scale": 2, "tag": "T", "layer": 1, "active": true,
   "components": [{"type": "LevelTwo", "enabled": true, "car": {"ref": "Level/Car", "component": "Car"},
                   "prefab": "/Controllers", "counts": [1], "rows": [[[0, 0]]], "finishes": ["Gloss"],
                   "steps": [{"name": "a", "duration": 1, "icon": "Level", "extras": ["Level/Car"]}]}],
   "children": [{"name": "Car", "components": [{"type": "Car", "matrixRow": 1, "tint": "#FFFFFF",
                 "size": {"x": 1, "y": 2}, "hidePos": [1, 2, 3], "finish": 1, "note": null, "body": "Level"}]}]}
]})";

TEST_F(AssetsTest, EveryValueSwappedForEveryKindFailsCleanly) {
  engine.log().set_stderrEnabled(false);
  engine.CreateObject("Controllers");
  const nlohmann::json good = nlohmann::json::parse(kGood);
  Write("scenes/M.json", kGood);
  {
    LoadResult r = loader->LoadSceneFile("scenes/M.json");
    ASSERT_TRUE(r.ok) << r.error;
    for (GameObject* o : r.roots) engine.Destroy(*o);
    engine.FlushDestroys();
  }
  const nlohmann::json flat = good.flatten();
  const nlohmann::json kinds[] = {nullptr,
                                  7,
                                  -1,
                                  2.5,
                                  "x",
                                  "#zz",
                                  true,
                                  nlohmann::json::array(),
                                  nlohmann::json::object(),
                                  {1, 2, 3, 4, 5},
                                  {{"ref", 3}}};
  int loads = 0, failures = 0;
  // Every leaf, and every list or object that holds leaves, once each.
  std::set<std::string> seen;
  std::vector<nlohmann::json::json_pointer> targets;
  for (auto it = flat.begin(); it != flat.end(); ++it)
    for (auto p = nlohmann::json::json_pointer(it.key()); !p.empty(); p = p.parent_pointer())
      if (seen.insert(p.to_string()).second) targets.push_back(p);
  for (const auto& target : targets)
    for (const auto& kind : kinds) {
      nlohmann::json doc = good;
      doc[target] = kind;
      Write("scenes/M.json", doc.dump());
      const size_t before = engine.ObjectCount();
      LoadResult r = loader->LoadSceneFile("scenes/M.json");
      ++loads;
      if (r.ok) {
        for (GameObject* o : r.roots) engine.Destroy(*o);
        engine.FlushDestroys();
        continue;
      }
      ++failures;
      EXPECT_EQ(r.error.rfind("assets/scenes/M.json: ", 0), 0u) << r.error;
      EXPECT_EQ(engine.ObjectCount(), before) << target.to_string() << " = " << kind.dump();
    }
  EXPECT_GT(loads, 300);
  EXPECT_GT(failures, loads / 2);  // most swaps are wrong; the rest are legal alternatives
}

}  // namespace
}  // namespace ls::test
