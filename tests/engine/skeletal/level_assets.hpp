// Helpers of the level content skeleton tests (level_assets_test.cpp, level2_assets_test.cpp):
// loading a shipped skeleton, posing it through an AnimationState as the game does, its visible
// bounds, and counting pixels of a rendered preview.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/skeletal/animation_state.hpp"
#include "engine/skeletal/skeleton_json.hpp"
#include "engine/skeletal/skeleton_renderer.hpp"
#include "sdl_preview.hpp"

namespace ls::level_assets {

constexpr int kLevels = 9;

inline std::string AssetsDir() {
  const char* a = std::getenv("LIFTSHINE_ASSETS");
  return a != nullptr ? a : "assets";
}

inline std::shared_ptr<const SkeletonData> Load(const std::string& name) {
  std::string error;
  auto d = LoadSkeletonData(AssetsDir() + "/skeletons/" + name, error);
  EXPECT_NE(d, nullptr) << name << ": " << error;
  return d;
}

inline std::string Vehicle(int level) { return "vehicle_" + std::to_string(level) + ".json"; }
inline std::string Customer(int level) { return "customer_" + std::to_string(level) + ".json"; }

// The pose of `anim` at time t (null: the setup pose), reached through the state as the game does.
// (Skeleton is not copyable, hence the pointer.)
inline std::unique_ptr<Skeleton> Pose(const std::shared_ptr<const SkeletonData>& d, const char* anim, float t,
                                      bool loop = false) {
  auto sk = std::make_unique<Skeleton>(d);
  AnimationState st(d);
  if (anim != nullptr) {
    st.SetAnimation(0, anim, loop);
    st.Update(t);
    st.Apply(*sk);
  }
  sk->UpdateWorldTransform();
  return sk;
}

struct Box {
  float x0 = FLT_MAX, y0 = FLT_MAX, x1 = -FLT_MAX, y1 = -FLT_MAX;
  float w() const { return x1 - x0; }
  float h() const { return y1 - y0; }
};

// Bounds of everything visible in the pose, in skeleton units (y up).
inline Box Bounds(const Skeleton& sk) {
  std::vector<Vertex> v;
  std::vector<int> idx;
  SkeletonRenderer::AppendShapes(sk, Affine2{}, 1.0f, v, idx);
  Box b;
  for (const Vertex& p : v) {
    b.x0 = std::min(b.x0, p.pos.x);
    b.x1 = std::max(b.x1, p.pos.x);
    b.y0 = std::min(b.y0, p.pos.y);
    b.y1 = std::max(b.y1, p.pos.y);
  }
  return b;
}

inline Affine2 View(float cx, float cy, float ppu) { return {ppu, 0, 0, -ppu, cx, cy}; }

// Pixels of a cell whose colour passes `pred`.
inline int Count(test::SurfaceTarget& t, int x0, int y0, int w, int h,
                 const std::function<bool(SDL_Color)>& pred) {
  int n = 0;
  for (int y = y0; y < y0 + h; y += 2)
    for (int x = x0; x < x0 + w; x += 2) n += pred(t.Pixel(x, y)) ? 1 : 0;
  return n;
}

inline bool Muddy(SDL_Color c) { return c.r > c.g + 25 && c.g > c.b + 15 && c.r < 175 && c.r > 70; }
inline bool White(SDL_Color c) { return c.r > 235 && c.g > 235 && c.b > 235; }
inline bool Sparkle(SDL_Color c) { return c.r > 245 && c.g > 240 && c.b > 200 && c.b < 235; }  // #fffbe0

struct Expect {
  const char* name;
  float minDuration, maxDuration;
};

inline void ExpectAnimations(const SkeletonData& d, const std::string& file,
                             std::initializer_list<Expect> list) {
  for (const Expect& e : list) {
    const Animation* a = d.FindAnimation(e.name);
    ASSERT_NE(a, nullptr) << file << " has no animation '" << e.name << "'";
    EXPECT_GE(a->duration, e.minDuration) << file << " " << e.name;
    EXPECT_LE(a->duration, e.maxDuration) << file << " " << e.name;
  }
}

// Every pose an animation passes through stays inside the box [-w/2, w/2] x [ymin, ymax].
inline void ExpectInside(const std::shared_ptr<const SkeletonData>& d, const std::string& file, float halfW,
                         float yMin, float yMax) {
  std::vector<const char*> names{nullptr};
  for (const auto& a : d->animations) names.push_back(a.name.c_str());
  for (const char* n : names) {
    const float dur = n != nullptr ? d->FindAnimation(n)->duration : 0.0f;
    for (float f : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
      const Box b = Bounds(*Pose(d, n, dur * f));
      EXPECT_GE(b.x0, -halfW) << file << " " << (n ? n : "setup") << " at " << f;
      EXPECT_LE(b.x1, halfW) << file << " " << (n ? n : "setup") << " at " << f;
      EXPECT_GE(b.y0, yMin) << file << " " << (n ? n : "setup") << " at " << f;
      EXPECT_LE(b.y1, yMax) << file << " " << (n ? n : "setup") << " at " << f;
    }
  }
}

// Plays `first` to its end, then `second` to time t on the same skeleton (mix duration 0, as the
// wash steps do), and returns that pose.
inline std::unique_ptr<Skeleton> After(const std::shared_ptr<const SkeletonData>& d, const char* first,
                                       const char* second, float t) {
  auto sk = std::make_unique<Skeleton>(d);
  AnimationState st(d);
  if (first != nullptr) {
    st.SetAnimation(0, first, false);
    st.Update(d->FindAnimation(first)->duration + 0.1f);
    st.Apply(*sk);
  }
  st.SetAnimation(0, second, false);
  st.Update(t);
  st.Apply(*sk);
  sk->UpdateWorldTransform();
  return sk;
}

// Each look in `looks`, played to its end, shows the same slots at the same colour whatever look
// played before it.
inline void ExpectLooksIndependent(const std::shared_ptr<const SkeletonData>& d, const std::string& file,
                                   std::initializer_list<const char*> looks) {
  for (const char* second : looks) {
    const float end = d->FindAnimation(second)->duration;
    const auto fresh = After(d, nullptr, second, end);
    for (const char* first : looks) {
      const auto after = After(d, first, second, end);
      for (size_t i = 0; i < fresh->slots().size(); ++i) {
        const Slot& a = fresh->slots()[i];
        const Slot& b = after->slots()[i];
        const bool shownA = a.attachment != nullptr && a.color.a > 0.01f;
        const bool shownB = b.attachment != nullptr && b.color.a > 0.01f;
        EXPECT_EQ(shownA, shownB) << file << " " << second << " after " << first << ": slot " << a.data->name;
        if (shownA && shownB) {
          EXPECT_NEAR(a.color.a, b.color.a, 0.02f)
              << file << " " << second << " after " << first << ": " << a.data->name;
          EXPECT_NEAR(a.color.r + a.color.g + a.color.b, b.color.r + b.color.g + b.color.b, 0.03f)
              << file << " " << second << " after " << first << ": " << a.data->name;
        }
      }
    }
  }
}

}  // namespace ls::level_assets
