/*
 * Declares a component, an asset and the enum and struct they use, so that scalars, an enum,
 * references, a nested struct, lists and an asset pointer all pass through reflection. Their
 * static Reflect methods name the fields, and RegisterTestTypes puts the component and the asset
 * in the registry, which a test must call before it looks them up by name.
 */
#pragma once
// Small reflected types the data tests load and copy.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/data/Reflector.h"
#include "engine/data/TypeRegistry.h"

enum class Flavour { SWEET, SOUR };
// The array size is written out: a new enumerator needs its own pair and a larger count, and
// nothing here fails to compile if it is forgotten.
template <>
struct EnumTraits<Flavour> {
  static constexpr std::array<std::pair<Flavour, std::string_view>, 2> entries{
      {{Flavour::SWEET, "SWEET"}, {Flavour::SOUR, "SOUR"}}};
};

struct Spawn {
  Ref<Node> where;
  int count = 1;
  static void Reflect(Reflector<Spawn>& r) { r.Field("where", &Spawn::where).Field("count", &Spawn::count); }
};

class Probe : public Behaviour {
 public:
  float speed = 1.0f;
  Flavour flavour = Flavour::SWEET;
  Ref<Node> target;
  Ref<Probe> buddy;
  std::vector<Spawn> spawns;
  int awakeCount = 0;  // not reflected: copies start fresh
  void Awake() override { ++awakeCount; }
  static void Reflect(Reflector<Probe>& r) {
    r.Field("speed", &Probe::speed)
        .Field("flavour", &Probe::flavour)
        .Field("target", &Probe::target)
        .Field("buddy", &Probe::buddy)
        .Field("spawns", &Probe::spawns);
  }
};

class ProbeDef : public Asset {
 public:
  std::string title;
  Color tint;
  const ProbeDef* next = nullptr;
  std::vector<float> weights;
  static void Reflect(Reflector<ProbeDef>& r) {
    r.Field("title", &ProbeDef::title)
        .Field("tint", &ProbeDef::tint)
        .Field("next", &ProbeDef::next)
        .Field("weights", &ProbeDef::weights);
  }
};

inline void RegisterTestTypes() {
  TypeRegistry::Register<Probe, Behaviour>("Probe");
  TypeRegistry::Register<ProbeDef>("ProbeDef");
}
