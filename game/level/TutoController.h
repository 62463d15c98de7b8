#pragma once
// The scripted tutorial of the first levels. This holds the calls the level controller
// makes; the tutorial's steps fill them in.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/data/Reflector.h"

class CoreController;

class TutoController : public Behaviour {
 public:
  // Once, when the level controller is created.
  void Setup(CoreController& core);
  // A run of `levelIdx` was built under `dynamicCont`.
  void LevelWarmup(int64_t levelIdx, Node* dynamicCont);
  // The prepared run started.
  void LevelStart(Node* dynamicCont);

  static void Reflect(Reflector<TutoController>&) {}

 private:
  Ref<CoreController> core_;
};
