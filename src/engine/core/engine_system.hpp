// EngineSystem: a module that plugs into the frame (tweens, physics, animation, input, render…).
// The engine calls Tick(phase) for each phase the system asked for, in registration order.
#pragma once

namespace ls {

// The frame, in order. See docs/frame.md.
enum class Phase {
  Events,     // platform events: pointer, focus, pause, quit, resize
  Messages,   // messages from the Android bridge and SDK results, drained on the main thread
  Physics,    // fixed-step physics with trigger callbacks (after Start, before Update)
  Tweens,     // tweens and delayed calls (after Update and routines)
  Animation,  // skeletal animation
  Render,     // after late update and deferred destroys
  Present,
  Count
};

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void Tick(Phase phase) = 0;
};

}  // namespace ls
