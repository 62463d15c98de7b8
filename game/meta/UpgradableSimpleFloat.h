#pragma once
// A stat table of float values growing by `postDelta` per level past the listed ones,
// capped by `maxValue` when it is > 0. Listed entries are never capped.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/data/Reflector.h"
#include "game/meta/SavedDataTUType.h"
#include "game/meta/UpgradableLevels.h"

struct UpgradableSimpleFloat : UpgradableLevels<UpgradableFloat> {
  float postDelta = 0.0f;
  float maxValue = -1.0f;

  UpgradableSimpleFloat() = default;
  explicit UpgradableSimpleFloat(SavedDataTUCategory category) { Type = SavedDataTUType(category, ""); }

  UpgradableFloat GetPostLevel(const UpgradableFloat& last, int64_t delta) const override {
    float value = last.value + postDelta * static_cast<float>(delta);
    if (maxValue > 0.0f) value = std::min(value, maxValue);
    return UpgradableFloat(value);
  }

  static void Reflect(Reflector<UpgradableSimpleFloat>& r) {
    r.Field<SavedDataTUType>("Type", &UpgradableSimpleFloat::Type)
        .Field<std::vector<UpgradableFloat>>("levels", &UpgradableSimpleFloat::levels)
        .Field<std::vector<int32_t>>("costs", &UpgradableSimpleFloat::costs)
        .Field<int32_t>("postCostInc", &UpgradableSimpleFloat::postCostInc)
        .Field<int32_t>("maxLevel", &UpgradableSimpleFloat::maxLevel)
        .Field("postDelta", &UpgradableSimpleFloat::postDelta)
        .Field("maxValue", &UpgradableSimpleFloat::maxValue);
  }
};
