#pragma once
// Keeps an object inside a mirrored section from being mirrored itself: for each axis on which
// the node's world scale is negative, the sign of its local scale on that axis is flipped.
// Corrects at the end of the frame it is enabled in, and at the end of the frame its pooled
// copy is handed out again while active.
#include "engine/core/Behaviour.h"
#include "engine/data/Reflector.h"
#include "game/toolkit/PooledObjectListener.h"

class OddNegativeScaleAvoider : public Behaviour, public Toolkit::PooledObjectListener {
 public:
  // Flips now; the routine form waits for the end of the frame.
  void Correct();

  void OnEnable() override;
  void OnRelease() override {}
  void OnReset() override;

  static void Reflect(Reflector<OddNegativeScaleAvoider>&) {}

 private:
  Routine CorrectAtEndOfFrame();
};
