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
#include "game/Gameplay/BaseLevel.hpp"
#include "game/Gameplay/Steps/Filler.hpp"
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

// Sample points of a slot in skeleton space: each triangle's centroid and the points halfway from
// it to the corners.
std::vector<Vec2> SlotSamples(const Slot& slot) {
  std::vector<Vec2> out;
  const AttachmentData* a = slot.attachment;
  if (a == nullptr) return out;
  const Affine2& bone = slot.bone->world;
  for (size_t t = 0; t + 2 < a->triangles.size(); t += 3) {
    Vec2 v[3];
    for (size_t k = 0; k < 3; ++k) v[k] = bone.Apply(a->points[static_cast<size_t>(a->triangles[t + k])]);
    const Vec2 c = (v[0] + v[1] + v[2]) / 3.0f;
    out.push_back(c);
    for (const Vec2& q : v) out.push_back((c + q) * 0.5f);
  }
  return out;
}

// How far the strokes have worked a slot: the mean over its samples (0 untouched, 1 done).
float Worked(SkeletonAnimation& view, const Slot& slot) {
  const SurfaceMask* mask = view.SurfaceMaskOf(slot.data->name);
  const std::vector<Vec2> samples = SlotSamples(slot);
  if (mask == nullptr || samples.empty()) return 0.0f;
  float sum = 0;
  for (const Vec2& p : samples) {
    const float shown = mask->Shown(p);
    sum += mask->mode() == SurfaceMask::Mode::Clear ? 1.0f - shown : shown;
  }
  return sum / static_cast<float>(samples.size());
}

