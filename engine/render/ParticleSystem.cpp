/*
 * Keeps a fixed pool of particles in which the first alive_ entries are live and the rest are
 * free. Simulate ages, moves and removes particles first, then emits new ones through Emit and
 * SpawnOne, so a newborn does not move until the next step. Play, Stop and Clear only change the
 * clock and counters that Simulate reads, apart from Play resizing the pool to main.maxParticles.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/math/Mathf.h"

// A lone number gives a constant and [2, 6] a random range. The bounds are not put in order, and
// out keeps its old value unless one of the two forms matches.
bool FieldTraits<MinMaxFloat>::Read(JsonView v, MinMaxFloat& out, LoadContext& ctx) {
  if (v.IsNumber()) {
    out = MinMaxFloat(static_cast<float>(v.AsDouble()));
    return true;
  }
  if (v.IsArray() && v.Size() == 2 && v.At(0).IsNumber() && v.At(1).IsNumber()) {
    out = MinMaxFloat(static_cast<float>(v.At(0).AsDouble()), static_cast<float>(v.At(1).AsDouble()));
    return true;
  }
  return FieldDetail::Fail(ctx, Expected(), v);
}

void ParticleSystem::Awake() {
  EnsureCapacity();
  // The multiplier is odd, so different 32-bit ids give different seeds and systems with equal
  // settings do not spawn in step.
  rng_ ^= static_cast<uint32_t>(GetInstanceID()) * 2654435761u;
}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  // Every enable restarts it: pooled effects replay each time they are taken out.
  if (main.playOnAwake) {
    // Play rewinds the clock only while playing_ is false, so the Stop has to come first.
    Stop(true);
    Play();
  }
}

void ParticleSystem::EnsureCapacity() {
  const auto cap = static_cast<std::size_t>(std::clamp(main.maxParticles, 1, 20000));
  if (particles_.size() != cap) {
    particles_.resize(cap);
    alive_ = std::min(alive_, static_cast<int>(cap));
  }
}

void ParticleSystem::Play() {
  EnsureCapacity();
  if (!playing_) {
    time_ = 0.0f;
    emitDebt_ = 0.0f;
    nextBurst_ = 0;
  }
  playing_ = true;
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() { alive_ = 0; }

// A xorshift step, then the low 24 bits, which a float holds exactly; both 0 and 1 can come out.
float ParticleSystem::Random01() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return static_cast<float>(rng_ & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

void ParticleSystem::Emit(int count) {
  EnsureCapacity();
  // A full pool drops the rest: with 195 of 200 alive, Emit(10) spawns 5.
  for (int i = 0; i < count && alive_ < static_cast<int>(particles_.size()); ++i) SpawnOne();
}

void ParticleSystem::SpawnOne() {
  Vector3 pos{};
  Vector3 dir = Vector3::Forward();
  switch (shape.shapeType) {
    case ParticleShape::CONE: {
      // Uniform over the cone's base disc, leaving along the matching slanted direction.
      const float a = Random01() * Mathf::PI * 2.0f;
      // The square root evens out the area: a draw of 0.25 gives r = 0.5, the circle that holds a
      // quarter of the disc.
      const float r = std::sqrt(Random01());
      const float spread = std::tan(std::clamp(shape.angle, 0.0f, 89.0f) * Mathf::DEG2RAD);
      pos = {std::cos(a) * r * shape.radius, std::sin(a) * r * shape.radius, 0.0f};
      dir = Vector3{std::cos(a) * r * spread, std::sin(a) * r * spread, 1.0f}.Normalized();
      break;
    }
    case ParticleShape::SPHERE: {
      const float z = Random01() * 2.0f - 1.0f;
      const float a = Random01() * Mathf::PI * 2.0f;
      const float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
      dir = {std::cos(a) * s, std::sin(a) * s, z};
      // The cube root fills the ball evenly by volume: a draw of 0.125 lands at half the radius,
      // which encloses an eighth of it.
      pos = dir * (shape.radius * std::cbrt(Random01()));
      break;
    }
    case ParticleShape::BOX:
      pos = Vector3::Scale(shape.boxSize, {Random01() - 0.5f, Random01() - 0.5f, Random01() - 0.5f});
      break;
    case ParticleShape::MESH:
      if (shape.mesh && !shape.mesh->Vertices().empty()) {
        const auto& verts = shape.mesh->Vertices();
        // Random01 can return exactly 1, which would index one past the end.
        const auto i = std::min(static_cast<std::size_t>(Random01() * verts.size()), verts.size() - 1);
        pos = verts[i].position;
        dir = verts[i].normal;
      }
      break;
  }
  const Transform& t = transform();
  Particle& p = particles_[static_cast<std::size_t>(alive_++)];
  const float speed = main.startSpeed.Evaluate(Random01());
  if (main.simulationSpace == SimulationSpace::WORLD) {
    p.position = t.TransformPoint(pos);
    p.velocity = t.TransformDirection(dir) * speed;
  } else {
    p.position = pos;
    p.velocity = dir * speed;
  }
  p.age = 0.0f;
  // The floor keeps the age / lifetime division at draw time away from zero.
  p.lifetime = std::max(main.startLifetime.Evaluate(Random01()), 1e-3f);
  p.size = main.startSize.Evaluate(Random01());
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.0f) return;
  EnsureCapacity();
  // Age and move; dead particles are replaced by the last live one (order is not kept).
  const Vector3 gravity = Vector3{0.0f, -9.81f, 0.0f} * main.gravityModifier;
  // Drag 2 at dt 0.1 keeps 0.8 of the velocity; the floor at 0 stops a long step from reversing
  // it.
  const float damp = std::max(0.0f, 1.0f - main.drag * dt);
  for (int i = 0; i < alive_;) {
    Particle& p = particles_[static_cast<std::size_t>(i)];
    p.age += dt;
    if (p.age >= p.lifetime) {
      p = particles_[static_cast<std::size_t>(--alive_)];
      // i stays put, because the particle just moved into this slot has not been aged yet.
      continue;
    }
    p.velocity = (p.velocity + gravity * dt) * damp;
    p.position += p.velocity * dt;
    ++i;
  }
  if (!playing_) return;
  const float before = time_;
  time_ += dt;
  if (emission.enabled) {
    while (nextBurst_ < emission.bursts.size() && emission.bursts[nextBurst_].time <= time_) {
      if (emission.bursts[nextBurst_].time >= before || nextBurst_ == 0 || before == 0.0f) {
        Emit(emission.bursts[nextBurst_].count);
      }
      ++nextBurst_;
    }
    emitDebt_ += emission.rateOverTime * dt;
    // Fractions carry over: rate 10 at dt 0.016 adds 0.16 a step, so the seventh step reaches
    // 1.12, emits one and keeps 0.12.
    const int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    Emit(n);
  }
  if (time_ >= main.duration) {
    if (main.loop) {
      time_ = std::fmod(time_, std::max(main.duration, 1e-3f));
      nextBurst_ = 0;
    } else {
      playing_ = false;
    }
  }
}

void ParticleSystem::Reflect(Reflector<ParticleSystem>& r) {
  // Through a setter, so that a system read from data or copied from a template has its
  // capacity when it is made, not when it first plays (pooled copies wake in play).
  r.Property<MainModule>(
       "main", [](const ParticleSystem& p) { return p.main; },
       [](ParticleSystem& p, MainModule m) {
         p.main = m;
         p.EnsureCapacity();
       })
      .Field("emission", &ParticleSystem::emission).Field("shape", &ParticleSystem::shape);
}
