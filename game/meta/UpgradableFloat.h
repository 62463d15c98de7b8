#pragma once
// One level entry of a stat table. UpgradableBase has no fields; UpgradableFloat holds the
// stat's value at that level.
#include "engine/data/Reflector.h"

struct UpgradableBase {
  virtual ~UpgradableBase() = default;
};

struct UpgradableFloat : UpgradableBase {
  float value = 0.0f;

  UpgradableFloat() = default;
  explicit UpgradableFloat(float v) : value(v) {}

  static void Reflect(Reflector<UpgradableFloat>& r) { r.Field("value", &UpgradableFloat::value); }
};
