#pragma once
// A trigger volume of a lesson: the player entering it tells the tutorial the zone `id`.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/data/Reflector.h"

class TutoTriggerZone : public Behaviour {
 public:
  std::string id;

  void OnTriggerEnter(Collider& other) override;

  static void Reflect(Reflector<TutoTriggerZone>& r) { r.Field("id", &TutoTriggerZone::id); }
};
