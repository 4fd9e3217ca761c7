/*
 * Keeps one stack of parked handles per template and prefers a parked object over a new copy.
 * Spawn and Preload both pass through Init, which makes the template's pool on first use. Spawn
 * tags a new copy with PoolIdentify, and SmartPool::Despawn reads that tag to find the way back to
 * the right stack. Parked objects are held by handle, so one destroyed elsewhere is noticed when
 * it is popped.
 */
#include "game/SmartPool/SmartPool.hpp"

#include <algorithm>

namespace ls::game {

namespace {
// Index in the high 32 bits, generation in the low: index 3, generation 2 gives 0x300000002, so
// two objects that differ only in generation get separate pools.
uint64_t KeyOf(const GameObject& obj) { return (uint64_t{obj.id().index} << 32) | obj.id().generation; }
}  // namespace

Pool::Pool(Engine& engine, Handle<GameObject> tmpl, Handle<GameObject> container, int initQuantify)
    : templateObject(tmpl), engine_(engine), container_(container) {
  inactive.reserve(static_cast<size_t>(std::max(0, initQuantify)));
}

GameObject* Pool::Spawn(Transform* parent) {
  GameObject* obj = nullptr;
  // Parked objects destroyed meanwhile are dropped on the way.
  while (obj == nullptr && !inactive.empty()) {
    Handle<GameObject> top = inactive.back();
    inactive.pop_back();
    if (top.IsAlive()) obj = top.Get();
  }
  if (obj == nullptr) {
    GameObject* tmpl = templateObject.Get();
    if (tmpl == nullptr) return nullptr;
    obj = &engine_.Instantiate(*tmpl, parent);
    // Ids 0 to 9 give "_00" to "_09", 10 gives "_10"; a reused object keeps its first name.
    obj->name = tmpl->name + (nextId <= 9 ? "_0" : "_") + std::to_string(nextId);
    ++nextId;
    auto& id = obj->AddComponent<PoolIdentify>();
    id.pool = this;
    id.owner = owner_;
  }
  // Only the first live ISpawnable hears the hand-out, and it does so before the object is
  // reparented and activated.
  for (auto& c : obj->components())
    if (auto* s = dynamic_cast<ISpawnable*>(c.get()); s != nullptr && !c->IsDestroyPending()) {
      s->OnSpawn();
      break;
    }
  obj->transform().SetParent(parent);
  obj->SetActive(true);
  return obj;
}

void Pool::Despawn(GameObject& obj) {
  Handle<GameObject> h(obj);
  // A handle parked twice would let two Spawn calls hand out the same object.
  if (std::find(inactive.begin(), inactive.end(), h) == inactive.end()) inactive.push_back(h);
  obj.SetActive(false);
}

void Pool::DespawnAllInactive() {
  for (auto& h : inactive)
    if (GameObject* o = h.Get(); o != nullptr && !o->IsDestroyPending()) {
      o->SetActive(false);
      if (GameObject* c = container_.Get()) o->transform().SetParent(&c->transform());
    }
}

void SmartPool::Awake() {
  Singleton<SmartPool>::Awake();
  container_ = Handle<GameObject>(gameObject());
}

Pool* SmartPool::FindPool(const GameObject& tmpl) const {
  auto it = pools_.find(KeyOf(tmpl));
  return it == pools_.end() ? nullptr : it->second.get();
}

void SmartPool::Init(GameObject& tmpl, int quantify) {
  // An existing pool is left as it is, whatever quantify says; for a new one quantify only
  // reserves room.
  if (tmpl.IsDestroyPending() || FindPool(tmpl) != nullptr) return;
  auto pool = std::make_unique<Pool>(engine(), Handle<GameObject>(tmpl), container_, quantify);
  pool->owner_ = Handle<SmartPool>(this);
  pools_[KeyOf(tmpl)] = std::move(pool);
}

GameObject* SmartPool::Spawn(GameObject& tmpl, Transform* parent) {
  Init(tmpl, DEFAULT_POOL_SIZE);
  Pool* p = FindPool(tmpl);
  return p != nullptr ? p->Spawn(parent) : nullptr;
}

void SmartPool::Despawn(GameObject& obj) {
  auto* id = obj.GetComponent<PoolIdentify>();
  // The raw pool pointer may be followed only once the owner proves to be this instance.
  if (id == nullptr || id->pool == nullptr || id->owner.Get() != this) {
    obj.SetActive(false);
    return;
  }
  if (GameObject* c = container_.Get()) obj.transform().SetParent(&c->transform());
  id->pool->Despawn(obj);
}

void SmartPool::Preload(GameObject& tmpl, int quantify) {
  Init(tmpl, quantify);
  std::vector<GameObject*> made;
  // Take all first, return afterwards: returning at once would make the next Spawn reuse the same
  // object. Objects already parked count, so 3 parked and quantify 5 create 2.
  for (int i = 0; i < quantify; ++i)
    if (GameObject* o = Spawn(tmpl, nullptr)) made.push_back(o);
  for (GameObject* o : made) Despawn(*o);
}

void SmartPool::DespawnAll() {
  for (auto& [key, pool] : pools_) pool->DespawnAllInactive();
}

}  // namespace ls::game
