// AutoPlayer: the built-in player (`liftshine --autoplay N`). An EngineSystem in the Events phase,
// ticked before the Pointer: each frame it reads the screen (ScreenReader), decides (Policy) and
// acts only through its Finger, which feeds the Pointer as a person's finger would — reaction
// delays of a few hundred ms before a tap, taps of about 0.1 s, drags at human speed, all jittered
// from engine.random(). It plays N levels: a level counts as played once it was won and its
// object destroyed by the win panel's next button (or destroyed without a win). Then it sets the
// run's exit code (0 when every level was won, 1 otherwise) on the RunReport and requests the
// quit; until then the exit code stands at 1, so a run cut short (--frames, a signal) fails. A step it has no
// strategy for stops it at once with the error "Autoplay: no strategy for step 'Sandblaster' in Level6" and
// exit code 1; so does a screen on which nothing happens for kStallSeconds. The levels themselves reach the
// run report through the game's `level` trace events; the player adds `autoplay` trace events for what it
// decided (tap, press, drag, pick).
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "autoplay/finger.hpp"
#include "autoplay/policy.hpp"
#include "autoplay/screen_reader.hpp"
#include "autoplay/step_player.hpp"
#include "engine/core/engine_system.hpp"

namespace ls::autoplay {

struct AutoplayOptions {
  int levels = 1;
  Choices choices = Choices::Free;
  // Rewarded adverts are watched to the end (else closed early). Unset: the mediation stand-in's
  // `watch` setting, or true without one.
  std::optional<bool> watchRewarded;
};

class AutoPlayer : public EngineSystem {
 public:
  static constexpr double kStallSeconds = 120.0;

  AutoPlayer(Engine& engine, AutoplayOptions options);
  ~AutoPlayer() override;
  AutoPlayer(const AutoPlayer&) = delete;
  AutoPlayer& operator=(const AutoPlayer&) = delete;

  void Tick(Phase phase) override;

  bool done() const { return done_; }
  int exitCode() const { return exitCode_; }
  const std::string& error() const { return error_; }
  int levelsPlayed() const { return played_; }
  int levelsWon() const { return won_; }
  const Finger& finger() const { return finger_; }
  // Runs when the player is done, with the exit code. Default: the RunReport gets the code and
  // the engine is asked to quit.
  std::function<void(int)> onDone;

 private:
  void OnTrace(const nlohmann::json& line);
  void Step(const ScreenState& s, double now);
  void PlayStep(const ScreenState& s);
  void StopStep();
  void Finish(int code, const std::string& error);
  bool Settled(const Decision& d, double now);

  Engine& engine_;
  AutoplayOptions options_;
  ScreenReader reader_;
  ScreenState screen_;  // this frame's read, kept so its lists keep their buffers
  Finger finger_;
  std::unique_ptr<Policy> policy_;
  int listener_ = 0;
  // Levels.
  int started_ = 0, played_ = 0, won_ = 0;
  std::string lastStepSet_;       // the step kind last set up by the live level (from the trace)
  bool stepSetPlayable_ = false;  // the player has a strategy for lastStepSet_
  bool stepSetPending_ = false;
  // The step being played.
  game::BaseStep* playing_ = nullptr;
  std::unique_ptr<StepPlayer> stepPlayer_;
  // A tap waits until its target has stood still for a reaction time.
  std::string candidate_;
  ScreenBox candidateBox_;
  double candidateSince_ = 0.0;
  double reaction_ = 0.4;
  double busyUntil_ = 0.0;  // no new decision before this
  double lastProgress_ = 0.0;
  bool done_ = false;
  int exitCode_ = 0;
  std::string error_;
};

// Adds the player to the engine's Events phase. Call it before the Pointer is added, so the
// player's events reach the Pointer in the same frame.
AutoPlayer& AddAutoPlayer(Engine& engine, AutoplayOptions options);

}  // namespace ls::autoplay
