#include "autoplay/auto_player.hpp"

#include "engine/core/engine.hpp"
#include "engine/input/pointer.hpp"
#include "engine/platform/run_report.hpp"
#include "game/Gameplay/Steps/BaseStep.hpp"
#include "services/mediation/mediation.hpp"

namespace ls::autoplay {

AutoPlayer::AutoPlayer(Engine& engine, AutoplayOptions options)
    : engine_(engine), options_(options), reader_(engine), finger_(engine) {
  listener_ = engine_.trace().AddListener([this](const nlohmann::json& line) { OnTrace(line); });
}

AutoPlayer::~AutoPlayer() { engine_.trace().RemoveListener(listener_); }

AutoPlayer& AddAutoPlayer(Engine& engine, AutoplayOptions options) {
  return engine.AddSystem(std::make_unique<AutoPlayer>(engine, options), {Phase::Events});
}

void AutoPlayer::OnTrace(const nlohmann::json& line) {
  const std::string ev = line.value("ev", "");
  if (ev == "autoplay") return;
  const std::string action = line.value("action", "");
  if (ev == "level") {
    if (action == "created") ++started_;
    if (action == "won") ++won_;
    if (action == "destroyed") ++played_;
    stepSetPending_ = false;
  } else if (ev == "step" && action == "set") {
    lastStepSet_ = line.value("step", "");
    stepSetPending_ = true;
    // Whether the player has a strategy for it, asked once per step rather than every frame.
    stepSetPlayable_ = MakeStepPlayer(lastStepSet_, engine_) != nullptr;
  } else if (ev != "step" && ev != "progress" && ev != "panel" && ev != "ad") {
    return;  // sounds, logs and the like do not show the game moving on
  }
  lastProgress_ = engine_.time().unscaledTimeAsDouble();
}

void AutoPlayer::Tick(Phase phase) {
  if (phase != Phase::Events) return;
  Pointer* pointer = engine_.GetSystem<Pointer>();
  if (pointer == nullptr) return;
  const double now = engine_.time().unscaledTimeAsDouble();
  if (!policy_) {
    bool watch = true;
    if (options_.watchRewarded)
      watch = *options_.watchRewarded;
    else if (const auto* m = engine_.GetSystem<services::Mediation>())
      watch = m->settings().watchRewarded;
    policy_ = std::make_unique<Policy>(options_.choices, watch);
    lastProgress_ = now;
    // Until every level is won the run has not succeeded: a run cut short (--frames, a signal)
    // exits 1.
    if (!onDone)
      if (auto* report = engine_.GetSystem<RunReport>()) report->SetExitCode(1);
    engine_.log().Info("Autoplay: playing " + std::to_string(options_.levels) + " levels, choices " +
                       ChoicesName(options_.choices));
  }
  if (!done_) {
    reader_.Read(screen_);
    const ScreenState& s = screen_;
    Step(s, now);
    if (!done_ && now - lastProgress_ > kStallSeconds)
      Finish(1, "Autoplay: nothing moved on for " + std::to_string(static_cast<int>(kStallSeconds)) +
                    " s (level " + (s.level != nullptr ? s.levelName : std::string("none")) + ", step '" +
                    (s.Executing() != nullptr ? s.Executing()->name : lastStepSet_) + "')");
  }
  finger_.Tick(*pointer);
}

bool AutoPlayer::Settled(const Decision& d, double now) {
  // A target counts as still when its centre stays put: a pulsing button (the start button
  // grows and shrinks about its centre) is as easy to hit as a resting one.
  if (d.label != candidate_ || (d.box.Center() - candidateBox_.Center()).Magnitude() > 3.0f) {
    candidate_ = d.label;
    candidateBox_ = d.box;
    candidateSince_ = now;
    reaction_ = 0.25 + 0.35 * static_cast<double>(engine_.random().value());
    return false;
  }
  return now - candidateSince_ >= reaction_;
}

void AutoPlayer::StopStep() {
  if (stepPlayer_) stepPlayer_->Stop(finger_);
  stepPlayer_.reset();
  playing_ = nullptr;
}

void AutoPlayer::PlayStep(const ScreenState& s) {
  const StepView* exec = s.Executing();
  if (playing_ != exec->step) {
    StopStep();
    stepPlayer_ = MakeStepPlayer(exec->name, engine_);
    if (!stepPlayer_) {
      Finish(1, "Autoplay: no strategy for step '" + exec->name + "' in " + s.levelName);
      return;
    }
    playing_ = exec->step;
    engine_.trace().Event("autoplay", {{"action", "play"}, {"step", exec->name}, {"level", s.levelName}});
  }
  stepPlayer_->Play(*playing_, finger_);
}

void AutoPlayer::Step(const ScreenState& s, double now) {
  if (played_ >= options_.levels) {
    Finish(won_ >= played_ ? 0 : 1, "");
    return;
  }
  if (playing_ != nullptr && (s.Executing() == nullptr || s.Executing()->step != playing_)) StopStep();
  // The live level has set up a step: one the player cannot work stops the run now, before the
  // level waits on it forever.
  if (s.level != nullptr && stepSetPending_ && !stepSetPlayable_) {
    Finish(1, "Autoplay: no strategy for step '" + lastStepSet_ + "' in " + s.levelName);
    return;
  }
  if (s.level != nullptr && !s.levelKnown && stepSetPending_) {
    Finish(1, "Autoplay: cannot read the steps of " + s.levelName + " (step '" + lastStepSet_ + "')");
    return;
  }
  if (now < busyUntil_ || (finger_.busy() && playing_ == nullptr)) return;

  const Decision d = policy_->Decide(s, options_.levels - started_, engine_.random());
  switch (d.kind) {
    case Decision::Wait:
      candidate_.clear();
      return;
    case Decision::PlayStep:
      candidate_.clear();
      PlayStep(s);
      return;
    case Decision::Finished:
      Finish(won_ >= played_ ? 0 : 1, "");
      return;
    case Decision::Tap:
    case Decision::StartLevel:
      break;
  }
  if (playing_ != nullptr) {
    // Something needs a tap while the finger is on a tool: lift it first.
    StopStep();
    return;
  }
  if (!Settled(d, now)) return;
  // Aim at the middle of the button, a little off as a thumb is.
  Random& rnd = engine_.random();
  const Vec2 at =
      d.box.Center() + Vec2{(rnd.value() - 0.5f) * 0.4f * d.box.w, (rnd.value() - 0.5f) * 0.4f * d.box.h};
  finger_.Tap(at, 0.0);
  policy_->Tapped(d);
  nlohmann::json fields = {{"action", "tap"}, {"target", d.label}, {"x", at.x}, {"y", at.y}};
  if (d.option >= 0) {
    fields["action"] = "pick";
    fields["option"] = d.option;
    fields["ad"] = d.adPick;
  }
  engine_.trace().Event("autoplay", fields);
  candidate_.clear();
  busyUntil_ = now + 0.6;  // the tap itself, and a moment to see what it did
  lastProgress_ = now;
}

void AutoPlayer::Finish(int code, const std::string& error) {
  done_ = true;
  exitCode_ = code;
  error_ = error;
  StopStep();
  finger_.Cancel();
  if (!error.empty()) engine_.log().Error(error);
  engine_.log().Info("Autoplay: played " + std::to_string(played_) + " of " +
                     std::to_string(options_.levels) + " levels, won " + std::to_string(won_) +
                     ", exit code " + std::to_string(code));
  nlohmann::json done = {{"action", "done"}, {"exit_code", code}, {"levels", played_}, {"won", won_}};
  if (!error.empty()) done["error"] = error;
  engine_.trace().Event("autoplay", done);
  if (onDone) {
    onDone(code);
    return;
  }
  if (auto* report = engine_.GetSystem<RunReport>()) report->SetExitCode(code);
  engine_.RequestQuit();
}

}  // namespace ls::autoplay
