// BaseLevel: the base of the nine level scripts — a component on the level object the game flow
// creates. It holds the vehicle and the lift, builds the coverage grid over the vehicle that the
// tool steps measure progress on, moves the vehicle on the lift, offers option rows, and provides
// the level choreography blocks every level script is built from (step bar, ticks, water choice,
// drive-in and drive-out, win finale …). Every delayed call and tween a block starts is owned by
// the level, so a level destroyed mid-chain (level-selection popup) leaves nothing running.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/skeletal/skeleton_animation.hpp"
#include "engine/tween/ease.hpp"
#include "engine/ui/ui_sprite.hpp"

namespace ls::game {

class DataController;
class GameController;
class UIController;
class BGController;
class GameplayPanel;

struct SpriteList {
  std::vector<SpriteRef> sprites;
};

// A pick-and-confirm loop: a tool choice over skeletal animation `target`; each pick plays
// names[i] on it (track 0, not looping), its end shows the choice again with the done button, and
// done confirms. The flags cover the levels' variants.
struct PickLoop {
  Handle<SkeletonAnimation> target;
  std::vector<std::string> names;
  int optionIcons = 0;        // the option icon list of the choice (3 options)
  AudioClipPtr sound;         // played one-shot on each pick
  bool previewAtPick = true;  // progress preview of 1 at the pick (else the level does it)
  bool clearTracks = true;    // clear the target's tracks first
  bool setupPose = true;      // and reset its bones to the setup pose
  // Instead, at the end of each pick's animation: clear the tracks and reset only the bones, so
  // the next pick plays from the rest pose with the slots as the last pick left them.
  bool resetAtEnd = false;
  bool hideDoneAtPick = true;            // the done button goes while the animation plays
  bool storeIndex = true;                // the pick is kept in chosenStepIndex (else it is used directly)
  std::function<void()> onPick;          // extra actions of a pick, before its animation starts
  std::function<void()> onAnimationEnd;  // before the choice shows again
  std::function<void()> onConfirm;       // after the confirm's confetti, tick and hiding
  // Set by the confirm: a replay still running then ends quietly.
  bool confirmed = false;
};

class BaseLevel : public Component {
 public:
  using Action = std::function<void()>;

  Handle<Collider2D> car;
  Vec3 firstPos{};
  Handle<SkeletonAnimation> currentPhase, finishPhase, currentPhaseInCar, finishPhaseInCar;
  int matrixRow = 10;
  int matrixCol = 10;
  std::vector<SpriteList> stepIcons;
  std::vector<SpriteList> optionIcons;
  Handle<Transform> upHidePos, downHidePos, leftHidePos, rightHidePos;
  std::vector<std::vector<Vec2>> matrix;
  float levitateTime = 1.5f;
  float levitateDistance = 2.0f;
  Handle<SkeletonAnimation> ramp;
  Handle<DataController> dataCtrl;
  Handle<GameController> gameCtrl;
  Handle<UIController> uiCtrl;
  Handle<BGController> bgCtrl;
  Handle<ParticleSystem> shiny, drop_foam;
  int chosenWaterIndex = 0;
  int chosenStepIndex = 0;

  BaseLevel() = default;
  BaseLevel(const BaseLevel&) = default;

  // The base preparation (grid, controllers, a new gameplay background, firstPos); every level
  // script's Start runs it first, then its own sequence.
  void Start() override;
  void GeneratingMatrix();
  void AlterCarPos(bool levitate, Action onComplete);
  void ShowOptions(int indexCount, int indexOptionIcons, Action callback, bool isChoseWash);

  // --- choreography blocks -----------------------------------------------------------------
  GameplayPanel& panel() const;
  // A delayed call owned by this level (real time).
  void After(float seconds, Action then);
  void ShowStepBar(int k);
  void HideStepBar();
  void ProgressTick();
  void HalfTick();
  void ProgressPreview(float x);
  // The usual close of a stage: tick, step bar hidden 0.5 s later, `next` 1 s after the tick.
  void CloseStage(Action next);
  void ShowDone(Action onPress);
  void HideDone();
  void WaterChoice(Action then);  // 3 options from option icon list 0, pick -> chosenWaterIndex
  void DriveIn(Action then, bool stretchedSound = true);
  void DriveOut(const std::string& driveAnimation, Action then, float seconds = 3.0f,
                Ease ease = Ease::Linear);
  // Confetti (unless the level gave it already), the celebrate sound, the level counted won, and
  // the win panel `delay` seconds later.
  void WinFinale(float delay = 1.5f, bool confetti = true);
  void DriveOutFinale(const std::string& driveAnimation);
  void InsideView();
  void OutsideView();
  // The water reuse rule after a foam step: rinse at once with a paid water, else choose again.
  void WaterReuse(Action rinse);
  void FoamDrip();
  // The sparkles over the clean car: shown and played.
  void PlayShiny();
  // Shows the loop's first choice (no done button yet); see PickLoop.
  void PickAndConfirm(std::shared_ptr<PickLoop> loop);

 protected:
  Handle<BaseLevel> self() { return Handle<BaseLevel>(this); }
};

}  // namespace ls::game
