// ScrapePlayer: plays a Scrape step as a person does. Holding anywhere scrapes, but a person puts
// the finger on the vehicle and rubs the sticker: after a reaction time of 0.25-0.55 s the finger
// goes down at a seeded point on the level's car (the screen centre when there is none) and rubs
// to and fro there (strokes of about 1 world unit at a human 2-4 units per second). Now and then
// it lifts, as a hand resting does: after 1.5-3 s of rubbing it lets go and, after a new reaction
// time, presses again, so the scrape is done in several presses. A press the step did not take
// (made before it was ready) is lifted and tried again. When the step stops executing the finger
// lifts. Everything goes through the finger; timings come from engine.random().
#pragma once

#include "autoplay/step_player.hpp"
#include "engine/core/math.hpp"

namespace ls::autoplay {

class ScrapePlayer : public StepPlayer {
 public:
  explicit ScrapePlayer(Engine& engine) : engine_(engine) {}
  void Play(game::BaseStep& step, Finger& finger) override;
  void Stop(Finger& finger) override;

  // World units per second of a rubbing stroke, before jitter.
  static constexpr float kSpeed = 3.0f;

 private:
  Engine& engine_;
  Vec2 anchor_{};  // world point the rubbing is centred on
  float direction_ = 1.0f;
  float speed_ = kSpeed;
  double holdUntil_ = 0.0;  // unscaled time the current press lets go
  bool holding_ = false;    // the step has taken the current press
};

}  // namespace ls::autoplay
