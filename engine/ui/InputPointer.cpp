/*
 * Translates the platform's first touch into a pointer state, phase by phase, with its position
 * unchanged; with no touch it returns the default state, whose phase is NONE.
 */
#include "engine/ui/InputPointer.h"

#include "engine/input/Input.h"

PointerState InputPointer::FirstPointer() const {
  const Touch* t = Input::FirstTouch();
  if (!t) return {};
  PointerPhase phase = PointerPhase::NONE;
  switch (t->phase) {
    case TouchPhase::BEGAN: phase = PointerPhase::BEGAN; break;
    case TouchPhase::MOVED: phase = PointerPhase::MOVED; break;
    case TouchPhase::STATIONARY: phase = PointerPhase::STATIONARY; break;
    case TouchPhase::ENDED: phase = PointerPhase::ENDED; break;
    case TouchPhase::CANCELLED: phase = PointerPhase::CANCELED; break;
  }
  return {phase, t->position};
}
