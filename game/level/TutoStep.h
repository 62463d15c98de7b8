#pragma once
// The records of a scripted lesson: actions, steps and the per-level override.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/level/Section.h"

enum class TutoStepActionType : int32_t {
  TA_SHOW_LEVEL_OBJ = 0,
  TA_HIDE_LEVEL_OBJ = 1,
  TA_BLOCK_PLAYER = 2,
  TA_UNBLOCk_PLAYER = 3,
  TA_BLOCK_AIS = 4,
  TA_UNBLOCk_AIS = 5,
  TA_GIVE_FIRE = 6,
  TA_HIDE_WEAPON = 7,
  TA_SHOW_WEAPON = 8,
};

template <>
struct EnumTraits<TutoStepActionType> {
  static constexpr std::array<std::pair<TutoStepActionType, std::string_view>, 9> entries{{
      {TutoStepActionType::TA_SHOW_LEVEL_OBJ, "TA_SHOW_LEVEL_OBJ"},
      {TutoStepActionType::TA_HIDE_LEVEL_OBJ, "TA_HIDE_LEVEL_OBJ"},
      {TutoStepActionType::TA_BLOCK_PLAYER, "TA_BLOCK_PLAYER"},
      {TutoStepActionType::TA_UNBLOCk_PLAYER, "TA_UNBLOCk_PLAYER"},
      {TutoStepActionType::TA_BLOCK_AIS, "TA_BLOCK_AIS"},
      {TutoStepActionType::TA_UNBLOCk_AIS, "TA_UNBLOCk_AIS"},
      {TutoStepActionType::TA_GIVE_FIRE, "TA_GIVE_FIRE"},
      {TutoStepActionType::TA_HIDE_WEAPON, "TA_HIDE_WEAPON"},
      {TutoStepActionType::TA_SHOW_WEAPON, "TA_SHOW_WEAPON"},
  }};
};

enum class TutoStepValidateConditionType : int32_t {
  TVC_NONE = 0,  // the step never ends by itself
  TVC_REACH_ZONE = 1,
  TVC_ATTACK = 2,
  TVC_SIZE_UP = 3,
  TVC_LEVEL_COMPLETE = 4,
};

template <>
struct EnumTraits<TutoStepValidateConditionType> {
  static constexpr std::array<std::pair<TutoStepValidateConditionType, std::string_view>, 5> entries{{
      {TutoStepValidateConditionType::TVC_NONE, "TVC_NONE"},
      {TutoStepValidateConditionType::TVC_REACH_ZONE, "TVC_REACH_ZONE"},
      {TutoStepValidateConditionType::TVC_ATTACK, "TVC_ATTACK"},
      {TutoStepValidateConditionType::TVC_SIZE_UP, "TVC_SIZE_UP"},
      {TutoStepValidateConditionType::TVC_LEVEL_COMPLETE, "TVC_LEVEL_COMPLETE"},
  }};
};

struct TutoAction {
  TutoStepActionType action = TutoStepActionType::TA_SHOW_LEVEL_OBJ;
  std::string actionData;  // the object id of the show/hide actions

  static void Reflect(Reflector<TutoAction>& r) {
    r.Field("action", &TutoAction::action).Field("actionData", &TutoAction::actionData);
  }
};

struct TutoStep {
  std::string id;  // the designer's label; the log names it
  std::vector<TutoAction> startActions;
  std::vector<TutoAction> leaveActions;
  TutoStepValidateConditionType validateCondition = TutoStepValidateConditionType::TVC_NONE;
  std::string validateConditionData;  // the zone id of TVC_REACH_ZONE
  std::string hint;                   // localisation key of the hint shown during the step; "" none
  // Where the hint's pointer shows: "", "up" (towards the way on) or "hand" (a finger lifting).
  std::string hintPointer;

  static void Reflect(Reflector<TutoStep>& r) {
    r.Field("id", &TutoStep::id)
        .Field("startActions", &TutoStep::startActions)
        .Field("leaveActions", &TutoStep::leaveActions)
        .Field("validateCondition", &TutoStep::validateCondition)
        .Field("validateConditionData", &TutoStep::validateConditionData)
        .Field("hint", &TutoStep::hint)
        .Field("hintPointer", &TutoStep::hintPointer);
  }
};

struct TutoLevelOverride {
  std::vector<TutoAction> warmupActions;
  std::vector<Ref<Section>> forcedSections;  // played instead of drawn ones
  std::vector<TutoStep> steps;

  static void Reflect(Reflector<TutoLevelOverride>& r) {
    r.Field("warmupActions", &TutoLevelOverride::warmupActions)
        .Field("forcedSections", &TutoLevelOverride::forcedSections)
        .Field("steps", &TutoLevelOverride::steps);
  }
};
