/*
 * Loads deliberately broken scene files and checks the error text and that nothing of the file
 * stays in the engine. The table feeds one loop, which writes each case under the same file name,
 * loads it and compares the result, the object count and the log. A second test counts a
 * component's log line to show that an error late in the file still stops the objects before it.
 * The last test changes a process-wide environment variable, so it puts the old value back.
 */
#include <cstdlib>

#include "assets_fixture.hpp"
#include "engine/assets/asset_root.hpp"

namespace ls::test {
namespace {

// A good file with one thing broken per case; each error names file, object path and field.
struct BadCase {
  const char* what;
  const char* file;  // null: the file is not written
  // Compared as a prefix, so a case can leave the tail open. The malformed JSON case stops after
  // the position: the stray second comma is character 20 of its line, counted from 1.
  const char* error;
};

// Paths join object names from the root down, while list positions in field names count from 0:
// the step with "long" is the second one, hence steps[1].duration, and the lone [1] is the first
// entry of the second row, hence rows[1][0].
const BadCase kBad[] = {
    {"unknown component type",
     R"({"objects": [{"name": "Level", "children": [{"name": "Car", "components": [{"type": "Nope"}]}]}]})",
     "assets/scenes/Bad.json: Level/Car: unknown component type 'Nope'"},
    {"unknown field",
     R"({"objects": [{"name": "Level", "children": [{"name": "Car", "components": [{"type": "Car", "speeed": 1}]}]}]})",
     "assets/scenes/Bad.json: Level/Car: field 'speeed': Car has no such field"},
    {"wrong type",
     R"({"objects": [{"name": "Level", "children": [{"name": "Car",
        "components": [{"type": "Car", "matrixRow": "x"}]}]}]})",
     "assets/scenes/Bad.json: Level/Car: field 'matrixRow': expected an integer, got \"x\""},
    {"float where an integer goes",
     R"({"objects": [{"name": "Car", "components": [{"type": "Car", "matrixRow": 1.5}]}]})",
     "assets/scenes/Bad.json: Car: field 'matrixRow': expected an integer, got 1.5"},
    {"dangling reference",
     R"({"objects": [{"name": "Level", "components": [{"type": "Level", "car": {"ref": "Level/Nope"}}]}]})",
     "assets/scenes/Bad.json: Level: field 'car': no object at 'Level/Nope' in this file"},
    {"reference to the wrong kind of object",
     R"({"objects": [{"name": "Level", "components": [{"type": "Level", "car": "Level"}]}]})",
     "assets/scenes/Bad.json: Level: field 'car': 'Level' has no component of the type this field holds"},
    {"dangling live reference",
     R"({"objects": [{"name": "Level", "components": [{"type": "Level", "prefab": "/Controllers"}]}]})",
     "assets/scenes/Bad.json: Level: field 'prefab': no live object at '/Controllers'"},
    {"nested struct field",
     R"({"objects": [{"name": "Level", "components": [{"type": "Level",
        "steps": [{"name": "a"}, {"duration": "long"}]}]}]})",
     "assets/scenes/Bad.json: Level: field 'steps[1].duration': expected a number, got \"long\""},
    {"unknown enum name",
     R"({"objects": [{"name": "Car", "components": [{"type": "Car", "finish": "Shiny"}]}]})",
     "assets/scenes/Bad.json: Car: field 'finish': unknown Finish 'Shiny' (one of Matte, Gloss, Chrome)"},
    {"enum value out of its set",
     R"({"objects": [{"name": "Car", "components": [{"type": "Car", "finish": 3}]}]})",
     "assets/scenes/Bad.json: Car: field 'finish': no Finish has the value 3"},
    {"vector of the wrong shape",
     R"({"objects": [{"name": "Level", "components": [{"type": "Level", "rows": [[[0, 0]], [[1]]]}]}]})",
     "assets/scenes/Bad.json: Level: field 'rows[1][0]': expected [x, y], got [1]"},
    {"missing asset",
     R"({"objects": [{"name": "Car", "components": [{"type": "Car", "note": "texts/none.txt"}]}]})",
     "assets/scenes/Bad.json: Car: field 'note': asset 'texts/none.txt': cannot read texts/none.txt"},
    {"object without a name", R"({"objects": [{"name": "Level", "children": [{"components": []}]}]})",
     "assets/scenes/Bad.json: Level: child 0: every object needs a \"name\""},
    {"unknown object key", R"({"objects": [{"name": "Level", "positon": [1, 2]}]})",
     "assets/scenes/Bad.json: Level: unknown key 'positon'"},
    {"malformed JSON", "{\"objects\": [\n  {\"name\": \"Level\",,}\n]}",
     "assets/scenes/Bad.json: malformed JSON at line 2, column 20: "},
    {"missing file", nullptr, "assets/scenes/Bad.json: cannot open the file"},
};

