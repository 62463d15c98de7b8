#pragma once
// A trigger volume that keeps the enemies of its spawn points frozen until the player walks
// in: they may not move, have no collider and no gravity, never wake by themselves, and show
// frozenMat. On entry it plays one effect per enemy at itself, and after activationDelay it
// wakes them all, plays an effect on each and hides itself.
//   waiting --player enters--> fired (effects) --activationDelay--> done (enemies awake, hidden)
// It fires once. Main thread.
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/Reflector.h"
#include "engine/render/Material.h"
#include "game/actors/AI.h"
#include "game/level/CoreBehaviour.h"
#include "game/level/SectionMarkers.h"
#include "game/toolkit/FX.h"

class AIActivator : public CoreBehaviour {
 public:
  const Material* frozenMat = nullptr;
  float activationDelay = 0.0f;      // seconds between entry and waking
  Ref<Toolkit::FX> activateFromTriggerFx;   // effect template played here once per frozen enemy; optional
  Ref<Toolkit::FX> activateOnAiFx;          // effect template played on each enemy as it wakes; optional
  std::vector<Ref<AISpawnPos>> aiSpawners;
  std::vector<Ref<AI>> aiPool;       // the frozen enemies, in spawn order
  bool triggered = false;

  // An enemy created at one of the spawn points (through its onAiSpawned).
  void Freeze(AI& ai);

  void Awake() override;
  void OnTriggerEnter(Collider& other) override;

  static void Reflect(Reflector<AIActivator>& r) {
    r.Field("frozenMat", &AIActivator::frozenMat)
        .Field("activationDelay", &AIActivator::activationDelay)
        .Field("activateFromTriggerFx", &AIActivator::activateFromTriggerFx)
        .Field("activateOnAiFx", &AIActivator::activateOnAiFx)
        .Field("aiSpawners", &AIActivator::aiSpawners);
  }

 private:
  void PlayTriggerFx(AI& ai);
  void PlayWakeFx(AI& ai);
  Routine WakeRoutine();
};
