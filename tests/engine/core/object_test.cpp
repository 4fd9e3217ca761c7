/*
 * Checks object and component lifetime, the transform hierarchy, copying of object trees, and
 * scene changes. Probe components write their callbacks to a shared list, so the order of events
 * can be compared as text. Destruction is deferred: Destroy only marks an object, and the next
 * Frame removes it. For this reason the tests hold handles, which can tell a marked object from a
 * removed one, and call Frame before checking that something is gone.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"

namespace ls {
namespace {

// Records its callbacks as "name.Event" while log is set; without a log it stays silent. The two
// handles serve the copy test, one to an object and one to another Probe.
struct Probe : ComponentT<Probe> {
  std::vector<std::string>* log = nullptr;
  Handle<GameObject> other;
  Handle<Probe> peer;
  void Awake() override {
    if (log) log->push_back(gameObject().name + ".Awake");
  }
  void OnEnable() override {
    if (log) log->push_back(gameObject().name + ".OnEnable");
  }
  void OnDisable() override {
    if (log) log->push_back(gameObject().name + ".OnDisable");
  }
  void Start() override {
    if (log) log->push_back(gameObject().name + ".Start");
  }
  void Update() override {
    if (log) log->push_back(gameObject().name + ".Update");
  }
  void OnDestroy() override {
    if (log) log->push_back(gameObject().name + ".OnDestroy");
  }
};

TEST(GameObject, LifecycleOrderAndDeferredDestroy) {
  Engine e;
  std::vector<std::string> log;
  GameObject& a = e.CreateObject("a");
  Probe& p = a.AddComponent<Probe>();
  p.log = &log;  // Awake already ran without a log
  // The first frame after creation runs Start and then Update.
  e.Frame();
  e.Destroy(a);
  Handle<GameObject> h(a);
  Handle<Probe> hp(p);
  EXPECT_TRUE(h);              // still there until the end of the frame
  EXPECT_FALSE(h.IsAlive());   // but marked
  EXPECT_FALSE(hp.IsAlive());  // its components with it
  // This frame carries out the removal without another Update, which is why the expected list has
  // just one.
  e.Frame();
  EXPECT_FALSE(h);
  // The freed slots are used again; a new object there is alive, the old handles still gone.
  GameObject& b = e.CreateObject("b");
  Probe& q = b.AddComponent<Probe>();
  EXPECT_TRUE(Handle<GameObject>(b).IsAlive());
  EXPECT_TRUE(Handle<Probe>(q).IsAlive());
  EXPECT_FALSE(h.IsAlive());
  EXPECT_FALSE(hp.IsAlive());
  // Awake and OnEnable are missing because they ran inside AddComponent, before the log was set.
  const std::vector<std::string> want{"a.Start", "a.Update", "a.OnDisable", "a.OnDestroy"};
  EXPECT_EQ(log, want);
}

TEST(GameObject, HierarchyWorldPositionAndActive) {
  Engine e;
  GameObject& parent = e.CreateObject("p");
  GameObject& child = e.CreateObject("c", &parent.transform());
  parent.transform().set_localPosition({1, 2, 0});
  parent.transform().set_localScale({2, 2, 1});
  child.transform().set_localPosition({1, 0, 0});
  // The parent's scale applies to the child's offset: 1 + 2 * 1 = 3.
  EXPECT_FLOAT_EQ(child.transform().position().x, 3.0f);
  parent.transform().set_localEulerAngles({0, 0, 90});
  // The scaled offset (2, 0) turns by 90 degrees into (0, 2), so the child lands at (1, 2) + (0,
  // 2) = (1, 4).
  EXPECT_NEAR(child.transform().position().x, 1.0f, 1e-5);
  EXPECT_NEAR(child.transform().position().y, 4.0f, 1e-5);
  parent.SetActive(false);
  // Deactivating a parent leaves the child's own flag alone; only its state in the hierarchy
  // changes.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  // Re-parenting with world position kept.
  child.transform().SetParent(nullptr, true);
  EXPECT_NEAR(child.transform().position().y, 4.0f, 1e-5);
  // Free of the inactive parent, the child is active again through its own flag.
  EXPECT_TRUE(child.activeInHierarchy());
}

TEST(GameObject, InstantiateCopiesTreeAndRepointsHandles) {
  Engine e;
  // Registers the two handle fields before anything is copied; log is not registered.
  e.types().Register<Probe>("Probe").Field("other", &Probe::other).Field("peer", &Probe::peer);
  GameObject& tmpl = e.CreateObject("T");
  GameObject& kid = e.CreateObject("K", &tmpl.transform());
  GameObject& outside = e.CreateObject("O");
  Probe& tp = tmpl.AddComponent<Probe>();
  Probe& kp = kid.AddComponent<Probe>();
  tp.other = Handle<GameObject>(outside);
  // Root and child point at each other, so the copy must repoint handles in both directions, while
  // the handle to O must stay as it is.
  tp.peer = Handle<Probe>(kp);
  kp.other = Handle<GameObject>(tmpl);
  GameObject& copy = e.Instantiate(tmpl);
  Probe* cp = copy.GetComponent<Probe>();
  ASSERT_NE(cp, nullptr);
  EXPECT_EQ(cp->other.Get(), &outside);  // outside the tree: unchanged
  ASSERT_TRUE(cp->peer);
  EXPECT_NE(cp->peer.Get(), &kp);  // inside: the copy's child
  // The copied peer must hang under the copied root, not merely differ from the original.
  EXPECT_EQ(&cp->peer->gameObject().transform().parent()->gameObject(), &copy);
  EXPECT_EQ(cp->peer->other.Get(), &copy);
}

TEST(Engine, DestroyedParentTakesChildren) {
  Engine e;
  GameObject& p = e.CreateObject("p");
  GameObject& c = e.CreateObject("c", &p.transform());
  Handle<GameObject> hc(c);
  e.Destroy(p);
  e.Frame();
  EXPECT_FALSE(hc);
  EXPECT_EQ(e.ObjectCount(), 0u);
}

TEST(Scenes, LoadKeepsDontDestroyOnLoad) {
  Engine e;
  e.scenes().Register("A", [](Engine& en) {
    en.CreateObject("fromA");
    return true;
  });
  e.scenes().Register("B", [](Engine& en) {
    en.CreateObject("fromB");
    return true;
  });
  std::vector<std::string> changes;
  // Notes each change as "from>to". Nothing was loaded before A, so the first entry has an empty
  // left side.
  e.scenes().AddChangedListener(
      [&](const SceneRef& f, const SceneRef& t) { changes.push_back(f.name + ">" + t.name); });
  // Loads at once, so its object can be found on the next line; LoadScene below is followed by a
  // Frame before its result is checked.
  e.scenes().LoadSceneNow("A");
  GameObject* keep = e.Find("fromA");
  ASSERT_NE(keep, nullptr);
  e.DontDestroyOnLoad(*keep);
  // An ordinary object of scene A, to show that only the kept one survives the change.
  e.CreateObject("goes");
  e.scenes().LoadScene("B");
  e.Frame();
  EXPECT_NE(e.Find("fromA"), nullptr);
  EXPECT_EQ(e.Find("goes"), nullptr);
  EXPECT_NE(e.Find("fromB"), nullptr);
  EXPECT_EQ(changes, (std::vector<std::string>{">A", "A>B"}));
}

}  // namespace
}  // namespace ls
