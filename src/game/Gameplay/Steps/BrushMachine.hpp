// BrushMachine: the rotating-brush step of the machines level. Two brushes slide in over the
// vehicle (0.5 s to the x of start1 / start2); dragging left and right moves brush 1 with the
// pointer (`sensitive` world units per unit of horizontal travel, within ±maxX1) and brush 2
// against it at 80 % of that (within ±maxX2). The scrubbing is the level's `currentPhase`
// animation `startupAnim`, frozen (time scale 0) and advanced only in frames in which brush 1
// actually travelled, by animTime / brushTime of the frame: brushTime seconds of travelling play
// it whole, whatever its length. A brush held at its limit, or a vertical drag, advances nothing.
// While the pointer is held the bodies show `speenSprite` and mirror every speenDelay seconds
// (ISpeen, a routine on the level that runs once per step, started by the first press), the
// twirl effects play and soundvfx loops. The animation's end (Finish) lets the skeleton run again
// and slides the brushes out to the level's left / right hide positions over 1 s; brush 2's
// slide ending calls onComplete.
// Bad scene data does not hold the level: an unknown or zero-length startupAnim, or no
// currentPhase, is named in the log and the first travelling frame finishes the step.
#pragma once

#include <string>
#include <vector>

#include "engine/render/particle_system.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/Gameplay/Steps/BaseStep.hpp"

namespace ls::game {

class BrushMachine : public BaseStep {
 public:
  const char* StepName() const override { return "BrushMachine"; }
  BrushMachine() {
    targetCameraSize = 10.0f;
    zoomTime = 1.0f;
    resetCameraState = true;
  }

  std::string startupAnim;
  std::vector<Handle<SpriteRenderer>> bodies;
  std::vector<Handle<ParticleSystem>> twirlsEffect;
  SpritePtr idleSprite;
  SpritePtr speenSprite;
  float speenDelay = 0.2f;
  Handle<Transform> brush1, brush2;
  Handle<Transform> start1, start2;
  float maxX1 = 0.0f;      // scene data
  float maxX2 = 0.0f;      // scene data
  float sensitive = 0.0f;  // scene data, no built-in default
  float brushTime = 5.0f;
  Vec2 lastBrushPos{};
  bool dragging = false;
  float animTime = 0.0f;
  Handle<GameObject> handTUT;  // optional
  bool started = false;
  float timePassed = 0.0f;

  void PrepBrush();
  void StartBrushing();
  void StopBrushing();
  void Brushing();
  Routine ISpeen();
  void Finish();

  // The first brush, for the built-in player.
  Transform* tool() const { return brush1.Get(); }

 private:
  bool missingAnimation_ = false;
  bool finished_ = false;
};

}  // namespace ls::game
