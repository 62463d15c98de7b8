#pragma once
// A one-shot visual effect template: on play its copy (taken from the pools) gets the
// animator trigger "Play", starts its particles, plays its sound at its own node and
// gives the main camera's effect animator a trigger. Pair it with a DelayedDestroy on the
// template so that the copy parks itself again once it has played.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "engine/render/ParticleSystem.h"
#include "game/toolkit/PooledObjectListener.h"
#include "game/toolkit/SFX.h"

namespace Toolkit {

class FX : public Behaviour, public PooledObjectListener {
 public:
  Ref<Animator> animator;                       // optional; given "Play"
  Ref<ParticleSystem> particles;                // optional
  std::vector<Ref<ParticleSystem>> particlesArray;
  SFX soundFx;                                  // optional
  std::string cameraTrigger;                    // optional; for the main camera's FXCamAnimator
  Ref<Node> defaultSpawningCont;                // spawn point when the caller gives none

  // The sound started by the last play of this copy, or none.
  SFXInstance* SfxInstance() const { return sfxInstance_.Get(); }
  void SetSfxInstance(SFXInstance* instance) { sfxInstance_ = instance; }

  // Called on the template: a pooled copy under `parent` (the spawn point when null),
  // placed at the spawn point's world position and rotation, active and playing. No spawn
  // point, no parent and no default: unparented at the world origin, unrotated.
  FX* PlayInstance(Node* spawnPoint, Node* parent) const;
  static FX* TryPlayInstance(const FX* effect, Node* spawnPoint, Node* parent);
  FX* PlayNow() const { return PlayInstance(nullptr, nullptr); }

  // Plays this copy.
  void Play();
  void PlayParticles();
  void StopParticles();

  void OnRelease() override {}
  void OnReset() override {}
  // Its sound plays as a child of its node: room for it, so that the first play allocates nothing.
  void OnPreload() override { soundFx.ReserveRoomIn(node()); }

  static void Reflect(Reflector<FX>& r) {
    r.Field("animator", &FX::animator)
        .Field("particles", &FX::particles)
        .Field("particlesArray", &FX::particlesArray)
        .Field("soundFx", &FX::soundFx)
        .Field("cameraTrigger", &FX::cameraTrigger)
        .Field("defaultSpawningCont", &FX::defaultSpawningCont);
  }

 private:
  Ref<SFXInstance> sfxInstance_;
};

}  // namespace Toolkit
