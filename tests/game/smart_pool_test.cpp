/*
 * Checks the life of pooled objects: spawned from a template, parked under the pool's container
 * when returned, and handed out again before a new one is made. Every test builds its own engine
 * objects through the fixture, so numbering starts afresh each time.
 */
#include <gtest/gtest.h>

#include "game/SmartPool/SmartPool.hpp"
#include "game_fixture.hpp"

namespace ls::game {
namespace {

struct SpawnCounter : ComponentT<SpawnCounter>, ISpawnable {
  int spawns = 0;
  void OnSpawn() override { ++spawns; }
};

// The pool component is added first because pool() goes through SmartPool::Instance. The template
// is itself a live object, and its SpawnCounter lets a test count OnSpawn calls on a spawned copy.
struct PoolFixture : testing::GameFixture {
  PoolFixture() {
    engine.CreateObject("SmartPool").AddComponent<SmartPool>();
    tmpl = &engine.CreateObject("Coin");
    tmpl->AddComponent<SpawnCounter>();
    holder = &engine.CreateObject("Holder");
  }
  SmartPool& pool() { return *SmartPool::Instance; }
  GameObject* tmpl = nullptr;
  GameObject* holder = nullptr;
};

TEST(SmartPool, NamesFollowTheTemplateWithTwoDigitsUpToNine) {
  PoolFixture f;
  std::vector<std::string> names;
  // Nothing is returned between spawns, so each call has to make a new object, numbered 0 to 10.
  for (int i = 0; i < 11; ++i) names.push_back(f.pool().Spawn(*f.tmpl, &f.holder->transform())->name);
  EXPECT_EQ(names.front(), "Coin_00");
  EXPECT_EQ(names[9], "Coin_09");
  EXPECT_EQ(names[10], "Coin_10");
}

TEST(SmartPool, ReturnedObjectIsHandedOutAgainWithOnSpawn) {
  PoolFixture f;
  GameObject* a = f.pool().Spawn(*f.tmpl, &f.holder->transform());
  EXPECT_EQ(&a->transform().parent()->gameObject(), f.holder);
  f.pool().Despawn(*a);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(&a->transform().parent()->gameObject(), f.pool().Container());
  f.pool().Despawn(*a);  // twice: one entry
  EXPECT_EQ(f.pool().FindPool(*f.tmpl)->InactiveCount(), 1u);
  GameObject* b = f.pool().Spawn(*f.tmpl, &f.holder->transform());
  EXPECT_EQ(a, b);
  EXPECT_EQ(b->name, "Coin_00");
  EXPECT_TRUE(b->activeSelf());
  // One call from the first spawn and one from the reuse: OnSpawn runs both times.
  EXPECT_EQ(b->GetComponent<SpawnCounter>()->spawns, 2);
}

TEST(SmartPool, DestroyedParkedObjectIsSkipped) {
  PoolFixture f;
  GameObject* a = f.pool().Spawn(*f.tmpl, nullptr);
  GameObject* b = f.pool().Spawn(*f.tmpl, nullptr);
  f.pool().Despawn(*a);
  f.pool().Despawn(*b);
  f.engine.Destroy(*b);  // b is on top of the stack
  // Runs a frame so that the destruction has taken effect before the pool is asked again.
  f.engine.Frame();
  EXPECT_EQ(f.pool().Spawn(*f.tmpl, nullptr), a);
  // With `a` out and `b` gone a new object is made. Its number is 2 because 0 and 1 were already
  // used; numbers are not given out again.
  EXPECT_EQ(f.pool().Spawn(*f.tmpl, nullptr)->name, "Coin_02");
}

TEST(SmartPool, ForeignObjectIsOnlyDeactivated) {
  PoolFixture f;
  GameObject& stray = f.engine.CreateObject("Stray", &f.holder->transform());
  f.pool().Despawn(stray);
  EXPECT_FALSE(stray.activeSelf());
  // The stray keeps its parent, whereas a pooled object would have moved to the container.
  EXPECT_EQ(&stray.transform().parent()->gameObject(), f.holder);
}

TEST(SmartPool, PreloadParksObjects) {
  PoolFixture f;
  f.pool().Preload(*f.tmpl, 3);
  EXPECT_EQ(f.pool().FindPool(*f.tmpl)->InactiveCount(), 3u);
  // All three are already parked, so this must not add them a second time.
  f.pool().DespawnAll();
  EXPECT_EQ(f.pool().FindPool(*f.tmpl)->InactiveCount(), 3u);
}

}  // namespace
}  // namespace ls::game
