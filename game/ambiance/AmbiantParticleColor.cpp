#include "game/ambiance/AmbiantParticleColor.h"

#include "engine/core/Node.h"
#include "game/ambiance/AmbianceController.h"

namespace Ambiance {

void AmbiantParticleColor::Start() {
  part = node().GetComponent<ParticleSystem>();
  if (AmbianceController* controller = AmbianceController::Instance()) {
    controller->OnAmbianceChange.Subscribe(this, [this] { ApplyColor(); });
  }
  ApplyColor();
}

void AmbiantParticleColor::ApplyColor() {
  ParticleSystem* ps = part.Get();
  AmbianceController* controller = AmbianceController::Instance();
  const AmbianceDef* current = controller ? controller->CurrentAmbiance() : nullptr;
  if (!ps || !current) return;
  // A theme without this id is a designer's fault; the colour is left as it was.
  if (const SpecialColorDef* sc = current->GetSpecialColor(id)) ps->main.startColor = sc->color;
}

}  // namespace Ambiance
