#pragma once
// Registers the animation module's assets and components under the names designer data
// uses in "$type": AnimationClip, AnimatorController, AnimatorOverrideController,
// AnimationRig, InstancedAnimationLibrary, Animator, InstancedAnimationPlayer,
// AnimationEventReceiver. Safe to call more than once.
void RegisterAnimTypes();
