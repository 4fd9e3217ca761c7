#include "autoplay/wash_player.hpp"

#include <tuple>

#include "autoplay/blower_player.hpp"
#include "autoplay/brush_machine_player.hpp"
#include "autoplay/drag_helpers.hpp"
#include "autoplay/dry_machine_player.hpp"
#include "autoplay/filler_player.hpp"
#include "autoplay/finger.hpp"
#include "autoplay/grid_sweep.hpp"
#include "autoplay/hammer_player.hpp"
#include "autoplay/pump_player.hpp"
#include "autoplay/scrape_player.hpp"
#include "autoplay/trash_player.hpp"
#include "autoplay/wash_machine_player.hpp"
#include "autoplay/weld_player.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "game/Gameplay/BaseLevel.hpp"
#include "game/Gameplay/Steps/Wash.hpp"

namespace ls::autoplay {

std::unique_ptr<StepPlayer> MakeStepPlayer(const std::string& stepName, Engine& engine) {
  if (stepName == "Wash") return std::make_unique<WashPlayer>(engine);
  if (stepName == "Filler") return std::make_unique<FillerPlayer>(engine);
  if (stepName == "Weld") return std::make_unique<WeldPlayer>(engine);
  if (stepName == "Hammer") return std::make_unique<HammerPlayer>(engine);
  if (stepName == "TrashCollect") return std::make_unique<TrashPlayer>(engine);
  if (stepName == "AirBlow") return std::make_unique<BlowerPlayer>(engine);
  if (stepName == "Scrape") return std::make_unique<ScrapePlayer>(engine);
  if (stepName == "AirPump") return std::make_unique<PumpPlayer>(engine);
  if (stepName == "WashMachine") return std::make_unique<WashMachinePlayer>(engine);
  if (stepName == "BrushMachine") return std::make_unique<BrushMachinePlayer>(engine);
  if (stepName == "DryMachine") return std::make_unique<DryMachinePlayer>(engine);
  return nullptr;
}

bool WashPlayer::PickTarget(const game::Wash& wash, Vec2 from) {
  std::tie(row_, col_) = NearestUncovered(wash.level->matrix, wash.cleaned, givenUp_, from);
  if (row_ < 0) return false;
  // Aim a little off the point, as a hand does, but well inside the cleaning radius.
  offset_ = engine_.random().insideUnitCircle() * (wash.cleanRadius * 0.5f * 0.4f);
  targetSince_ = engine_.time().unscaledTimeAsDouble();
  return true;
}

void WashPlayer::Play(game::BaseStep& step, Finger& finger) {
  auto* wash = dynamic_cast<game::Wash*>(&step);
  const Camera* cam = Camera::main(engine_);
  if (wash == nullptr || wash->tool() == nullptr || wash->level == nullptr || cam == nullptr) return;
  const Vec2 tool = wash->tool()->position().xy();
  if (!finger.down()) {
    // Reach for the nozzle after a moment, and put the finger on it.
    const Vec2 at = PressAfterReaction(finger, *cam, engine_.random(), tool);
    speed_ = kSpeed * (0.85f + 0.3f * engine_.random().value());
    pressQueued_ = true;
    engine_.trace().Event("autoplay", {{"action", "press"}, {"target", "nozzle"}, {"x", at.x}, {"y", at.y}});
    return;
  }
  if (!DragTaken(finger, wash->dragging)) return;  // the press is still to come, or is being lifted
  if (pressQueued_) {
    pressQueued_ = false;
    engine_.trace().Event("autoplay", {{"action", "drag"}, {"step", "Wash"}});
  }
  const double now = engine_.time().unscaledTimeAsDouble();
  const bool covered = row_ >= 0 && wash->cleaned[static_cast<size_t>(row_)][static_cast<size_t>(col_)];
  if (row_ >= 0 && !covered && now - targetSince_ > 2.5) givenUp_.insert({row_, col_});
  if (row_ < 0 || covered || givenUp_.count({row_, col_}) > 0) {
    if (!PickTarget(*wash, tool)) {
      if (givenUp_.empty()) return;  // nothing left to cover: hold still
      // Every point left was given up once but the step is not done: try them all again from
      // where the tool is now (a point missed from one side is often reached from another).
      givenUp_.clear();
      if (!PickTarget(*wash, tool)) return;
    }
  }
  const Vec2 target = wash->level->matrix[static_cast<size_t>(row_)][static_cast<size_t>(col_)] + offset_;
  const Vec2 next = StepToward(tool, target, speed_ * engine_.time().unscaledDeltaTime());
  // The nozzle follows the finger's displacement: move the finger by the screen offset wanted.
  MoveToolBy(finger, *cam, tool, next);
}

void WashPlayer::Stop(Finger& finger) {
  if (finger.down()) {
    finger.Release(0.05);
    engine_.trace().Event("autoplay", {{"action", "release"}, {"target", "nozzle"}});
  }
  pressQueued_ = false;
  row_ = col_ = -1;
}

}  // namespace ls::autoplay
