#pragma once
// Base of the parts of a weapon that depend on its size (its scale, its blow zone). The
// weapon finds every one under it at creation and tells them each size change, in tree order.
#include "engine/core/Behaviour.h"

class IWeaponSizeHandler : public Behaviour {
 public:
  float Size = 0.0f;  // the weapon's size, as last told

  void SizeUp(float prevSize, float newSize) {
    Size = newSize;
    SizeUpInternal(prevSize, newSize);
  }
  // Size already holds newSize.
  virtual void SizeUpInternal(float prevSize, float newSize) = 0;
};
