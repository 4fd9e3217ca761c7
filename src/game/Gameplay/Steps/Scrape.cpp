/*
 * Drives the step as a chain in which each animation's end starts the next stage: PrepScrape leads
 * to PrepDone, which loads the action frozen, and Action leads to Finishing, which tells the
 * level. Between those, StartScraping, Scraping and StopScraping turn held time into animation
 * time. `executing` opens the pointer methods and `dragging` marks a hold. missingAction_ sends
 * the first held frame straight to the close when the action cannot be advanced, and actionDone_
 * keeps the close from starting twice.
 */
#include "game/Gameplay/Steps/Scrape.hpp"

#include "game/Controllers/AudioController.hpp"
#include "game/Controllers/UIController.hpp"
#include "game/Gameplay/BaseLevel.hpp"
#include "game/Gameplay/Steps/step_anim.hpp"
#include "game/UI/Panels/GameplayPanel.hpp"

namespace ls::game {

void Scrape::SetStepData(BaseLevel& lvl, BaseStep::Action levelCallback) {
  BaseStep::SetStepData(lvl, std::move(levelCallback));
  lvl.engine().trace().Event("step", {{"action", "set"},
                                      {"step", "Scrape"},
                                      {"start", startAnim},
                                      {"anim", actionAnim},
                                      {"finish", finishAnim},
                                      {"scrapeTime", scrapeTime}});
  PrepScrape();
}

void Scrape::PrepScrape() {
  if (handTUT) handTUT->SetActive(true);
  const Handle<BaseLevel> lh = levelHandle();
  PlayStepAnimation(*level, level->currentPhase.Get(), startAnim, "Scrape", [this, lh] {
    if (lh) PrepDone();
  });
}

void Scrape::PrepDone() {
  // Set even when the action turns out to be missing, because the first hold must still get
  // through Scraping to finish the step.
  executing = true;
  SkeletonAnimation* phase = level->currentPhase.Get();
  // A missing phase and an unknown name both give null here, so one branch below handles both and
  // the log text tells them apart.
  const Animation* anim =
      phase != nullptr ? phase->AnimationState().data().FindAnimation(actionAnim) : nullptr;
  animTime = anim != nullptr ? anim->Duration() : 0.0f;
  const std::string where = phase != nullptr ? phase->gameObject().name : std::string("(no currentPhase)");
  if (anim == nullptr) {
    engine().log().Error("Scrape: '" + actionAnim + "' is not an animation of '" + where +
                         "'; the first hold finishes the scrape");
    missingAction_ = true;
  } else {
    const Handle<BaseLevel> lh = levelHandle();
    // A zero-length action completes at its first Apply, before any hold: that one is ignored.
    PlayStepAnimation(*level, phase, actionAnim, "Scrape", [this, lh] {
      if (lh && !missingAction_) Action();
    });
    // The scraping only moves when Scraping advances it by hand.
    phase->timeScale = 0.0f;
    if (animTime <= 0.0f) {
      engine().log().Error("Scrape: '" + actionAnim + "' of '" + where +
                           "' has no length; the first hold finishes the scrape");
      missingAction_ = true;
    } else if (scrapeTime <= 0.0f) {
      engine().log().Error("Scrape: scrapeTime must be above 0 (it is " + std::to_string(scrapeTime) +
                           "); the first hold finishes the scrape");
      missingAction_ = true;
    }
  }
  engine().trace().Event("step", {{"action", "ready"}, {"step", "Scrape"}, {"animTime", animTime}});
}

void Scrape::StartScraping() {
  // The hint goes on the first press even if the lead-in is still playing and the press itself is
  // ignored.
  if (handTUT) handTUT->SetActive(false);
  if (!executing) return;
  AudioController& audio = *AudioController::Instance;
  audio.VibrateLoop();
  audio.PlaySFX(soundvfx, VFXPlayMode::Loop);
  dragging = true;
}

void Scrape::StopScraping() {
  if (!executing) return;
  StopLoopSound(soundvfx);
  dragging = false;
}

void Scrape::Scraping() {
  if (!executing || !dragging) return;
  if (missingAction_) {
    // Nothing to advance: the first held frame counts as the whole scrape rather than hold the
    // level forever.
    missingAction_ = false;
    if (SkeletonAnimation* phase = level->currentPhase.Get()) phase->timeScale = 1.0f;
    timePassed = animTime;
    Action();
    return;
  }
  // With an action of 2 s and a scrapeTime of 4 s, a 0.02 s frame advances it by 0.01 s, so 200
  // held frames complete it. The state is updated directly because the component's own time scale
  // is 0.
  const float d = (animTime / scrapeTime) * engine().time().deltaTime();
  if (SkeletonAnimation* phase = level->currentPhase.Get()) phase->AnimationState().Update(d);
  timePassed += d;
  // The bar stops just below 1: the level ticks it off when the step reports completion.
  if (timePassed < animTime) ReportProgress(timePassed / animTime);
}

void Scrape::Action() {
  if (actionDone_) return;  // the close is already under way
  actionDone_ = true;
  engine().trace().Event("step", {{"action", "finish"}, {"step", "Scrape"}});
  SkeletonAnimation* phase = level->currentPhase.Get();
  // Without this the closing animation would stay frozen unless the pointer was held, and
  // Finishing might never be reached.
  if (phase != nullptr) phase->timeScale = 1.0f;
  const Handle<BaseLevel> lh = levelHandle();
  PlayStepAnimation(*level, phase, finishAnim, "Scrape", [this, lh] {
    if (lh) Finishing();
  });
}

void Scrape::Finishing() {
  // Stopped here as well as in StopScraping, which does nothing once `executing` is false: a
  // finger still down at the end would leave the loop playing.
  StopLoopSound(soundvfx);
  executing = false;
  if (onComplete) onComplete();
}

}  // namespace ls::game