TEST_F(AssetsTest, ValidationErrorsNameFilePathAndField) {
  std::vector<std::string> logged;
  engine.log().set_stderrEnabled(false);
  engine.log().AddSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) logged.emplace_back(line);
  });
  for (const BadCase& c : kBad) {
    // The cases share one file name, so the previous file has to go; otherwise the last case,
    // which writes nothing, would load the malformed JSON. Removing a file that is not there is no
    // error, which covers the first case.
    std::filesystem::remove(root / "scenes/Bad.json");
    if (c.file != nullptr) Write("scenes/Bad.json", c.file);
    const size_t before = engine.ObjectCount();
    logged.clear();
    LoadResult r = loader->LoadSceneFile("scenes/Bad.json");
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << c.what << "\n  got: " << r.error;
    EXPECT_TRUE(r.roots.empty()) << c.what;
    EXPECT_EQ(engine.ObjectCount(), before) << c.what << ": a failed file leaves nothing behind";
    // An ASSERT, because the next check reads logged[0]; it also holds the loader to one error
    // line per failed file.
    ASSERT_EQ(logged.size(), 1u) << c.what;
    EXPECT_EQ(logged[0], "Assets: " + r.error);
  }
}

TEST_F(AssetsTest, FailedSceneRunsNoComponentCode) {
  // The first object is fine and would wake; the error comes later in the file.
  Write("scenes/Bad.json", R"({"objects": [
    {"name": "Good", "components": [{"type": "Car"}]},
    {"name": "Bad", "components": [{"type": "Car", "clean": 1}]}]})");
  engine.log().set_stderrEnabled(false);
  int awakes = 0;
  // Waking is seen only through the log: the count goes up when a line is exactly "Car: awake", so
  // the test depends on Car logging that text.
  engine.log().AddSink([&](LogLevel, std::string_view line) { awakes += line == "Car: awake" ? 1 : 0; });
  EXPECT_FALSE(loader->LoadSceneFile("scenes/Bad.json").ok);
  EXPECT_EQ(awakes, 0);
  EXPECT_EQ(engine.FindObjectOfType<Car>(), nullptr);
  EXPECT_EQ(engine.Find("Good"), nullptr);
}

TEST(AssetRootTest, EnvironmentWinsOverTheSourceTree) {
  const char* old = std::getenv("LIFTSHINE_ASSETS");
  // Copied because setenv may invalidate the buffer that getenv returned; after this, old serves
  // only as a null test.
  const std::string saved = old != nullptr ? old : "";
  setenv("LIFTSHINE_ASSETS", "/opt/content", 1);
  EXPECT_EQ(ResolveAssetRoot("/src/assets"), std::filesystem::path("/opt/content"));
  // A variable that is set but empty counts as unset, so the fallback is used.
  setenv("LIFTSHINE_ASSETS", "", 1);
  EXPECT_EQ(ResolveAssetRoot("/src/assets"), std::filesystem::path("/src/assets"));
  unsetenv("LIFTSHINE_ASSETS");
  EXPECT_EQ(ResolveAssetRoot("/src/assets"), std::filesystem::path("/src/assets"));
  EXPECT_TRUE(std::filesystem::is_directory(SourceTreeAssetDir() / "sprites")) << SourceTreeAssetDir();
  // If the variable was not set at the start, the unsetenv above has already restored that state.
  if (old != nullptr) setenv("LIFTSHINE_ASSETS", saved.c_str(), 1);
}

}  // namespace
}  // namespace ls::test
