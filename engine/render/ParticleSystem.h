#pragma once
// Camera-facing particles, simulated by the render system each frame (game time) and
// drawn instanced: one draw call per system. Capacity is fixed at creation (maxParticles),
// so emitting never allocates.
//
//   ps->main.startColor = theme.color;
//   ps->shape.angle = 35;                              // emission cone, degrees
//   ps->main.startLifetime = dist / ps->main.startSpeed.constant;
//   ps->Play(); ps->Stop(); ps->IsPlaying();
#include <vector>

#include "engine/core/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

// A value that is one constant or drawn between two ("startSpeed": 4 or [2, 6]).
struct MinMaxFloat {
  enum class Mode { CONSTANT, RANDOM_BETWEEN };
  Mode mode = Mode::CONSTANT;
  float constant = 0.0f;
  float constantMin = 0.0f;
  float constantMax = 0.0f;

  MinMaxFloat() = default;
  MinMaxFloat(float v) : constant(v), constantMin(v), constantMax(v) {}  // NOLINT: reads as a number
  MinMaxFloat(float lo, float hi) : mode(Mode::RANDOM_BETWEEN), constant(hi), constantMin(lo), constantMax(hi) {}
  float Evaluate(float random01) const {
    return mode == Mode::CONSTANT ? constant : constantMin + (constantMax - constantMin) * random01;
  }
};

template <>
struct FieldTraits<MinMaxFloat> {
  static std::string Expected() { return "a number or [min, max]"; }
  static bool Read(JsonView v, MinMaxFloat& out, LoadContext& ctx);
  static void Remap(MinMaxFloat&, const RemapTable&) {}
};

enum class ParticleShape { CONE, SPHERE, BOX, MESH };
enum class SimulationSpace { LOCAL, WORLD };

template <>
struct EnumTraits<ParticleShape> {
  static constexpr std::array<std::pair<ParticleShape, std::string_view>, 4> entries{
      {{ParticleShape::CONE, "Cone"}, {ParticleShape::SPHERE, "Sphere"}, {ParticleShape::BOX, "Box"},
       {ParticleShape::MESH, "Mesh"}}};
};
template <>
struct EnumTraits<SimulationSpace> {
  static constexpr std::array<std::pair<SimulationSpace, std::string_view>, 2> entries{
      {{SimulationSpace::LOCAL, "Local"}, {SimulationSpace::WORLD, "World"}}};
};

struct ParticleBurst {
  float time = 0.0f;
  int count = 10;
  static void Reflect(Reflector<ParticleBurst>& r) {
    r.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
  }
};

class ParticleSystem : public Renderer {
 public:
  struct MainModule {
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;           // play from the start whenever it is enabled
    MinMaxFloat startLifetime{5.0f};
    MinMaxFloat startSpeed{5.0f};
    MinMaxFloat startSize{1.0f};
    Color startColor = Color::White();
    Color endColor = Color::White();  // colour over lifetime: start to end (alpha too)
    float endSizeMultiplier = 1.0f;
    float gravityModifier = 0.0f;
    float drag = 0.0f;                 // per second
    SimulationSpace simulationSpace = SimulationSpace::WORLD;
    int maxParticles = 200;            // [Limit: 1..20000] fixed at creation
    static void Reflect(Reflector<MainModule>& r) {
      r.Field("duration", &MainModule::duration)
          .Field("loop", &MainModule::loop)
          .Field("playOnAwake", &MainModule::playOnAwake)
          .Field("startLifetime", &MainModule::startLifetime)
          .Field("startSpeed", &MainModule::startSpeed)
          .Field("startSize", &MainModule::startSize)
          .Field("startColor", &MainModule::startColor)
          .Field("endColor", &MainModule::endColor)
          .Field("endSizeMultiplier", &MainModule::endSizeMultiplier)
          .Field("gravityModifier", &MainModule::gravityModifier)
          .Field("drag", &MainModule::drag)
          .Field("simulationSpace", &MainModule::simulationSpace)
          .Field("maxParticles", &MainModule::maxParticles);
    }
  };
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    static void Reflect(Reflector<EmissionModule>& r) {
      r.Field("enabled", &EmissionModule::enabled)
          .Field("rateOverTime", &EmissionModule::rateOverTime)
          .Field("bursts", &EmissionModule::bursts);
    }
  };
  struct ShapeModule {
    ParticleShape shapeType = ParticleShape::CONE;
    float angle = 25.0f;   // cone half-angle, degrees
    float radius = 1.0f;   // cone base and sphere radius
    Vector3 boxSize = Vector3::One();
    const Mesh* mesh = nullptr;  // MESH: emit from its vertices, along their normals
    static void Reflect(Reflector<ShapeModule>& r) {
      r.Field("shapeType", &ShapeModule::shapeType)
          .Field("angle", &ShapeModule::angle)
          .Field("radius", &ShapeModule::radius)
          .Field("boxSize", &ShapeModule::boxSize)
          .Field("mesh", &ShapeModule::mesh);
    }
  };

  MainModule main;
  EmissionModule emission;
  ShapeModule shape;

  void Play();
  // Stops emitting; live particles finish their lives (clear = true removes them too).
  void Stop(bool clear = false);
  void Clear();
  // Emitting, or particles still alive.
  bool IsPlaying() const { return playing_ || alive_ > 0; }
  bool IsEmitting() const { return playing_; }
  void Emit(int count);
  int ParticleCount() const { return alive_; }
  // Advances the simulation; the render system calls it once a frame.
  void Simulate(float dt);

  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age;
    float lifetime;
    float size;
  };
  const Particle* Particles() const { return particles_.data(); }

  void Awake() override;
  void OnEnable() override;
  static void Reflect(Reflector<ParticleSystem>& r);

 private:
  void EnsureCapacity();
  float Random01();
  void SpawnOne();

  std::vector<Particle> particles_;
  int alive_ = 0;
  bool playing_ = false;
  float time_ = 0.0f;
  float emitDebt_ = 0.0f;
  std::size_t nextBurst_ = 0;
  uint32_t rng_ = 0x9E3779B9u;
};
