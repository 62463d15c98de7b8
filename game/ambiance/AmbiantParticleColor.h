#pragma once
// Gives the particle system on its node the start colour of the current theme's special
// colour `id`, now and at every theme change.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "engine/render/ParticleSystem.h"

namespace Ambiance {

class AmbiantParticleColor : public Behaviour {
 public:
  std::string id;
  Ref<ParticleSystem> part;  // found on its node on the first frame

  void Start() override;
  void ApplyColor();

  static void Reflect(Reflector<AmbiantParticleColor>& r) { r.Field("id", &AmbiantParticleColor::id); }
};

}  // namespace Ambiance
