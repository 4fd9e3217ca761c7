/*
 * Loads scene files through the asset loader and checks the live objects that come out, from
 * transforms and plain fields to references, enums and nested lists. One test follows a full scene
 * through a direct load, one counts how often shared assets are loaded, and one goes through the
 * scene manager by name. They build on the fixture's temporary root, so each file, including the
 * text a note refers to, has to be written before the load that needs it.
 */
#include "assets_fixture.hpp"

namespace ls::test {
namespace {

// Shared by two tests, both of which must also write texts/hello.txt for the car's note. It mixes
// long and short forms on purpose: vectors as lists or as an object, enums by name or number, and
// references as an object or a bare path.
constexpr const char* kMain = R"({
  "_comment": "a level holding a car; the level refers forwards to the car",
  "objects": [
    {
      "name": "Level",
      "components": [
        {"type": "LevelTwo", "extra": 7,
         "car": {"ref": "Level/Car"},
         "counts": [1, 2, 3],
         "rows": [[[0, 0], [1, 0]], []],
         "finishes": ["Chrome", 1],
         "steps": [
           {"name": "rinse", "duration": 1.5, "icon": "Level/Car/Body", "extras": ["Level", "Icons"]},
           {"name": "dry", "duration": 2}
         ]}
      ],
      "children": [
        {
          "name": "Car", "tag": "Vehicle", "layer": 3,
          "position": [1, 2], "rotation": 90, "scale": [2, 3],
          "components": [
            {"type": "Car", "matrixRow": 12, "speed": 0.5, "clean": true, "label": "van",
             "size": {"x": 4, "y": 2}, "hidePos": [10, 0, -1], "tint": "#FF800080",
             "finish": "Gloss", "note": "texts/hello.txt", "body": "Level/Car/Body"}
          ],
          "children": [{"name": "Body", "active": false}]
        }
      ]
    },
    {"name": "Icons", "active": false}
  ]
})";