// The dirty looks answer the tool: for each rubbing step of the nine templates, its grid is built
// as the step builds it (the area's lattice, then only the points on the look), the view is posed
// as the step finds it (its finish animation's first frame) and the tool is dragged along the
// grid's rows. Every slot the step wipes away or lays on (the sheen and water over the whole body
// aside) is worked where the grid is worked: half the rows work about half of the look, all rows
// work all of it, so no dirt stays outside what the step measures. And a stroke on the area but
// off the look works no slot and no grid point.
TEST(ToolContact, EveryDirtyLookAnswersTheStrokesOverItsGrid) {
  testing::ShippedGame game;
  ASSERT_TRUE(game.installed);
  int steps = 0;
  ForEachLevel(game, [&](int n, const nlohmann::json& lv,
                         const std::function<Transform*(const std::string&)>& find) {
    for (const auto& [key, step] : lv.items()) {
      if (!step.is_object() || !step.contains("fillArea")) continue;
      const std::string where = "Level " + std::to_string(n) + " " + key;
      const bool inside = step.value("isNotTrueView", false);
      Transform* viewT = find(inside ? lv.value("currentPhaseInCar", "") : lv.value("currentPhase", ""));
      Transform* areaT = find(step["fillArea"]["ref"].get<std::string>());
      ASSERT_TRUE(viewT && areaT) << where;
      auto* view = viewT->gameObject().GetComponent<SkeletonAnimation>();
      auto* area = areaT->gameObject().GetComponent<PolygonCollider2D>();
      BaseLevel* level = nullptr;
      for (Transform* t = viewT; t != nullptr && level == nullptr; t = t->parent())
        level = t->gameObject().GetComponent<BaseLevel>();
      ASSERT_TRUE(view && area && level) << where;
      const std::string anim =
          step.contains("arrAnim") ? step["arrAnim"][0].get<std::string>() : step.value("finishAnim", "");
      const Animation* finish = view->Skeleton().data().FindAnimation(anim);
      ASSERT_NE(finish, nullptr) << where << " " << anim;
      finish->Apply(view->Skeleton(), 0.0f);

      // The area's lattice as the filler builds it (the template is not awake, so its collider is
      // read from its points): (rows + 1) x (cols + 1) over its box, the points inside kept.
      std::vector<Vec2> poly;
      Box box;
      for (const Vec2& p : area->points) {
        poly.push_back(areaT->TransformPoint(p));
        box.Add(poly.back());
      }
      auto inArea = [&](Vec2 q) {
        bool in = false;
        for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
          if ((poly[i].y > q.y) != (poly[j].y > q.y) &&
              q.x <=
                  (poly[j].x - poly[i].x) * (q.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x + 1e-4f)
            in = !in;
        return in;
      };
      Filler f;
      f.level = level;
      f.fillRadius = step.value("fillRadius", 0.5f);
      const int cols = step.value("matrixCol", 10), rows = step.value("matrixRow", 10);
      for (int i = 0; i <= rows; ++i) {
        f.matrix.emplace_back();
        for (int j = 0; j <= cols; ++j) {
          const Vec2 p{box.lo.x + (box.hi.x - box.lo.x) * static_cast<float>(j) / static_cast<float>(cols),
                       box.lo.y + (box.hi.y - box.lo.y) * static_cast<float>(i) / static_cast<float>(rows)};
          if (inArea(p)) f.matrix.back().push_back(p);
        }
        f.cleaned.emplace_back(f.matrix.back().size(), false);
        f.cleanedTotal += static_cast<int>(f.matrix.back().size());
      }
      const int bound = f.surface.Begin(view, anim, 50.0f);
      f.KeepGridOnLook();
      std::vector<const Slot*> looks;
      for (const Slot& slot : view->Skeleton().slots())
        if (view->SurfaceMaskOf(slot.data->name) != nullptr && !SurfaceWork::IsSheen(slot.data->name) &&
            !SlotSamples(slot).empty())
          looks.push_back(&slot);
      if (looks.empty()) {
        std::printf("%s: '%s' changes only the sheen (%d slots bound)\n", where.c_str(), anim.c_str(), bound);
        continue;
      }
      ++steps;
      std::vector<Vec2> points;
      for (const auto& row : f.matrix) points.insert(points.end(), row.begin(), row.end());
      ASSERT_GE(points.size(), 3u) << where;
      const float r = f.fillRadius;

      // Off the look: a lattice point of the area more than 1.6 radii from every look slot (the
      // grid keeps points within half a radius of the look, so none is within reach of it).
      const float skelPerWorld = view->SkeletonUnitsPerWorldUnit();
      auto distanceToLooks = [&](Vec2 world) {
        const Vec2 q = view->WorldToSkeleton(world);
        float best = 1e30f;
        for (const Slot* s : looks) {
          const AttachmentData& a = *s->attachment;
          const Affine2& bone = s->bone->world;
          for (size_t t = 0; t + 2 < a.triangles.size(); t += 3) {
            Vec2 v[3];
            for (size_t k = 0; k < 3; ++k)
              v[k] = bone.Apply(a.points[static_cast<size_t>(a.triangles[t + k])]);
            const float d0 = (v[1].x - v[0].x) * (q.y - v[0].y) - (v[1].y - v[0].y) * (q.x - v[0].x);
            const float d1 = (v[2].x - v[1].x) * (q.y - v[1].y) - (v[2].y - v[1].y) * (q.x - v[1].x);
            const float d2 = (v[0].x - v[2].x) * (q.y - v[2].y) - (v[0].y - v[2].y) * (q.x - v[2].x);
            if ((d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0)) return 0.0f;
            for (size_t k = 0; k < 3; ++k) {
              const Vec2 e0 = v[k], e = v[(k + 1) % 3] - v[k];
              const float u =
                  std::clamp(Vec2::Dot(q - e0, e) / std::max(Vec2::Dot(e, e), 1e-12f), 0.0f, 1.0f);
              best = std::min(best, (q - (e0 + e * u)).Magnitude());
            }
          }
        }
        return best / skelPerWorld;
      };
      bool offFound = false;
      for (int i = 0; i <= 20 && !offFound; ++i)
        for (int j = 0; j <= 20 && !offFound; ++j) {
          const Vec2 p{box.lo.x + (box.hi.x - box.lo.x) * static_cast<float>(j) / 20.0f,
                       box.lo.y + (box.hi.y - box.lo.y) * static_cast<float>(i) / 20.0f};
          if (!inArea(p) || distanceToLooks(p) < 1.6f * r) continue;
          offFound = true;
          f.surface.Stroke(p, r);
          f.surface.Lift();
          for (const Slot* s : looks)
            EXPECT_EQ(Worked(*view, *s), 0.0f) << where << ": a stroke at " << p.x << "," << p.y
                                               << " off the look works '" << s->data->name << "'";
          for (const Vec2& q : points)
            EXPECT_GT(Vec2::Distance(p, q), r) << where << ": the grid counts a point off the look";
        }

      // Along the rows, bottom to top, lifting between rows, each point counted as the step counts
      // it (within the radius of the tool). Where the bar first reaches half, and at the end.
      auto share = [&] {
        float sum = 0;
        for (const Slot* s : looks) sum += Worked(*view, *s);
        return sum / static_cast<float>(looks.size());
      };
      std::vector<bool> counted(points.size(), false);
      size_t bar = 0;
      float atHalf = -1, barAtHalf = 0;
      for (const auto& row : f.matrix) {
        for (const Vec2& p : row) {
          f.surface.Stroke(p, r);
          for (size_t k = 0; k < points.size(); ++k)
            if (!counted[k] && Vec2::Distance(p, points[k]) <= r) {
              counted[k] = true;
              ++bar;
            }
          if (bar * 2 >= points.size() && atHalf < 0) {
            atHalf = share();
            barAtHalf = static_cast<float>(bar) / static_cast<float>(points.size());
          }
        }
        f.surface.Lift();
      }
      const float atEnd = share();
      std::printf(
          "%-16s %-9s %2zu looks, %3zu grid points: worked %.2f with the bar at %.2f, %.2f at the end%s\n",
          where.c_str(), anim.c_str(), looks.size(), points.size(), double(atHalf), double(barAtHalf),
          double(atEnd), offFound ? "" : " (no area point off the look)");
      // Ahead of the bar is fine (the finish completes the look); behind it, the bar fills while
      // the dirt stays.
      EXPECT_GT(atHalf, barAtHalf - 0.3f) << where << ": the look is worked in step with the bar";
      EXPECT_GT(atEnd, 0.9f) << where << ": the whole grid works the whole look";
      for (const Slot* s : looks)
        EXPECT_GT(Worked(*view, *s), 0.6f) << where << ": '" << s->data->name << "' lies off the grid";
      view->ClearSurfaceMasks();
    }
  });
  EXPECT_GE(steps, 15) << "the nine levels' rubbing steps with a look were found";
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
