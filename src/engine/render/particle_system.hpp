// ParticleSystem: CPU particles drawn as one batch of textured quads (the sprite, or a soft round
// dot without one). Enough for water spray, foam, sparks, smoke, shards, confetti and leaves.
//  - Timing: a cycle lasts `duration`; `loop` repeats it. Play starts a stopped system from time 0
//    (playing systems keep going); Stop ends emission and lets live particles finish (Stop(true)
//    also clears them); Clear removes the live particles. playOnAwake plays at OnEnable.
//    isPlaying is true from Play until Stop, or until a one-shot system has finished its cycle and
//    its last particle has died. Play, Stop and Clear reach child systems too, as in the engine
//    this stands in for.
//  - Emission: rateOverTime particles a second, plus bursts (count at a time into the cycle,
//    repeated `cycles` times every `interval`); never more than maxParticles alive.
//  - Shape: Cone emits from a base reaching `radius` either side of the origin, in the local +y direction
//    within `angle` degrees either side; Circle emits from inside a circle of `radius`, outwards
//    (within `angle` of the radial direction; 0 = exactly radial, 180 = any direction); Box
//    emits from anywhere in a `boxSize` rectangle centred on the origin, along +y within `angle`
//    (confetti from the top of the screen, rain, leaves).
//  - Each particle: lifetime, speed, size, rotation and spin drawn uniformly from [min, max];
//    colour between startColor and startColor2; gravity (gravityModifier × 9.81 units/s², world
//    down) and `drag` (fraction of speed lost per second); size and colour over its life from
//    linear key lists (t in 0..1).
//  - Space: Local particles move with the transform; World particles are left behind. The
//    transform's scale is honoured in both: emission shape, speed and size scale with it.
//  All randomness comes from engine.random(), so a seeded run replays the same particles.
#pragma once

#include <string>
#include <vector>

#include "engine/render/renderable.hpp"
#include "engine/render/sprite.hpp"

namespace ls {

enum class ParticleShape { Cone = 0, Circle = 1, Box = 2 };
enum class ParticleSpace { Local = 0, World = 1 };

struct ParticleBurst {
  float time = 0.0f;  // seconds into the cycle
  int minCount = 10;
  int maxCount = 10;
  int cycles = 1;
  float interval = 0.01f;
};

struct ParticleColorKey {
  float t = 0.0f;
  Color color = Color::White();
};

struct ParticleSizeKey {
  float t = 0.0f;
  float size = 1.0f;  // multiplies the start size
};

struct Particle {
  Vec2 position;  // in the simulation space
  Vec2 velocity;
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 1.0f;
  float rotation = 0.0f;  // degrees
  float spin = 0.0f;      // degrees per second
  Color color = Color::White();
};

class ParticleSystem : public ComponentT<ParticleSystem, Renderable> {
 public:
  // Main
  float duration = 1.0f;
  bool loop = true;
  bool playOnAwake = true;
  float startDelay = 0.0f;
  float startLifetimeMin = 1.0f, startLifetimeMax = 1.0f;
  float startSpeedMin = 5.0f, startSpeedMax = 5.0f;
  float startSizeMin = 0.2f, startSizeMax = 0.2f;
  float startRotationMin = 0.0f, startRotationMax = 0.0f;
  float angularVelocityMin = 0.0f, angularVelocityMax = 0.0f;
  Color startColor = Color::White();
  Color startColor2 = Color::White();
  float gravityModifier = 0.0f;
  float drag = 0.0f;
  int maxParticles = 1000;
  ParticleSpace simulationSpace = ParticleSpace::Local;
  bool useUnscaledTime = false;
  // Emission
  float rateOverTime = 10.0f;
  std::vector<ParticleBurst> bursts;
  // Shape
  ParticleShape shape = ParticleShape::Cone;
  float angle = 25.0f;
  float radius = 0.0f;
  Vec2 boxSize{1.0f, 1.0f};
  // Over lifetime (empty = constant)
  std::vector<ParticleSizeKey> sizeOverLifetime;
  std::vector<ParticleColorKey> colorOverLifetime;
  // Rendering
  SpritePtr sprite;
  std::string spritePath;
  float pixelsPerUnit = 100.0f;

  void Play(bool withChildren = true);
  void Stop(bool clear = false, bool withChildren = true);
  void Clear(bool withChildren = true);
  // Emits n particles at once (ignores the cycle; respects maxParticles).
  void Emit(int n);
  // Advances the simulation by dt seconds (Update does this with the frame's delta).
  void Simulate(float dt);
  bool isPlaying() const { return run_.playing; }
  bool isEmitting() const { return run_.emitting; }
  int particleCount() const { return static_cast<int>(run_.particles.size()); }
  const std::vector<Particle>& particles() const { return run_.particles; }
  float time() const { return run_.time; }

  void OnEnable() override;
  void Update() override;
  bool WantsUpdate() const override { return true; }
  void Draw(RenderContext& ctx) override;

 private:
  template <class Fn>
  void ForSelfAndChildren(bool withChildren, Fn&& fn);
  void EmitOne();
  void FireBursts(float from, float to);
  float SizeAt(float t) const;
  Color ColorAt(float t) const;

  // Run-time state; a copy made by Instantiate starts fresh (no live particles, not yet awake).
  struct RunState {
    RunState() = default;
    RunState(const RunState&) {}
    RunState& operator=(const RunState&) = delete;
    std::vector<Particle> particles;
    bool playing = false;
    bool emitting = false;
    bool awoken = false;
    float time = 0.0f;  // seconds since Play, delay included
    float emitCarry = 0.0f;
    std::vector<Vertex> verts;
    std::vector<int> indices;
  };
  RunState run_;
};

}  // namespace ls
