/*
 * Simulates particles on the CPU and draws them as one batch of quads. Update passes the frame's
 * delta to Simulate, which first emits for the slice of cycle time the step covers, by rate and
 * then by bursts, and afterwards ages, moves and removes particles. Draw turns the survivors into
 * geometry, evaluating the size and colour keys at each particle's age. The methods share run_,
 * where emission and live particles are tracked apart, so particles keep moving after emission has
 * ended.
 */
#include "engine/render/particle_system.hpp"

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/render/render_system.hpp"

namespace ls {

namespace {

constexpr float kGravity = 9.81f;

float Det(const Affine2& m) { return m.a * m.d - m.b * m.c; }

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Color LerpColor(Color a, Color b, float t) {
  return {Mathf::Lerp(a.r, b.r, t), Mathf::Lerp(a.g, b.g, t), Mathf::Lerp(a.b, b.b, t),
          Mathf::Lerp(a.a, b.a, t)};
}

}  // namespace

template <class Fn>
void ParticleSystem::ForSelfAndChildren(bool withChildren, Fn&& fn) {
  if (!withChildren) {
    fn(*this);
    return;
  }
  for (ParticleSystem* ps : gameObject().GetComponentsInChildren<ParticleSystem>(true)) fn(*ps);
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
    // A one-shot system that has finished emitting but still has live particles is playing without
    // emitting, so it passes this test and restarts from time 0 with those particles kept.
    if (ps.run_.playing && ps.run_.emitting) return;
    ps.run_.playing = true;
    ps.run_.emitting = true;
    ps.run_.time = 0.0f;
    ps.run_.emitCarry = 0.0f;
  });
}

void ParticleSystem::Stop(bool clear, bool withChildren) {
  ForSelfAndChildren(withChildren, [clear](ParticleSystem& ps) {
    ps.run_.playing = false;
    ps.run_.emitting = false;
    if (clear) ps.run_.particles.clear();
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.run_.particles.clear(); });
}

void ParticleSystem::OnEnable() {
  // Play on awake means the first time the system comes alive, not every re-enable.
  if (!run_.awoken && playOnAwake) Play(false);
  // Set even when playOnAwake is off, so switching it on later does not make a re-enable start the
  // system.
  run_.awoken = true;
}

void ParticleSystem::Update() {
  Simulate(useUnscaledTime ? engine().time().unscaledDeltaTime() : engine().time().deltaTime());
}

void ParticleSystem::EmitOne() {
  // At the cap the request is dropped, not queued for a later frame.
  if (static_cast<int>(run_.particles.size()) >= maxParticles) return;
  Random& rnd = engine().random();
  Vec2 pos{};
  float dirDeg = 90.0f;
  if (shape == ParticleShape::Cone) {
    pos = {radius > 0.0f ? rnd.Range(-radius, radius) : 0.0f, 0.0f};
    dirDeg = 90.0f + rnd.Range(-angle, angle);
  } else if (shape == ParticleShape::Box) {
    pos = {rnd.Range(-0.5f, 0.5f) * boxSize.x, rnd.Range(-0.5f, 0.5f) * boxSize.y};
    dirDeg = 90.0f + rnd.Range(-angle, angle);
  } else {
    pos = rnd.insideUnitCircle() * radius;
    // A point at the centre has no radial direction, so a random one is drawn for it.
    const float radial =
        pos.SqrMagnitude() > 1e-12f ? std::atan2(pos.y, pos.x) * Mathf::Rad2Deg : rnd.Range(0.0f, 360.0f);
    dirDeg = radial + rnd.Range(-angle, angle);
  }
  Particle p;
  const float speed = rnd.Range(startSpeedMin, startSpeedMax);
  const float a = dirDeg * Mathf::Deg2Rad;
  p.position = pos;
  p.velocity = {std::cos(a) * speed, std::sin(a) * speed};
  // The floor keeps the division by lifetime in Draw away from zero.
  p.lifetime = std::max(rnd.Range(startLifetimeMin, startLifetimeMax), 1e-4f);
  p.size = rnd.Range(startSizeMin, startSizeMax);
  p.rotation = rnd.Range(startRotationMin, startRotationMax);
  p.spin = rnd.Range(angularVelocityMin, angularVelocityMax);
  p.color = LerpColor(startColor, startColor2, rnd.value());
  // World particles take the transform once, at birth, and do not follow it later. Size is a
  // single number, so it scales by the square root of the area factor: a scale of (2, 8) has
  // determinant 16 and multiplies size by 4.
  if (simulationSpace == ParticleSpace::World) {
    const Affine2 m = transform().LocalToWorldMatrix();
    p.position = m.Apply(p.position);
    p.velocity = m.ApplyVector(p.velocity);
    p.size *= std::sqrt(std::fabs(Det(m)));
  }
  run_.particles.push_back(p);
}

