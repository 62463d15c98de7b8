#pragma once
// On the main camera: the animator that shakes or flashes it when an effect asks.
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"

namespace Toolkit {

class FXCamAnimator : public Behaviour {
 public:
  Ref<Animator> animator;

  void Trigger(std::string_view name) {
    if (Animator* a = animator.Get()) a->SetTrigger(name);
  }

  static void Reflect(Reflector<FXCamAnimator>& r) { r.Field("animator", &FXCamAnimator::animator); }
};

}  // namespace Toolkit
