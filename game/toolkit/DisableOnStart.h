#pragma once
// Switches its node off on the first frame: lets designers keep a node visible while
// editing and have it start hidden.
#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"

namespace Toolkit {

class DisableOnStart : public Behaviour {
 public:
  void Start() override { node().SetActive(false); }
};

}  // namespace Toolkit
