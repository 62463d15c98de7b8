/*
 * Binds the animation classes to their registry names in one call, after the data module's own
 * types. Where a registration takes a second template argument, it names a base class, and the
 * animation base used that way is registered above the types that name it.
 */
#include "engine/anim/RegisterAnimTypes.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/AnimationRig.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/anim/InstancedAnimationLibrary.h"
#include "engine/anim/InstancedAnimationPlayer.h"
#include "engine/anim/InstancedCrowdLook.h"
#include "engine/anim/InstancedCrowdRenderer.h"
#include "engine/data/RegisterDataTypes.h"
#include "engine/data/TypeRegistry.h"

void RegisterAnimTypes() {
  RegisterDataTypes();  // Behaviour's fields come first
  TypeRegistry::Register<AnimationClip>("AnimationClip");
  // Abstract, so no object is of exactly this type; it is here as the base that the two
  // controllers below name.
  TypeRegistry::Register<RuntimeAnimatorController>("RuntimeAnimatorController");
  TypeRegistry::Register<AnimatorController, RuntimeAnimatorController>("AnimatorController");
  TypeRegistry::Register<AnimatorOverrideController, RuntimeAnimatorController>("AnimatorOverrideController");
  TypeRegistry::Register<AnimationRig>("AnimationRig");
  TypeRegistry::Register<InstancedAnimationLibrary>("InstancedAnimationLibrary");
  TypeRegistry::Register<Animator, Behaviour>("Animator");
  TypeRegistry::Register<InstancedAnimationPlayer, Behaviour>("InstancedAnimationPlayer");
  TypeRegistry::Register<InstancedCrowdLook>("InstancedCrowdLook");
  TypeRegistry::Register<InstancedCrowdRenderer, Behaviour>("InstancedCrowdRenderer");
  TypeRegistry::Register<AnimationEventReceiver>("AnimationEventReceiver");
}