TEST_F(AssetsTest, SceneBuildsHierarchyComponentsAndReferences) {
  Write("scenes/Main.json", kMain);
  Write("texts/hello.txt", "hello");
  LoadResult r = loader->LoadSceneFile("scenes/Main.json");
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(r.roots.size(), 2u);
  GameObject& level = *r.roots[0];
  EXPECT_EQ(level.name, "Level");
  EXPECT_TRUE(level.activeSelf());
  EXPECT_FALSE(r.roots[1]->activeSelf()) << "a top object authored inactive stays so";

  Transform* carT = level.transform().Find("Car");
  ASSERT_NE(carT, nullptr);
  GameObject& carObj = carT->gameObject();
  EXPECT_EQ(carObj.tag, "Vehicle");
  EXPECT_EQ(carObj.layer, 3);
  // Short forms are filled out: a two-number position gets z 0, a single rotation number turns
  // about z, and a two-number scale gets z 1.
  EXPECT_EQ(carT->localPosition(), (Vec3{1, 2, 0}));
  EXPECT_EQ(carT->localEulerAngles(), (Vec3{0, 0, 90}));
  EXPECT_EQ(carT->localScale(), (Vec3{2, 3, 1}));
  Car* car = carObj.GetComponent<Car>();
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->matrixRow, 12);
  EXPECT_FLOAT_EQ(car->speed, 0.5f);
  EXPECT_TRUE(car->clean);
  EXPECT_EQ(car->label, "van");
  EXPECT_EQ(car->size, (Vec2{4, 2}));
  EXPECT_EQ(car->hidePos, (Vec3{10, 0, -1}));
  // The colour is read as red, green, blue, alpha, two hex digits each. In #FF800080 both green
  // and alpha are 80, which is 128 of 255, or about 0.5.
  EXPECT_FLOAT_EQ(car->tint.g, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(car->tint.a, 128.0f / 255.0f);
  EXPECT_EQ(car->finish, Finish::Gloss);
  ASSERT_NE(car->note, nullptr);
  EXPECT_EQ(car->note->text, "hello");
  GameObject& body = carT->Find("Body")->gameObject();
  EXPECT_FALSE(body.activeSelf());
  // The car's field is a Transform handle while the path names an object, so the loader picks that
  // object's transform. The body being inactive does not stop it from being found.
  EXPECT_EQ(car->body.Get(), &body.transform());
  // Awake ran once, after the references were set.
  EXPECT_EQ(car->awakeCount, 1);
  EXPECT_TRUE(car->sawBodyInAwake);

  auto* lv = level.GetComponent<LevelTwo>();
  ASSERT_NE(lv, nullptr);
  EXPECT_EQ(lv->extra, 7);
  EXPECT_EQ(lv->car.Get(), car);  // a base-class field, found through the registry chain
  EXPECT_EQ(lv->counts, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(lv->rows.size(), 2u);
  EXPECT_EQ(lv->rows[0][1], (Vec2{1, 0}));
  // An empty inner list is kept as an empty row, not dropped, so row numbers still match the file.
  EXPECT_TRUE(lv->rows[1].empty());
  // The bare 1 is taken as the enum's value, which is Gloss.
  EXPECT_EQ(lv->finishes, (std::vector<Finish>{Finish::Chrome, Finish::Gloss}));
  ASSERT_EQ(lv->steps.size(), 2u);
  EXPECT_EQ(lv->steps[0].name, "rinse");
  EXPECT_EQ(lv->steps[0].icon.Get(), &body);
  ASSERT_EQ(lv->steps[0].extras.size(), 2u);
  // "Icons" is another top object, listed after the level and inactive, so references cannot be
  // resolved until every object in the file exists.
  EXPECT_EQ(lv->steps[0].extras[1].Get(), r.roots[1]);
  EXPECT_FLOAT_EQ(lv->steps[1].duration, 2.0f);
  EXPECT_EQ(lv->steps[1].icon.Get(), nullptr);
}

// Four cars ask for notes: two by the same plain path, one by that path with an option, and one
// with null, which runs no loader.
TEST_F(AssetsTest, AssetsResolveOncePerValue) {
  Write("texts/a.txt", "a");
  Write("scenes/Notes.json", R"({"objects": [
    {"name": "One", "components": [{"type": "Car", "note": "texts/a.txt"}]},
    {"name": "Two", "components": [{"type": "Car", "note": "texts/a.txt"}]},
    {"name": "Three", "components": [{"type": "Car", "note": {"asset": "texts/a.txt", "upper": true}}]},
    {"name": "Four", "components": [{"type": "Car", "note": null}]}
  ]})");
  LoadResult r = loader->LoadSceneFile("scenes/Notes.json");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(noteLoads, 2);  // the plain path once, the one with options once
  // Compares pointers, not text: both cars share one note.
  EXPECT_EQ(r.roots[0]->GetComponent<Car>()->note, r.roots[1]->GetComponent<Car>()->note);
  EXPECT_EQ(r.roots[2]->GetComponent<Car>()->note->text, "a!");
  EXPECT_EQ(r.roots[3]->GetComponent<Car>()->note, nullptr);
}

TEST_F(AssetsTest, RegisteredSceneLoadsByName) {
  Write("scenes/Main.json", kMain);
  Write("scenes/Splash.json", R"({"objects": [{"name": "Logo"}]})");
  Write("texts/hello.txt", "hello");
  // Two scene files lie in the folder, and each becomes loadable under its file name without the
  // extension.
  EXPECT_EQ(loader->RegisterSceneFolder("scenes"), 2);
  ASSERT_TRUE(engine.scenes().LoadSceneNow("Splash"));
  EXPECT_NE(engine.Find("Logo"), nullptr);
  ASSERT_TRUE(engine.scenes().LoadSceneNow("Main"));
  // Loading the second scene removes the first one's objects before the call returns, with no
  // frame run in between.
  EXPECT_EQ(engine.Find("Logo"), nullptr);
  GameObject* level = engine.Find("Level");
  ASSERT_NE(level, nullptr);
  // Objects must carry the active scene's id, since that is what ties them to the scene when it is
  // replaced.
  EXPECT_EQ(level->scene(), engine.scenes().active().id);
}

}  // namespace
}  // namespace ls::test
