#pragma once
// The enemy brain, next to the enemy's Character. It wakes when its target comes near and
// chases it over the navigation mesh by steering its character toward the next corner of
// its path; the level controller sets it up and counts its death through the character's
// onDie.
//
// A brain has no per-frame hook of its own: the AIManager calls ManagedUpdate every frame
// and ManagedFixedUpdate every physics step, for every brain in one loop.
//
// States: asleep (simple look, no path) -> awake (chasing) by proximity or by an activator;
// awake -> asleep by Deactivate. While its character is fallen the brain only resets its
// path timer; dead brains do nothing until their node is destroyed. An awake brain that has
// had no way to its target for STRANDED_DURATION (off every mesh, or on a part of the mesh
// its target's part does not join) can neither reach anyone nor be reached: its character
// dies, as after a fall, so that it never holds its section. Main thread only.
//
// The animation of a brain is its character's AnimatorWrapper, switched on and off here;
// with instancing in use (the wrapper allows it, the global switch is on and an instanced
// look is set) the instanced player animates the awake brain instead of the state machine.
//
// Enemy templates are pooled: a dead enemy is parked after its character's dieDestroyDelay,
// and a copy handed out again is a new brain (asleep, no path, no target, the template's
// self-waking and simple look, which an activator changes).
#include <cstdint>
#include <vector>

#include "engine/anim/InstancedAnimationPlayer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "game/actors/Character.h"
#include "game/toolkit/PooledObjectListener.h"

class CoreDef;
class Player;

class AI : public Behaviour, public Toolkit::PooledObjectListener {
 public:
  static constexpr float PATH_SAMPLE_DISTANCE = 3.0f;  // how far the mesh may lie from the brain
  static constexpr float AGENT_STOPPING_DISTANCE = 0.1f;
  static constexpr float STRANDED_DURATION = 10.0f;  // seconds cut off from its target

  Ref<NavMeshAgent> agent;  // added at set-up
  int32_t difficulty = 0;   // the level controller draws templates by it
  float activateRadius = 10.0f;
  bool autoActivate = true;
  float pathUpdateDelay = 1.0f;  // seconds after which the path is always recomputed
  Ref<MeshRenderer> simpleMesh;                    // static look while asleep; optional
  Ref<InstancedAnimationPlayer> instanciatedMesh;  // awake look with instancing on; optional
  Ref<Renderer> skinnedMesh;  // awake look with instancing off; its colour tints effects; optional

  Ref<Node> currentTarget;          // target of the last frame
  float lastPathUpdateTime = 0.0f;  // game clock of the last path computation
  int32_t removeSimpleMeshInFrames = 0;

  Character* Charac() const { return charac_.Get(); }
  const CoreDef* Def() const { return def_; }
  Player* GetPlayer() const;

  bool Activated() const { return activated_; }
  // No effect when unchanged; switches the looks and the animation.
  void SetActivated(bool value);

  // Right after the template is instantiated; the enemy stays unable to move.
  void Setup(const CoreDef& coreDef, Player* player);
  // The section ended: asleep and unable to move.
  void Deactivate();

  // The player's first follower when it is a target, otherwise the player; null without a player.
  Node* GetCurrentTarget() const;
  // Warps the agent onto the mesh near the brain and plans toward the current target.
  void UpdatePath();

  void ManagedUpdate();
  void ManagedFixedUpdate();
  // Asks early for the body, character and agent a managed step of this brain reads.
  // Hints for the crowd loop, a few brains ahead: the handles first, then what they name,
  // then the body, and in the frame's pass, which steers, the agent's path state.
  void PrefetchRefs() const;
  void PrefetchStep() const;
  void PrefetchBody() const;
  void PrefetchPath() const;

  // With the crowd instancing switch on and an instanced look to show.
  bool UseInstancing() const;
  // The skinned look's material colour (white without one): activation effects take it.
  Color LookColor() const;

  void Awake() override;
  void OnDestroy() override;
  // A parked brain leaves the manager and comes back last, as a new one would.
  void OnRelease() override;
  void OnReset() override;

  static void Reflect(Reflector<AI>& r) {
    r.Field("difficulty", &AI::difficulty)
        .Field("activateRadius", &AI::activateRadius)
        .Field("autoActivate", &AI::autoActivate)
        .Field("pathUpdateDelay", &AI::pathUpdateDelay)
        .Field("simpleMesh", &AI::simpleMesh)
        .Field("instanciatedMesh", &AI::instanciatedMesh)
        .Field("skinnedMesh", &AI::skinnedMesh);
  }

 protected:
  void SetAnimationEnabled(bool value);
  // `seen`: the agent's state this frame, before any re-plan.
  bool ShouldReplan(const Node* target, bool targetChanged, const NavAgentState& seen) const;
  // What the last plan found: no way to the target (true), or one (false).
  void SetCutOff(bool cutOff);
  // The skinned look and every other renderer of the animated model (eyes, limbs).
  void SetSkinnedLookEnabled(bool value);

  const CoreDef* def_ = nullptr;
  Ref<Player> player_;
  Ref<Character> charac_;
  bool activated_ = true;
  float sqrActivateRadius_ = 0.0f;
  float cutOffSince_ = -1.0f;  // game clock of the first plan that found no way; -1 with one
  // As the copy came from its template, restored on reuse.
  bool templateAutoActivate_ = true;
  const Material* templateSimpleMat_ = nullptr;
  std::vector<Ref<Renderer>> skinnedParts_;  // the renderers below the animator's node
};
