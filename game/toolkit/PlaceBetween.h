#pragma once
// Puts its node halfway between two others.
#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"

namespace Toolkit {

class PlaceBetween : public Behaviour {
 public:
  Ref<Node> obj1;
  Ref<Node> obj2;

  // Does nothing unless both ends are set.
  void Place() {
    if (!obj1 || !obj2) return;
    transform().SetPosition((obj1->transform.Position() + obj2->transform.Position()) * 0.5f);
  }

  static void Reflect(Reflector<PlaceBetween>& r) {
    r.Field("obj1", &PlaceBetween::obj1).Field("obj2", &PlaceBetween::obj2);
  }
};

}  // namespace Toolkit
