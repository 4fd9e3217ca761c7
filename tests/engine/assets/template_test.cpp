/*
 * Checks templates, which are object trees loaded from a file once, kept dormant and copied on
 * demand. The first test follows one from load to copy to a scene change, and the second covers
 * files that are refused. A copy's references have to point into the copy, while a scene's
 * reference to the file has to give the one cached template.
 */
#include "assets_fixture.hpp"

namespace ls::test {
namespace {

TEST_F(AssetsTest, TemplateInstantiatesWithReferencesIntoTheCopy) {
  Write("texts/hello.txt", "hello");
  Write("levels/Truck.json", R"({"objects": [{
    "name": "Truck",
    "components": [{"type": "Level", "car": {"ref": "Truck/Chassis", "component": "Car"},
                    "steps": [{"name": "wash", "icon": "Truck/Chassis/Cab"}]}],
    "children": [{"name": "Chassis", "components": [{"type": "Car", "body": "Truck/Chassis/Cab"}],
                  "children": [{"name": "Cab"}]}]
  }]})");
  GameObject* tmpl = loader->LoadTemplate("levels/Truck.json");
  ASSERT_NE(tmpl, nullptr) << loader->lastError();
  EXPECT_EQ(loader->LoadTemplate("levels/Truck.json"), tmpl) << "loaded once";
  // The template is kept but never runs: inactive in the hierarchy, not found, never awoken.
  EXPECT_TRUE(tmpl->activeSelf());
  // The object's own flag stays on and an inactive parent holds it back, so a copy made without
  // that parent is active at once.
  EXPECT_FALSE(tmpl->activeInHierarchy());
  EXPECT_EQ(engine.Find("Truck"), nullptr);
  Car* tmplCar = tmpl->transform().Find("Chassis")->gameObject().GetComponent<Car>();
  EXPECT_EQ(tmplCar->awakeCount, 0);
  ASSERT_NE(tmpl->transform().parent(), nullptr);
  // The holder belongs to no ordinary scene, which is why the template is still there after the
  // scene load further down.
  EXPECT_EQ(tmpl->transform().parent()->gameObject().scene(), SceneManager::kDontDestroyOnLoad);

  GameObject& copy = engine.Instantiate(*tmpl);
  EXPECT_EQ(copy.name, "Truck(Clone)");
  EXPECT_TRUE(copy.activeInHierarchy());
  Transform* chassis = copy.transform().Find("Chassis");
  ASSERT_NE(chassis, nullptr);
  Car* car = chassis->gameObject().GetComponent<Car>();
  auto* level = copy.GetComponent<Level>();
  // The handle was set to the template's car, so copying it as it stands would tie the clone to
  // the dormant original. It has to be redirected to the matching object in the copy.
  EXPECT_EQ(level->car.Get(), car);
  EXPECT_EQ(car->body.Get(), chassis->Find("Cab"));
  EXPECT_EQ(level->steps[0].icon.Get(), &chassis->Find("Cab")->gameObject());
  EXPECT_EQ(car->awakeCount, 1);
  // Awake runs on the copy only after its references are redirected, the same order as in a scene
  // load.
  EXPECT_TRUE(car->sawBodyInAwake);

  // Templates outlive scene changes; scenes refer to them by file.
  Write("scenes/Main.json", R"({"objects": [{"name": "Game",
    "components": [{"type": "Level", "prefab": {"template": "levels/Truck.json"}}]}]})");
  loader->RegisterScene("Main", "scenes/Main.json");
  ASSERT_TRUE(engine.scenes().LoadSceneNow("Main"));
  GameObject* game = engine.Find("Game");
  ASSERT_NE(game, nullptr);
  // Naming the file in a scene gives the template loaded earlier, not a second one and not a copy.
  EXPECT_EQ(game->GetComponent<Level>()->prefab.Get(), tmpl);
  EXPECT_EQ(engine.Find("Truck(Clone)"), nullptr) << "the copy belonged to the old scene";
}

// Both refusals give a null result and leave the reason in lastError.
TEST_F(AssetsTest, TemplateFileHoldsOneObjectAndCannotIncludeItself) {
  Write("levels/Two.json", R"({"objects": [{"name": "A"}, {"name": "B"}]})");
  EXPECT_EQ(loader->LoadTemplate("levels/Two.json"), nullptr);
  EXPECT_EQ(loader->lastError(), "assets/levels/Two.json: a template file holds exactly one object, found 2");
  Write("levels/Loop.json", R"({"objects": [{"name": "A",
    "components": [{"type": "Level", "prefab": {"template": "levels/Loop.json"}}]}]})");
  // Loading the file requires its own template, which is not finished yet. The load has to end in
  // an error here instead of recursing without end.
  EXPECT_EQ(loader->LoadTemplate("levels/Loop.json"), nullptr);
  // Only the start of the message is pinned, up to the template's name, so the wording of the
  // reason after it may change.
  EXPECT_NE(
      loader->lastError().find("assets/levels/Loop.json: A: field 'prefab': template 'levels/Loop.json'"),
      std::string::npos)
      << loader->lastError();
}

}  // namespace
}  // namespace ls::test
