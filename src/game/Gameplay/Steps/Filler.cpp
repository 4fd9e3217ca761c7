/*
 * Measures how much of an area a dragged tool has rubbed and ends the step once enough is covered.
 * SetStepData builds the grid, and PrepFiller slides the tool in and leads to Ready, which opens
 * input. Filling then moves the tool and has FillCheck mark the points in reach, which calls
 * Complete at the threshold. `matrix` and `cleaned` are parallel arrays that must keep the same
 * shape, with cleanedCount and cleanedTotal as their tallies. `executing` is true from Ready to
 * Complete, and `dragging` narrows that to a held pointer.
 */
#include "game/Gameplay/Steps/Filler.hpp"

#include "engine/physics/physics2d.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/skeletal/skeleton_animation.hpp"
#include "engine/tween/tweens.hpp"
#include "game/Controllers/AudioController.hpp"
#include "game/Controllers/DataController.hpp"
#include "game/Controllers/UIController.hpp"
#include "game/Gameplay/BaseLevel.hpp"
#include "game/Gameplay/Steps/Trowel.hpp"
#include "game/UI/Panels/GameplayPanel.hpp"

namespace ls::game {

namespace {

// The level whose fillers all use their first effect, whatever tool was chosen.
constexpr int kFirstEffectLevel = 9;

// Without a data controller the result is 0, which differs from kFirstEffectLevel, so the rule for
// that level stays off.
int ActualLevel() { return DataController::Instance ? DataController::Instance->playerData.actualLevel : 0; }

std::string AreaName(const Handle<Collider2D>& area) {
  return area ? "'" + area->gameObject().name + "'" : std::string("(none)");
}

}  // namespace

void Filler::SetStepData(BaseLevel& lvl, Action levelCallback) {
  BaseStep::SetStepData(lvl, std::move(levelCallback));
  if (linePreset) {
    // The width is twice the radius, so the drawn line is as wide as the circle FillCheck counts.
    linePreset->startWidth = fillRadius * 2.0f;
    linePreset->endWidth = fillRadius * 2.0f;
  }
  GeneratingMatrix();
  lvl.engine().trace().Event("step", {{"action", "set"},
                                      {"step", "Filler"},
                                      {"points", cleanedTotal},
                                      {"radius", fillRadius},
                                      {"trowel", isTrowelTool}});
}

// Appends rows to `matrix` and `cleaned` and adds to cleanedTotal without resetting them, so it
// expects them empty.
void Filler::GeneratingMatrix() {
  Collider2D* area = fillArea.Get();
  if (area == nullptr) {
    if (level != nullptr) engine().log().Error("Filler: no fillArea is set; the step has no points to cover");
    return;
  }
  // The area's engine: the grid may be built before the step knows its level.
  Log& log = area->engine().log();
  if (matrixRow < 0) return;
  const geo::Bounds b = area->bounds();
  // A count of 0 would divide by zero; like the level's own grid it is taken as one interval.
  int cols = matrixCol, rows = matrixRow;
  if (cols == 0 || rows == 0) {
    log.Error("Filler: matrixCol " + std::to_string(matrixCol) + " / matrixRow " + std::to_string(matrixRow) +
              " over " + AreaName(fillArea) + " must be positive; 0 is taken as 1");
    if (cols == 0) cols = 1;
    if (rows == 0) rows = 1;
  }
  // The counts are intervals, so both edges get points: x from -2 to 3 with 10 columns gives a
  // step of 0.5 and 11 candidates per row.
  const float stepX = (b.max.x - b.min.x) / static_cast<float>(cols);
  const float stepY = (b.max.y - b.min.y) / static_cast<float>(rows);
  for (int i = 0; i <= rows; ++i) {
    std::vector<Vec2> points;
    std::vector<bool> flags;
    for (int j = 0; j <= cols; ++j) {
      const Vec2 p{b.min.x + stepX * static_cast<float>(j), b.min.y + stepY * static_cast<float>(i)};
      if (!area->OverlapPoint(p)) continue;
      points.push_back(p);
      flags.push_back(false);
      ++cleanedTotal;
    }
    // A row without points is pushed as well, so index i means the same grid line in both arrays.
    matrix.push_back(std::move(points));
    cleaned.push_back(std::move(flags));
  }
  if (cleanedTotal == 0)
    log.Warning("Filler: the grid over " + AreaName(fillArea) +
                " holds no points; the first stroke over a collider completes the step");
}

// Looks the effect up afresh at each call and returns null when the choice has no entry, so
// callers test the result. With two effects, option 2 gives null, except in level 9, where index 0
// is used whatever the choice.
ParticleSystem* Filler::Effect() const {
  if (fillVFX.empty() || level == nullptr) return nullptr;
  const int i = ActualLevel() == kFirstEffectLevel ? 0 : level->chosenStepIndex;
  if (i < 0 || i >= static_cast<int>(fillVFX.size())) return nullptr;
  return fillVFX[static_cast<size_t>(i)].Get();
}

SkeletonAnimation* Filler::ToolAnimation() const {
  if (!filler || filler->childCount() == 0) return nullptr;
  return filler->GetChild(0)->gameObject().GetComponent<SkeletonAnimation>();
}

void Filler::PlayToolAnimation(const std::string& name) const {
  if (!isAnim) return;
  if (SkeletonAnimation* anim = ToolAnimation())
    anim->AnimationState().SetAnimation(0, name, false);
  else
    engine().log().Error("Filler: isAnim is set but the tool's first child has no SkeletonAnimation");
}

void Filler::PrepFiller() {
  if (level == nullptr) {
    if (filler)
      filler->engine().log().Error("Filler: PrepFiller was called before SetStepData; nothing to prepare");
    return;
  }
  const int chosen = level->chosenStepIndex;
  const bool chosenInRange = chosen >= 0;
  // Complete plays whatever finishAnim holds, so when arrAnim is empty or has no entry for the
  // choice, the name already stored there stays in force.
  if (!arrAnim.empty()) {
    if (chosenInRange && chosen < static_cast<int>(arrAnim.size())) {
      finishAnim = arrAnim[static_cast<size_t>(chosen)];
      if (level->finishPhase) level->finishPhase->AnimationState().SetAnimation(0, finishAnim, false);
    } else {
      engine().log().Error("Filler: arrAnim has " + std::to_string(arrAnim.size()) +
                           " names, none for the chosen option " + std::to_string(chosen));
    }
  }
  if (iconTool) {
    if (chosenInRange && chosen < static_cast<int>(optionSprites.size()))
      iconTool->sprite = optionSprites[static_cast<size_t>(chosen)];
    else
      engine().log().Error("Filler: optionSprites has no icon for the chosen option " +
                           std::to_string(chosen));
  }
  if (ActualLevel() == kFirstEffectLevel && fillVFX.empty())
    engine().log().Error("Filler: in level 9 every filler needs an effect; the one over " +
                         AreaName(fillArea) + " has none");
  if (filler2) {
    filler2->gameObject().SetActive(isTrowelTool);
    Tweens::DOMoveY(*filler2, -1.5f, 0.5f).SetEase(Ease::InOutSine);
  }
  if (!filler) {
    engine().log().Error("Filler: no tool (filler) is set; the step cannot start");
    return;
  }
  const Handle<BaseLevel> lh = levelHandle();
  Tweens::DOMoveY(*filler, isTrowelTool ? -1.0f : 0.0f, 0.5f).OnComplete([this, lh] {
    // The tween can outlive the level, and the step with it, so the handle is tested before a
    // member is touched.
    if (!lh) return;
    PlayToolAnimation(finishAnimStr);
    if (!isTrowelTool) {
      if (handTUT) handTUT->SetActive(true);
      Ready();
      return;
    }
    Trowel* trowel = filler ? filler->gameObject().GetComponent<Trowel>() : nullptr;
    if (trowel == nullptr) {
      // Without its loading motion the tool is still usable: take input at once.
      lh->engine().log().Error("Filler: trowel mode needs a Trowel on the tool '" +
                               filler->gameObject().name + "'");
      if (handTUT) handTUT->SetActive(true);
      Ready();
      return;
    }
    trowel->StartAnimation([this, lh] {
      if (!lh) return;
      Tweens::DelayedCall(lh->engine(), Handle<Object>(lh.Get()), 0.5f, [this, lh] {
        if (lh && handTUT) handTUT->SetActive(true);
      });
      if (filler2) Tweens::DOMoveY(*filler2, -15.0f, 1.0f).SetEase(Ease::InOutSine);
      // Input opens as soon as the loading motion reports back, while the hint's 0.5 s delay and
      // the 1 s exit of filler2 are still running.
      Ready();
    });
  });
}

void Filler::Ready() {
  executing = true;
  // This has to come before KeepGridOnLook, which reads surface.bound() and leaves the grid alone
  // when it is 0.
  BeginSurfaceWork();
  KeepGridOnLook();
  engine().trace().Event("step",
                         {{"action", "ready"}, {"step", "Filler"}, {"surfaceSlots", surface.bound()}});
}

void Filler::KeepGridOnLook() {
  // Trimming rebuilds the flags as false, so it is refused once a point has been covered;
  // otherwise cleanedCount would no longer match them.
  if (surface.bound() == 0 || cleanedCount > 0) return;
  // A grid point counts only where the player sees the work: on the look the finish changes, or
  // within half the tool's radius of it. A look that would keep fewer than three points (a look
  // the finish changes some other way) leaves the grid as the area gave it.
  std::vector<std::vector<Vec2>> kept(matrix.size());
  int total = 0;
  for (size_t i = 0; i < matrix.size(); ++i)
    for (const Vec2& p : matrix[i])
      if (surface.OnLook(p, fillRadius * 0.5f)) {
        kept[i].push_back(p);
        ++total;
      }
  if (total < 3) return;
  engine().trace().Event("step",
                         {{"action", "grid"}, {"step", "Filler"}, {"points", total}, {"of", cleanedTotal}});
  matrix = std::move(kept);
  // FillCheck uses the same i and j in both arrays, so the flags must take the trimmed row
  // lengths. cleanedCount needs no reset, as the test at the top let through no positive count.
  cleaned.clear();
  for (const auto& row : matrix) cleaned.emplace_back(row.size(), false);
  cleanedTotal = total;
}

void Filler::StartFilling() {
  // This stands before the executing test, so a press made before the step is ready hides the hint
  // too.
  if (handTUT) handTUT->SetActive(false);
  if (!executing) return;
  if (AudioController* audio = AudioController::Instance.Get()) {
    if (soundvfx) audio->PlaySFX(soundvfx, VFXPlayMode::Loop);
    if (soundIdle) audio->StopSFX(soundIdle);
    if (soundUse) audio->PlaySFX(soundUse, VFXPlayMode::Loop);
    audio->VibrateLoop();
  }
  dragging = true;
  RecordPress(filler, pipeCurrent);
  // Taken once per press and handed to PlaceTool for the whole drag; with no main camera the
  // earlier value stays.
  if (const Camera* cam = Camera::main(engine())) camPos = cam->transform().position().xy();
  if (ParticleSystem* fx = Effect()) fx->Play();
}

void Filler::StopFilling() {
  // Complete clears executing, so the release after a finished rub does not bring the idle sound
  // back.
  if (!executing) return;
  PlayToolAnimation(finishAnimStr);
  dragging = false;
  surface.Lift();
  if (AudioController* audio = AudioController::Instance.Get()) {
    if (soundvfx) audio->StopSFX(soundvfx);
    if (soundIdle) audio->PlaySFX(soundIdle, VFXPlayMode::Loop);
    if (soundUse) audio->StopSFX(soundUse);
    // Stopping a clip also ends the press's vibration; a tool without those clips ends it here.
    if (!soundvfx && !soundUse) audio->StopVibration();
  }
  if (ParticleSystem* fx = Effect()) fx->Stop();
}

void Filler::Filling() {
  if (!executing || !dragging || !filler) return;
  // Holding the pointer still adds no line point and covers nothing; progress needs movement.
  if (!PointerMoved()) return;
  // The tool animation restarts in every frame the tool moves, before it is placed.
  PlayToolAnimation(fillAnimStr);
  PlaceTool(*filler, pipeCurrent, bound1, bound2, camPos);
  const Vec3 p = filler->position();
  AddPoint({p.x, p.y, 0.0f});
  FillCheck();
}

void Filler::AddPoint(Vec3 point) {
  if (LineRenderer* line = linePreset.Get()) {
    // The line must grow before the write, because the new point goes to the last index, count -
    // 1.
    line->set_positionCount(line->positionCount() + 1);
    line->SetPosition(line->positionCount() - 1, point);
  }
}

void Filler::FillCheck() {
  const Vec2 p = filler->position().xy();
  Physics2D* physics = engine().GetSystem<Physics2D>();
  // A collider of any object under the circle passes this test; what ties progress to fillArea is
  // the grid below. With nothing under the tool the surface stroke is lifted, and no points are
  // marked.
  if (physics == nullptr || physics->OverlapCircle(p, fillRadius) == nullptr) {
    surface.Lift();
    return;
  }
  surface.Stroke(p, fillRadius);
  // The flag makes a point count once, however often the tool passes. With radius 0.5 and the tool
  // at (1, 1), the point (1.3, 1.3) is about 0.42 away and counts, while (1.4, 1.4) at about 0.57
  // does not.
  for (size_t i = 0; i < matrix.size() && i < cleaned.size(); ++i)
    for (size_t j = 0; j < matrix[i].size() && j < cleaned[i].size(); ++j)
      if (!cleaned[i][j] && Vec2::Distance(p, matrix[i][j]) <= fillRadius) {
        cleaned[i][j] = true;
        ++cleanedCount;
      }
  const float fraction = DoneFraction(cleanedCount, cleanedTotal);
  // The bar is scaled, but completion tests the bare fraction. With startupFill 0.2 and targetFill
  // 0.5, a fraction of 0.8 shows 0.6 on the bar and still completes the step on a 9:16 screen, the
  // shape also assumed when there is no Screen.
  ReportProgress(startupFill + targetFill * fraction);
  const Screen* screen = engine().GetSystem<Screen>();
  if (fraction < ThresholdFor(screen != nullptr ? screen->aspect() : 0.5625f)) return;
  Complete();
}

void Filler::Complete() {
  // Cleared first, so no later Filling call can move the tool or complete the step again during
  // the exit slide.
  executing = false;
  // The work animation is cleared and the pose reset before the finish starts. This applies to
  // currentPhase even when isNotTrueView sends the finish to the in-car skeleton.
  if (SkeletonAnimation* phase = level->currentPhase.Get()) {
    phase->AnimationState().ClearTracks();
    phase->Skeleton().SetToSetupPose();
  }
  SkeletonAnimation* view = isNotTrueView ? level->currentPhaseInCar.Get() : level->currentPhase.Get();
  TrackEntry* finish = nullptr;
  if (view != nullptr && !finishAnim.empty())
    finish = view->AnimationState().SetAnimation(0, finishAnim, false);
  // `finish` is null when there is no view or no animation name, and is passed on as such.
  surface.Finish(finish);
  if (linePreset) linePreset->gameObject().SetActive(false);
  if (AudioController* audio = AudioController::Instance.Get()) {
    if (soundvfx) audio->StopSFX(soundvfx);
    if (soundIdle) audio->StopSFX(soundIdle);
    if (soundUse) audio->StopSFX(soundUse);
    // Unlike a release, this path stops the idle clip too, so the vibration needs its own stop
    // just when all three clips are missing.
    if (!soundvfx && !soundIdle && !soundUse) audio->StopVibration();
  }
  const Handle<BaseLevel> lh = levelHandle();
  // The level hears of the completion when the tool has left, 0.5 s after input closed.
  Tweens::DOMove(*filler, {0, -20, 0}, 0.5f).OnComplete([this, lh] {
    if (lh && onComplete) onComplete();
  });
  if (ParticleSystem* fx = Effect()) fx->Stop();
}

}  // namespace ls::game
