// SmartPool: recycles scene objects made from a template instead of creating and destroying them.
// One Pool per template; returned objects are deactivated and parked under the pool's Container.
// The pool keeps no list of objects handed out, and never destroys what it made.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/Controllers/Singleton.hpp"

namespace ls::game {

class Pool;

// Implemented by a component of a pooled object that wants to hear each hand-out.
class ISpawnable {
 public:
  virtual ~ISpawnable() = default;
  virtual void OnSpawn() = 0;
};

class SmartPool;

class PoolIdentify : public ComponentT<PoolIdentify> {
 public:
  Pool* pool = nullptr;         // owned by `owner`; read only while `owner` is alive
  Handle<SmartPool> owner;
  bool WantsUpdate() const override { return false; }
};

class Pool {
 public:
  Pool(Engine& engine, Handle<GameObject> tmpl, Handle<GameObject> container, int initQuantify);

  GameObject* Spawn(Transform* parent);
  void Despawn(GameObject& obj);
  void DespawnAllInactive();
  size_t InactiveCount() const { return inactive.size(); }

  Handle<GameObject> templateObject;
  std::vector<Handle<GameObject>> inactive;  // a stack: the back is the top
  int nextId = 0;

 private:
  friend class SmartPool;
  Engine& engine_;
  Handle<GameObject> container_;
  Handle<SmartPool> owner_;
};

class SmartPool : public Singleton<SmartPool> {
  friend class Pool;
 public:
  static constexpr int DEFAULT_POOL_SIZE = 5;

  void Awake() override;
  bool WantsUpdate() const override { return false; }

  void Init(GameObject& tmpl, int quantify);
  GameObject* Spawn(GameObject& tmpl, Transform* parent);
  void Despawn(GameObject& obj);
  void Preload(GameObject& tmpl, int quantify);
  void DespawnAll();
  Pool* FindPool(const GameObject& tmpl) const;
  GameObject* Container() const { return container_.Get(); }

  // Copies share no pools: a pool belongs to the instance that made it.
  SmartPool() = default;
  SmartPool(const SmartPool& o) : Singleton<SmartPool>(o) {}

 private:
  std::map<uint64_t, std::unique_ptr<Pool>> pools_;
  Handle<GameObject> container_;
};

}  // namespace ls::game
