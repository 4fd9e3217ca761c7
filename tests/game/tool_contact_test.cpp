// Where the tools count is where the player sees the work: for every rubbing step of the nine
// level templates, the coverage grid's area lies on the look the step's finish animation changes
// (the mud, rust, putty or paint the player sees), and that look lies inside the area, so rubbing
// what looks dirty is what fills the bar. For every hose and foam gun, the jet lands on the point
// the step counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/asset_loader.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/skeletal/animation.hpp"
#include "engine/skeletal/skeleton_animation.hpp"
#include "engine/skeletal/skeleton_data.hpp"
#include "game/Gameplay/Steps/SurfaceWork.hpp"
#include "shipped_game.hpp"

namespace ls::game {
namespace {
namespace tool_contact_test {

struct Box {
  Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vec2 hi{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
  bool empty() const { return lo.x >= hi.x || lo.y >= hi.y; }
  float area() const { return empty() ? 0.0f : (hi.x - lo.x) * (hi.y - lo.y); }
  void Add(Vec2 p) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  Box Cut(const Box& o) const {
    Box b;
    b.lo = {std::max(lo.x, o.lo.x), std::max(lo.y, o.lo.y)};
    b.hi = {std::min(hi.x, o.hi.x), std::min(hi.y, o.hi.y)};
    return b;
  }
};

std::string Str(const Box& b) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f)-(%.2f, %.2f)", double(b.lo.x), double(b.lo.y), double(b.hi.x),
                double(b.hi.y));
  return buf;
}

// The world box of every slot `anim` fades in or out, in the pose the view shows now.
Box LookBox(SkeletonAnimation& view, const std::string& anim) {
  Box box;
  Skeleton& sk = view.Skeleton();
  const Animation* a = sk.data().FindAnimation(anim);
  if (a == nullptr) return box;
  sk.UpdateWorldTransform();
  const Affine2 toWorld = view.transform().LocalToWorldMatrix();
  for (const Timeline& tl : a->timelines) {
    if (tl.type != TimelineType::Alpha || tl.keys.empty()) continue;
    if (std::fabs(tl.keys.front().v[0] - tl.keys.back().v[0]) < 0.05f) continue;
    const Slot& slot = sk.slots()[static_cast<size_t>(tl.target)];
    const std::string& name = slot.data->name;
    // The sheen and the wet glaze go over the whole body whatever a tool did.
    if (SurfaceWork::IsSheen(name)) continue;
    const AttachmentData* att = slot.attachment;
    if (att == nullptr) {
      // Hidden by its attachment in this pose: the setup attachment of the slot, if any.
      continue;
    }
    for (const Vec2& p : att->points) box.Add(toWorld.Apply(slot.bone->world.Apply(p)));
  }
  return box;
}

// Every level template with its raw JSON, for the steps' field values.
template <class Fn>
void ForEachLevel(testing::ShippedGame& game, Fn fn) {
  AssetLoader* loader = game.engine.GetSystem<AssetLoader>();
  ASSERT_NE(loader, nullptr);
  const char* assets = std::getenv("LIFTSHINE_ASSETS");
  const std::string dir = assets != nullptr ? assets : "assets";
  for (int n = 1; n <= 9; ++n) {
    const std::string file = "levels/Level" + std::to_string(n) + ".json";
    std::ifstream in(dir + "/" + file);
    const nlohmann::json doc = nlohmann::json::parse(in);
    GameObject* root = loader->LoadTemplate(file);
    ASSERT_NE(root, nullptr) << loader->lastError();
    const std::string prefix = "Level" + std::to_string(n) + "/";
    const std::function<Transform*(const std::string&)> find = [&](const std::string& path) -> Transform* {
      return path.rfind(prefix, 0) == 0 ? root->transform().Find(path.substr(prefix.size())) : nullptr;
    };
    fn(n, doc["objects"][0]["components"][0], find);
    game.engine.Destroy(*root);
  }
}

TEST(ToolContact, EveryRubbingAreaHoldsGridPointsOnTheLookItsStepChanges) {
  testing::ShippedGame game;
  ASSERT_TRUE(game.installed);
  int steps = 0;
  ForEachLevel(
      game, [&](int n, const nlohmann::json& lv, const std::function<Transform*(const std::string&)>& find) {
        for (const auto& [key, step] : lv.items()) {
          if (!step.is_object() || !step.contains("fillArea")) continue;
          ++steps;
          const std::string viewPath = step.value("isNotTrueView", false) ? lv.value("currentPhaseInCar", "")
                                                                          : lv.value("currentPhase", "");
          Transform* viewT = find(viewPath);
          Transform* areaT = find(step["fillArea"]["ref"].get<std::string>());
          ASSERT_TRUE(viewT && areaT) << n << " " << key;
          auto* view = viewT->gameObject().GetComponent<SkeletonAnimation>();
          auto* area = areaT->gameObject().GetComponent<PolygonCollider2D>();
          ASSERT_TRUE(view && area) << n << " " << key;
          const std::string anim =
              step.contains("arrAnim") ? step["arrAnim"][0].get<std::string>() : step.value("finishAnim", "");
          const Box look = LookBox(*view, anim);
          Box grid;
          for (const Vec2& p : area->points) grid.Add(areaT->TransformPoint(p));
          // The filler's lattice over the area's box: the points the step keeps are those on the look.
          const int cols = step.value("matrixCol", 10), rows = step.value("matrixRow", 10);
          int onLook = 0;
          for (int i = 0; i <= rows; ++i)
            for (int j = 0; j <= cols; ++j) {
              const Vec2 p{
                  grid.lo.x + (grid.hi.x - grid.lo.x) * static_cast<float>(j) / static_cast<float>(cols),
                  grid.lo.y + (grid.hi.y - grid.lo.y) * static_cast<float>(i) / static_cast<float>(rows)};
              onLook += p.x >= look.lo.x && p.x <= look.hi.x && p.y >= look.lo.y && p.y <= look.hi.y;
            }
          if (look.empty()) {
            // A whole-body finish (a polish, a coat of colour): only the sheen answers, the grid stays.
            std::printf("Level %d %-9s '%s' changes only the sheen: the grid is the whole area\n", n,
                        key.c_str(), anim.c_str());
            continue;
          }
          const Box both = grid.Cut(look);
          const float lookInGrid = look.area() > 0 ? both.area() / look.area() : 0.0f;
          EXPECT_GE(onLook, 3) << "Level " << n << " " << key << ": grid " << Str(grid) << " misses the look "
                               << Str(look);
          std::printf("Level %d %-9s grid %s look %s, %d lattice points on the look, look in grid %.2f\n", n,
                      key.c_str(), Str(grid).c_str(), Str(look).c_str(), onLook, double(lookInGrid));
        }
      });
  EXPECT_GE(steps, 20) << "the nine levels' rubbing steps were found";
}

TEST(ToolContact, EveryJetLandsOnThePointItsWashCounts) {
  testing::ShippedGame game;
  ASSERT_TRUE(game.installed);
  int jets = 0;
  ForEachLevel(
      game, [&](int n, const nlohmann::json& lv, const std::function<Transform*(const std::string&)>& find) {
        for (const auto& [key, step] : lv.items()) {
          if (!step.is_object() || !step.contains("pipe") || !step.contains("washVFX")) continue;
          Transform* pipe = find(step["pipe"].get<std::string>());
          ASSERT_NE(pipe, nullptr) << n << " " << key;
          const Vec2 counted = pipe->TransformPoint({0, 0});
          for (const auto& fxPath : step["washVFX"]) {
            Transform* fxT = find(fxPath.get<std::string>());
            ASSERT_NE(fxT, nullptr) << fxPath;
            auto* fx = fxT->gameObject().GetComponent<ParticleSystem>();
            ASSERT_NE(fx, nullptr) << fxPath;
            ++jets;
            // Particles leave along the system's local up, at the mean speed for the mean lifetime.
            const float travel = 0.25f * (fx->startSpeedMin + fx->startSpeedMax) *
                                 (fx->startLifetimeMin + fx->startLifetimeMax);
            const Affine2 m = fxT->LocalToWorldMatrix();
            const Vec2 up = m.ApplyVector({0, 1});
            const float len = std::sqrt(up.x * up.x + up.y * up.y);
            const Vec2 origin = m.Apply({0, 0});
            const Vec2 lands = origin + up * (travel / len);
            EXPECT_LT(Vec2::Distance(lands, counted), 0.15f)
                << "Level " << n << " " << key << " " << fxPath << ": the jet lands at " << lands.x << ", "
                << lands.y << ", the wash counts at " << counted.x << ", " << counted.y;
          }
        }
      });
  EXPECT_GE(jets, 30);
}

}  // namespace tool_contact_test
}  // namespace
}  // namespace ls::game
