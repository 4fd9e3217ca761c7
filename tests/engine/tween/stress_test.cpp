// Random churn under the sanitizers: tweens, sequences and delayed calls created, killed, completed
// and orphaned (objects destroyed) from the test and from inside callbacks. Whatever happens, every
// tween reports OnKill exactly once, a top-level tween completes at most once and never after its
// OnKill, and nothing is left alive at the end.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tween_fixture.hpp"

namespace ls::test {
namespace {

struct Record {
  int kills = 0;
  int completes = 0;
  bool completeAfterKill = false;
  bool nested = false;
};

class Chaos {
 public:
  explicit Chaos(Engine& e) : e_(e), rnd_(99) {
    for (int i = 0; i < 12; ++i) objects_.push_back(&e_.CreateObject("o"));
  }

  void Step() {
    const int ops = rnd_.Range(0, 6);
    for (int i = 0; i < ops; ++i) Op(false);
  }

  const std::vector<std::unique_ptr<Record>>& records() const { return records_; }
  std::vector<TweenId> ids;

 private:
  Transform* AnyTransform() {
    GameObject* o = objects_[static_cast<size_t>(rnd_.Range(0, static_cast<int>(objects_.size())))];
    return Handle<GameObject>(o) ? &o->transform() : nullptr;
  }

  template <class T>
  T& Watch(T& t, bool nested) {
    records_.push_back(std::make_unique<Record>());
    Record* r = records_.back().get();
    r->nested = nested;
    t.OnKill([r] { ++r->kills; });
    t.OnComplete([this, r] {
      ++r->completes;
      if (r->kills > 0) r->completeAfterKill = true;
      if (depth_ < 2 && rnd_.Range(0, 3) == 0) Op(true);  // callbacks start and stop more work
    });
    ids.push_back(t.id());
    return t;
  }

  Tween* MakeTweener(bool nested) {
    Transform* t = AnyTransform();
    if (t == nullptr) return nullptr;
    auto& tw = Watch(Tweens::DOMoveX(*t, rnd_.Range(-5.0f, 5.0f), rnd_.Range(0.0f, 1.0f)), nested);
    if (rnd_.Range(0, 3) == 0) tw.SetLoops(rnd_.Range(-1, 4), static_cast<LoopType>(rnd_.Range(0, 3)));
    if (rnd_.Range(0, 3) == 0) tw.SetDelay(rnd_.Range(0.0f, 0.5f));
    return &tw;
  }

  void Op(bool fromCallback) {
    ++depth_;
    switch (rnd_.Range(0, 8)) {
      case 0:
      case 1:
        MakeTweener(false);
        break;
      case 2: {
        Sequence& s =
            Watch(Tweens::Sequence(e_, rnd_.Range(0, 2) == 0 ? Handle<Object>(objects_[0]) : nullptr), false);
        const int n = rnd_.Range(0, 4);
        for (int i = 0; i < n; ++i) {
          if (Tween* t = MakeTweener(true)) rnd_.Range(0, 2) == 0 ? s.Append(*t) : s.Join(*t);
          if (rnd_.Range(0, 3) == 0) s.AppendInterval(rnd_.Range(0.0f, 0.3f));
          if (rnd_.Range(0, 3) == 0)
            s.AppendCallback([this] {
              if (depth_ < 2) Op(true);
            });
        }
        if (rnd_.Range(0, 2) == 0)
          s.SetLoops(rnd_.Range(-1, 4), rnd_.Range(0, 2) ? LoopType::Yoyo : LoopType::Restart);
        break;
      }
      case 3:
        Watch(Tweens::DelayedCall(e_, objects_[1], rnd_.Range(0.0f, 0.5f), [] {}), false);
        break;
      case 4:
        if (!ids.empty())
          Tweens::Kill(e_, ids[static_cast<size_t>(rnd_.Range(0, static_cast<int>(ids.size())))],
                       rnd_.Range(0, 2) == 0);
        break;
      case 5:
        if (Transform* t = AnyTransform()) Tweens::Kill(*t, rnd_.Range(0, 2) == 0);
        break;
      case 6:
        if (!fromCallback && rnd_.Range(0, 4) == 0) {
          // Orphan whatever runs on one object, then give the slot a fresh object.
          const size_t i = static_cast<size_t>(rnd_.Range(2, static_cast<int>(objects_.size())));
          e_.Destroy(*objects_[i]);
          objects_[i] = &e_.CreateObject("o");
        }
        break;
      default:
        if (!ids.empty())
          if (Tween* t = e_.GetSystem<TweenManager>()->Find(
                  ids[static_cast<size_t>(rnd_.Range(0, static_cast<int>(ids.size())))]))
            if (!t->IsNested()) t->Complete();
        break;
    }
    --depth_;
  }

  Engine& e_;
  Random rnd_;
  std::vector<GameObject*> objects_;
  std::vector<std::unique_ptr<Record>> records_;
  int depth_ = 0;
};

TEST_F(TweenWorld, RandomChurnKeepsEveryCallbackContract) {
  Chaos chaos(e);
  for (int frame = 0; frame < 400; ++frame) {
    chaos.Step();
    if (frame % 97 == 0) BigFrame(3.0);  // now and then a long stall finishes many cycles at once
    e.Frame();
  }
  m.KillAll(false);
  Run(1);
  EXPECT_EQ(m.LiveCount(), 0u);
  ASSERT_GT(chaos.records().size(), 300u);
  int completed = 0;
  for (const auto& r : chaos.records()) {
    EXPECT_EQ(r->kills, 1);
    EXPECT_FALSE(r->completeAfterKill);
    if (!r->nested) {
      EXPECT_LE(r->completes, 1);
    }
    completed += r->completes > 0;
  }
  EXPECT_GT(completed, 50);
}

}  // namespace
}  // namespace ls::test