void ParticleSystem::Emit(int n) {
  for (int i = 0; i < n; ++i) EmitOne();
}

void ParticleSystem::FireBursts(float from, float to) {
  // [from, to) in cycle time; a looping system's window may span several cycles.
  if (bursts.empty() || to <= from || duration <= 0.0f) return;
  // With a duration of 1, a looping window of 0.9 to 2.1 visits cycles 0, 1 and 2, so a burst at
  // time 0 fires at 1 and at 2.
  const int firstCycle = loop ? static_cast<int>(std::floor(from / duration)) : 0;
  const int lastCycle = loop ? static_cast<int>(std::floor(to / duration)) : 0;
  for (int k = firstCycle; k <= lastCycle; ++k) {
    const float base = static_cast<float>(k) * duration;
    for (const ParticleBurst& b : bursts)
      for (int c = 0; c < std::max(b.cycles, 1); ++c) {
        const float at = base + b.time + static_cast<float>(c) * b.interval;
        if (at >= from && at < to) Emit(engine().random().Range(b.minCount, b.maxCount + 1));
      }
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt < 0.0f) dt = 0.0f;
  if (run_.emitting) {
    const float prev = run_.time - startDelay;
    run_.time += dt;
    // Clamping at 0 leaves out the delay: with startDelay 0.5, a step of 0.2 from time 0.4 emits
    // for 0 to 0.1 only. A one-shot system is cut at its duration in the same way.
    float t0 = std::max(prev, 0.0f), t1 = run_.time - startDelay;
    if (!loop) t1 = std::min(t1, duration);
    // Windows are [t0, t1): the first frame of a play includes time 0, so a burst at 0 fires.
    if (t1 > t0) {
      // The fraction is carried between steps so that low rates still emit: 10 a second at steps
      // of 0.016 adds 0.16 each time, and the seventh step reaches 1.12, emits one and keeps 0.12.
      run_.emitCarry += rateOverTime * (t1 - t0);
      const int n = static_cast<int>(run_.emitCarry);
      run_.emitCarry -= static_cast<float>(n);
      Emit(n);
      FireBursts(t0, t1);
    }
    if (!loop && run_.time - startDelay >= duration) run_.emitting = false;
  }
  // This runs whether or not the system is emitting, and it includes particles born in this step,
  // which age by the whole dt.
  if (dt > 0.0f && !run_.particles.empty()) {
    Vec2 g{0.0f, -kGravity * gravityModifier};
    // Local particles are stored before the transform is applied, so world gravity is taken back
    // through its inverse; Draw's matrix then turns it to point down again, however the object is
    // rotated.
    if (simulationSpace == ParticleSpace::Local)
      g = transform().LocalToWorldMatrix().Inverse().ApplyVector(g);
    // Drag 2 with a step of 0.1 keeps 0.8 of the velocity. The clamp stops a long step from
    // reversing the motion.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (Particle& p : run_.particles) {
      p.age += dt;
      p.velocity = (p.velocity + g * dt) * keep;
      p.position += p.velocity * dt;
      p.rotation += p.spin * dt;
    }
    std::erase_if(run_.particles, [](const Particle& p) { return p.age >= p.lifetime; });
  }
  if (run_.playing && !run_.emitting && run_.particles.empty()) run_.playing = false;
}

