/*
 * Moves a hose with the pointer and ticks off the points of the level's coverage grid within its
 * reach until enough are done. SetStepData sizes the flags, PrepWash slides the hose in, and only
 * the end of that slide sets executing. A press then sets dragging, and each moved frame Washing
 * places the hose, lengthens the trail and runs CleanCheck. CleanCheck marks points, reports
 * progress and ends the step; onComplete follows once the hose has left.
 */
#include "game/Gameplay/Steps/Wash.hpp"

#include <cmath>

#include "engine/physics/physics2d.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tweens.hpp"
#include "game/Controllers/AudioController.hpp"
#include "game/Controllers/UIController.hpp"
#include "game/Gameplay/BaseLevel.hpp"
#include "game/UI/Panels/GameplayPanel.hpp"

namespace ls::game {

// Gives a diameter, which CleanCheck halves. Levels other than 1 and 2 get 1.6, zero and negative
// ones too. Level 2 doubled gives 0.8 × 2 = 1.6, so points within 0.8 of the nozzle are cleaned.
float Wash::DiameterFor(int waterLevel, bool doubled) {
  const float d = waterLevel == 1 ? 0.5f : (waterLevel == 2 ? 0.8f : 1.6f);
  return doubled ? d * 2.0f : d;
}

// Gives cleaned the row lengths of the matrix, so cleaned[i][j] belongs to matrix[i][j]. It reads
// level, so the base SetStepData comes first.
void Wash::FillFlags() {
  for (const auto& row : level->matrix) {
    cleaned.emplace_back(row.size(), false);
    cleanedTotal += static_cast<int>(row.size());
  }
}

void Wash::SetStepData(BaseLevel& lvl, Action levelCallback) {
  BaseStep::SetStepData(lvl, std::move(levelCallback));
  if (linePreset) {
    linePreset->startWidth = 0.5f;
    linePreset->endWidth = 0.5f;
  }
  FillFlags();
}

void Wash::SetStepData(BaseLevel& lvl, int waterLevel, Action levelCallback) {
  BaseStep::SetStepData(lvl, std::move(levelCallback));
  // Holds a diameter despite its name: the trail takes it whole as its width, so the drawn stroke
  // is as wide as the cleaned one.
  cleanRadius = DiameterFor(waterLevel, isAdditionLv4);
  if (linePreset) {
    linePreset->startWidth = cleanRadius;
    linePreset->endWidth = cleanRadius;
  }
  FillFlags();
  lvl.engine().trace().Event("step", {{"action", "set"},
                                      {"step", "Wash"},
                                      {"waterLevel", waterLevel},
                                      {"diameter", cleanRadius},
                                      {"points", cleanedTotal}});
}

ParticleSystem* Wash::Effect() const {
  if (washVFX.empty()) return nullptr;
  // A single effect serves whichever water was chosen. With several, an index past the end gives
  // null, and so does a negative one, which the cast makes huge.
  const size_t i = washVFX.size() > 1 ? static_cast<size_t>(level->chosenWaterIndex) : 0;
  return i < washVFX.size() ? washVFX[i].Get() : nullptr;
}

bool Wash::FaceTool() {
  const Camera* cam = Camera::main(engine());
  const float x = pipe->position().x - (cam != nullptr ? cam->transform().position().x : 0.0f);
  const bool was = mirrored_;
  if (!mirrored_ && x > kFlipAt)
    mirrored_ = true;
  else if (mirrored_ && x < -kFlipAt)
    mirrored_ = false;
  Vec3 s = pipe->localScale();
  const float want = mirrored_ ? -std::fabs(s.x) : std::fabs(s.x);
  if (s.x != want) {
    s.x = want;
    pipe->set_localScale(s);
  }
  return mirrored_ != was;
}

void Wash::PrepWash() {
  if (!pipe) return;
  // The hose comes in facing the usual way (nozzle pointing left).
  Vec3 scale = pipe->localScale();
  scale.x = std::fabs(scale.x);
  pipe->set_localScale(scale);
  mirrored_ = false;
  if (!optionSprites.empty() && pipe->childCount() > 0) {
    const size_t i = static_cast<size_t>(level->chosenWaterIndex);
    if (auto* sr = pipe->GetChild(0)->gameObject().GetComponent<SpriteRenderer>();
        sr != nullptr && i < optionSprites.size())
      sr->sprite = optionSprites[i];
  }
  const Screen* screen = engine().GetSystem<Screen>();
  const float y = screen != nullptr && screen->aspect() >= 0.5625f ? 2.5f : 0.0f;
  const Handle<BaseLevel> lh = levelHandle();
  // Until this runs executing is false, so a press during the slide only hides the hint and the
  // player has to press again to wash.
  Tweens::DOMoveY(*pipe, y, 0.5f).OnComplete([this, lh] {
    if (!lh) return;
    if (handTUT) handTUT->SetActive(true);
    executing = true;
    BeginSurfaceWork();
    lh->engine().trace().Event("step",
                               {{"action", "ready"}, {"step", "Wash"}, {"surfaceSlots", surface.bound()}});
  });
}

void Wash::StartWashing() {
  if (handTUT) handTUT->SetActive(false);
  if (!executing) return;
  AudioController& audio = *AudioController::Instance;
  audio.VibrateLoop();
  audio.PlaySFX(soundvfx, VFXPlayMode::Loop);
  dragging = true;
  RecordPress(pipe, pipeCurrent);
  if (ParticleSystem* fx = Effect()) fx->Play();
}

void Wash::StopWashing() {
  if (!executing) return;
  AudioController::Instance->StopSFX(soundvfx);
  dragging = false;
  surface.Lift();
  if (ParticleSystem* fx = Effect()) fx->Stop();
}

void Wash::Washing() {
  if (!executing || !dragging || !pipe) return;
  if (!PointerMoved()) return;
  PlaceTool(*pipe, pipeCurrent, bound1, bound2, Vec2{});
  // Turned round: placed again, so the clamp keeps the turned hose's grip on the screen.
  if (FaceTool()) PlaceTool(*pipe, pipeCurrent, bound1, bound2, Vec2{});
  const Vec3 p = pipe->position();
  AddPoint({p.x, p.y, 0.0f});
  CleanCheck();
}

void Wash::AddPoint(Vec3 point) {
  if (LineRenderer* line = linePreset.Get()) {
    line->set_positionCount(line->positionCount() + 1);
    line->SetPosition(line->positionCount() - 1, point);
  }
}

void Wash::CleanCheck() {
  const Vec2 p = pipe->position().xy();
  const float r = cleanRadius * 0.5f;
  Physics2D* physics = engine().GetSystem<Physics2D>();
  if (physics == nullptr || physics->OverlapCircle(p, r) == nullptr) {
    surface.Lift();  // off the car: the next stroke on it starts afresh
    return;
  }
  surface.Stroke(p, r);
  const auto& grid = level->matrix;
  // Both sizes bound the loops, so a matrix that no longer matches the flags is not read out of
  // range. The flag makes a point count once.
  for (size_t i = 0; i < grid.size() && i < cleaned.size(); ++i)
    for (size_t j = 0; j < grid[i].size() && j < cleaned[i].size(); ++j)
      if (!cleaned[i][j] && Vec2::Distance(p, grid[i][j]) <= r) {
        cleaned[i][j] = true;
        ++cleanedCount;
      }
  const float fraction = DoneFraction(cleanedCount, cleanedTotal);
  ReportProgress(fraction);
  if (fraction < cleanThreshold) return;

  // Cleared first, so the release that follows returns early in StopWashing; the sound and the
  // effect are therefore stopped in this method.
  executing = false;
  AudioController::Instance->StopSFX(soundvfx);
  SkeletonAnimation* view = isNotTrueView ? level->currentPhaseInCar.Get() : level->currentPhase.Get();
  TrackEntry* finish = nullptr;
  if (view != nullptr && !finishAnim.empty())
    finish = view->AnimationState().SetAnimation(0, finishAnim, false);
  surface.Finish(finish);
  if (linePreset) linePreset->gameObject().SetActive(false);
  const Handle<BaseLevel> lh = levelHandle();
  Tweens::DOMove(*pipe, {0, -20, 0}, 0.5f).OnComplete([this, lh] {
    if (lh && onComplete) onComplete();
  });
  if (ParticleSystem* fx = Effect()) fx->Stop();
}

}  // namespace ls::game
