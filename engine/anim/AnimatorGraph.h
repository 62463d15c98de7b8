#pragma once
// The parts of a state machine as designer data: parameters, states, transitions and
// their conditions. Names are resolved to indices when the controller is checked.
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/data/FieldTraits.h"
#include "engine/data/Reflector.h"

enum class AnimatorParameterType { FLOAT, BOOL, TRIGGER };

template <>
struct EnumTraits<AnimatorParameterType> {
  static constexpr std::array<std::pair<AnimatorParameterType, std::string_view>, 3> entries{{
      {AnimatorParameterType::FLOAT, "float"},
      {AnimatorParameterType::BOOL, "bool"},
      {AnimatorParameterType::TRIGGER, "trigger"},
  }};
};

// IF and IF_NOT test bools (IF also triggers); GREATER and LESS compare floats with the threshold.
enum class AnimatorConditionMode { IF, IF_NOT, GREATER, LESS };

template <>
struct EnumTraits<AnimatorConditionMode> {
  static constexpr std::array<std::pair<AnimatorConditionMode, std::string_view>, 4> entries{{
      {AnimatorConditionMode::IF, "if"},
      {AnimatorConditionMode::IF_NOT, "ifNot"},
      {AnimatorConditionMode::GREATER, "greater"},
      {AnimatorConditionMode::LESS, "less"},
  }};
};

struct AnimatorParameterDef {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::FLOAT;
  float defaultFloat = 0.0f;
  bool defaultBool = false;

  static void Reflect(Reflector<AnimatorParameterDef>& r) {
    r.Field("name", &AnimatorParameterDef::name)
        .Field("type", &AnimatorParameterDef::type)
        .Field("defaultFloat", &AnimatorParameterDef::defaultFloat)
        .Field("defaultBool", &AnimatorParameterDef::defaultBool);
  }
};

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::IF;
  float threshold = 0.0f;
  int parameterIndex = -1;  // resolved

  static void Reflect(Reflector<AnimatorCondition>& r) {
    r.Field("parameter", &AnimatorCondition::parameter)
        .Field("mode", &AnimatorCondition::mode)
        .Field("threshold", &AnimatorCondition::threshold);
  }
};

// Fires when every condition holds and, with hasExitTime, once the source state's normalised
// time reaches exitTime (below 1 on a looping state: on every pass). Triggers named in its
// conditions are consumed when it fires.
struct AnimatorTransitionDef {
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;   // normalised time of the source state
  float duration = 0.0f;   // cross-fade, seconds; 0 switches at once
  float offset = 0.0f;     // normalised start time in the destination
  bool canTransitionToSelf = true;  // any-state transitions only
  int toIndex = -1;  // resolved

  static void Reflect(Reflector<AnimatorTransitionDef>& r) {
    r.Field("to", &AnimatorTransitionDef::to)
        .Field("conditions", &AnimatorTransitionDef::conditions)
        .Field("hasExitTime", &AnimatorTransitionDef::hasExitTime)
        .Field("exitTime", &AnimatorTransitionDef::exitTime)
        .Field("duration", &AnimatorTransitionDef::duration)
        .Field("offset", &AnimatorTransitionDef::offset)
        .Field("canTransitionToSelf", &AnimatorTransitionDef::canTransitionToSelf);
  }
};

struct AnimatorStateDef {
  std::string name;
  const AnimationClip* clip = nullptr;  // none: the state holds the rest pose for one second
  float speed = 1.0f;
  std::string speedParameter;  // a float parameter multiplying speed; "" for none
  bool loop = false;
  std::vector<AnimatorTransitionDef> transitions;
  int speedParameterIndex = -1;  // resolved
  int nameHash = 0;              // resolved

  static void Reflect(Reflector<AnimatorStateDef>& r) {
    r.Field("name", &AnimatorStateDef::name)
        .Field("clip", &AnimatorStateDef::clip)
        .Field("speed", &AnimatorStateDef::speed)
        .Field("speedParameter", &AnimatorStateDef::speedParameter)
        .Field("loop", &AnimatorStateDef::loop)
        .Field("transitions", &AnimatorStateDef::transitions);
  }
};
