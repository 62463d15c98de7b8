/*
 * Start plays the initial clip if animIdx is in range; Update reacts to presses, where a negative
 * forceIdx selects stepping through the clips.
 */
#include "game/actors/Zomb.h"

#include "engine/anim/InstancedAnimationManager.h"
#include "engine/input/Input.h"

void Zomb::Start() {
  InstancedAnimationManager::Instance().SetInstancingEnabled(true);
  if (InstancedAnimationPlayer* p = instancing.Get(); p && animIdx >= 0 && animIdx < p->ClipCount()) p->Play(animIdx);
}

void Zomb::Update() {
  InstancedAnimationPlayer* p = instancing.Get();
  if (!p || !Input::GetMouseButtonDown() || p->ClipCount() == 0) return;
  const int32_t count = p->ClipCount();
  if (forceIdx < 0) {
    // Wraps at the end: with 3 clips, index 2 is followed by 0.
    animIdx = (animIdx + 1) % count;
    p->Play(animIdx);
  } else if (forceIdx < count) {
    p->Play((forceIdx + 1) % count);
    p->Play(forceIdx);
  }
}
