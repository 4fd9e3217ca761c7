// ScreenReader: the built-in player's eyes. Each frame it lists what the screen offers a person
// right now — the buttons that are visible and would take a tap (with their screen boxes), the
// advert overlays and their close buttons, the rating dialog — and what is being played: the live
// level (GameController::Instance->lvl), its steps and the one that is executing. It reads; it
// never changes the game. A button is offered only when its panel says it is up (the option row
// shown, the done button shown, the next button in, the start button grown) and the UI's hit test
// at its centre reaches it, so nothing under a transition or a popup is offered.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "autoplay/button_view.hpp"

namespace ls {
class Engine;
class TypeRegistry;
struct FieldInfo;
}  // namespace ls
namespace ls::game {
class BaseLevel;
class BaseStep;
}  // namespace ls::game

namespace ls::autoplay {

struct OptionView {
  int index = 0;
  bool ad = false;  // the advert badge shows: picking it runs a rewarded advert first
  ScreenBox box;
};

// One step of the live level, as the player knows it.
struct StepView {
  std::string name;                // "Wash", ...
  game::BaseStep* step = nullptr;  // null for a step kind the player has no strategy for
};

struct AdvertView {
  bool rewarded = false;
  bool rewardGranted = false;
  std::optional<ScreenBox> close;  // once the close button shows
};

struct ScreenState {
  // Services drawn over the game, topmost first in what a person must deal with.
  std::optional<ScreenBox> reviewStar;    // the highest star, while none is picked
  std::optional<ScreenBox> reviewSubmit;  // once a star is picked
  std::optional<AdvertView> advert;       // a full-screen advert
  std::optional<ScreenBox> collapseClose;
  bool collapseShowing = false;
  // The game's own screens.
  std::vector<OptionView> options;
  std::optional<ScreenBox> done, next, claim, skip, start;
  bool newItemShowing = false;
  bool winShowing = false;
  bool mainShowing = false;
  // The live level.
  game::BaseLevel* level = nullptr;
  std::string levelName;    // "Level1" (authored level)
  bool levelKnown = false;  // the level's steps could be read
  std::vector<StepView> steps;
  int executing = -1;  // index into steps
  const StepView* Executing() const {
    return executing >= 0 ? &steps[static_cast<size_t>(executing)] : nullptr;
  }
  // Back to an empty screen, keeping the lists' buffers for the next read.
  void Clear();
};

class ScreenReader {
 public:
  explicit ScreenReader(Engine& engine) : engine_(engine) {}
  // What the screen offers now. The pointers in it are valid for this frame only.
  ScreenState Read();
  // The same into `s` (cleared first), which keeps its buffers: the player reads every frame.
  void Read(ScreenState& s);

 private:
  void ReadServices(ScreenState& s) const;
  void ReadPanels(ScreenState& s) const;
  void ReadLevel(ScreenState& s);
  Engine& engine_;
  std::vector<const FieldInfo*> fields_;  // ListSteps' scratch
};

// The steps of a level script, in the order its fields are registered: every registered field
// (or vector element) whose type is a step kind. A kind the player can work ("Wash") comes with
// its step object; any other kind by name only (`step` null). False when the level's type is not
// registered (its fields cannot be read).
// `fields` is scratch for the level type's field list (null: a buffer of its own).
bool ListSteps(const TypeRegistry& types, game::BaseLevel& level, std::vector<StepView>& out,
               std::vector<const FieldInfo*>* fields = nullptr);

}  // namespace ls::autoplay