// Walks the keys in order, so they must be sorted by t. Times outside the keys hold the first or
// last size, and between keys the size is linear: keys (0, 1) and (0.5, 2) give 1.5 at t 0.25.
float ParticleSystem::SizeAt(float t) const {
  if (sizeOverLifetime.empty()) return 1.0f;
  if (t <= sizeOverLifetime.front().t) return sizeOverLifetime.front().size;
  for (size_t i = 1; i < sizeOverLifetime.size(); ++i) {
    const auto& a = sizeOverLifetime[i - 1];
    const auto& b = sizeOverLifetime[i];
    if (t <= b.t) return b.t > a.t ? Mathf::Lerp(a.size, b.size, (t - a.t) / (b.t - a.t)) : b.size;
  }
  return sizeOverLifetime.back().size;
}

Color ParticleSystem::ColorAt(float t) const {
  // White leaves the particle's own colour unchanged when Draw multiplies the two.
  if (colorOverLifetime.empty()) return Color::White();
  if (t <= colorOverLifetime.front().t) return colorOverLifetime.front().color;
  for (size_t i = 1; i < colorOverLifetime.size(); ++i) {
    const auto& a = colorOverLifetime[i - 1];
    const auto& b = colorOverLifetime[i];
    if (t <= b.t) return b.t > a.t ? LerpColor(a.color, b.color, (t - a.t) / (b.t - a.t)) : b.color;
  }
  return colorOverLifetime.back().color;
}

void ParticleSystem::Draw(RenderContext& ctx) {
  if (run_.particles.empty()) return;
  if (!sprite && !spritePath.empty())
    if (RenderSystem* rs = engine().GetSystem<RenderSystem>()) {
      sprite = rs->LoadSprite(spritePath, pixelsPerUnit);
      // Forgetting a path that failed to load stops the load from being tried again on every draw;
      // the dot texture is used instead.
      if (!sprite) spritePath.clear();
    }
  const Texture* tex = nullptr;
  Vec2 uv0{0, 0}, uv1{1, 1};
  float aspect = 1.0f;
  if (sprite && sprite->Realise().texture) {
    tex = sprite->texture.get();
    uv0 = sprite->UvMin();
    uv1 = sprite->UvMax();
    const Vec2 s = sprite->PixelSize();
    aspect = s.y > 0.0f ? s.x / s.y : 1.0f;
  } else if (RenderSystem* rs = engine().GetSystem<RenderSystem>()) {
    tex = rs->dotTexture().get();
  }
  const Affine2 m = simulationSpace == ParticleSpace::Local ? ctx.toScreen * transform().LocalToWorldMatrix()
                                                            : ctx.toScreen;
  // The buffers live in run_ so that their capacity is reused from frame to frame.
  run_.verts.clear();
  run_.indices.clear();
  for (const Particle& p : run_.particles) {
    const float t = p.age / p.lifetime;
    Color c = Mul(p.color, ColorAt(t));
    c.a *= ctx.alpha;
    if (c.a <= 0.0f) continue;
    const float h = p.size * SizeAt(t) * 0.5f;
    if (h <= 0.0f) continue;
    const float w = h * aspect;
    const float r = p.rotation * Mathf::Deg2Rad;
    // Half-extent vectors of the quad, turned by the particle's rotation; the four corners are
    // sums and differences of them. Only the width takes the aspect, so size is the quad's height.
    const Vec2 ax{std::cos(r) * w, std::sin(r) * w}, ay{-std::sin(r) * h, std::cos(r) * h};
    const int base = static_cast<int>(run_.verts.size());
    // The -ay corners take uv1.y, so the texture's v runs against the particle's y axis.
    run_.verts.push_back({m.Apply(p.position - ax - ay), c, {uv0.x, uv1.y}});
    run_.verts.push_back({m.Apply(p.position + ax - ay), c, {uv1.x, uv1.y}});
    run_.verts.push_back({m.Apply(p.position + ax + ay), c, {uv1.x, uv0.y}});
    run_.verts.push_back({m.Apply(p.position - ax + ay), c, {uv0.x, uv0.y}});
    for (int k : {0, 1, 2, 0, 2, 3}) run_.indices.push_back(base + k);
  }
  ctx.target.DrawGeometry(tex, run_.verts.data(), static_cast<int>(run_.verts.size()), run_.indices.data(),
                          static_cast<int>(run_.indices.size()));
}

}  // namespace ls
