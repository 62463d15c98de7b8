#pragma once
// One mission (designer data): what it counts, when it may be drawn and what it pays. Its id
// is the asset's name.
//   { "$type": "MissionDef", "validateCondition": { "validateConditionType": "PUSH_X_ENEMIES",
//     "validateQty": 20 }, "unlockCondition": { "unlockType": "MIN_LEVEL", "unlockQty": 3 }, "rewards": 150 }
#include <cstdint>
#include <string>

#include "engine/data/Asset.h"
#include "engine/data/Reflector.h"
#include "game/meta/MissionType.h"

struct MissionValidateCondition {
  MissionType validateConditionType = MissionType::PUSH_X_ENEMIES;
  std::string validateConditionId;  // "" for the untargeted types
  int32_t validateQty = 0;          // the goal

  static void Reflect(Reflector<MissionValidateCondition>& r) {
    r.Field("validateConditionType", &MissionValidateCondition::validateConditionType)
        .Field("validateConditionId", &MissionValidateCondition::validateConditionId)
        .Field("validateQty", &MissionValidateCondition::validateQty);
  }
};

struct MissionUnlockCondition {
  MissionUnlockType unlockType = MissionUnlockType::UNLOCKED;
  std::string unlockId;
  int32_t unlockQty = 0;

  static void Reflect(Reflector<MissionUnlockCondition>& r) {
    r.Field("unlockType", &MissionUnlockCondition::unlockType)
        .Field("unlockId", &MissionUnlockCondition::unlockId)
        .Field("unlockQty", &MissionUnlockCondition::unlockQty);
  }
};

class MissionDef : public Asset {
 public:
  MissionValidateCondition validateCondition;
  MissionUnlockCondition unlockCondition;
  int32_t rewards = 0;  // currency

  const std::string& Id() const { return Name(); }
  // The player-facing goal in the current language ("Push 20 enemies").
  std::string GetDescription() const;
  // The same into `out`, whose buffer is reused.
  void GetDescriptionInto(std::string& out) const;

  static void Reflect(Reflector<MissionDef>& r) {
    r.Field("validateCondition", &MissionDef::validateCondition)
        .Field("unlockCondition", &MissionDef::unlockCondition)
        .Field("rewards", &MissionDef::rewards);
  }
};
