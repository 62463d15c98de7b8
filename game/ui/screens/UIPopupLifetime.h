#pragma once
// On a pooled pop-up's template: each time the copy is shown it goes back to its pool after
// `duration` seconds of game time (the length of its animation).
#include "engine/core/Behaviour.h"
#include "engine/data/Reflector.h"

class UIPopupLifetime : public Behaviour {
 public:
  float duration = 1.0f;  // seconds [Limit: >= 0]

  void OnEnable() override;

  static void Reflect(Reflector<UIPopupLifetime>& r) { r.Field("duration", &UIPopupLifetime::duration); }
};
