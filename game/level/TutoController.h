#pragma once
// The scripted lessons of the first levels. The level controller hands it the run's
// moments (Setup, ApplyLevelOverride, LevelWarmup, LevelStart); each step runs its start
// actions, waits for its condition and runs its leave actions. Switched by the A/B
// feature "Tuto"; step progress is not saved (a rebuilt run starts its lesson again).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/level/TutoDef.h"
#include "game/toolkit/UniqueInstance.h"

class CoreController;
class TutoLevelObj;

class TutoController : public Toolkit::UniqueInstance<TutoController> {
 public:
  const TutoDef* def = nullptr;
  Ref<CoreController> core;
  Ref<Node> levelRoot;  // where tutorial objects are searched
  const TutoLevelOverride* CurrentLevelDef = nullptr;
  int32_t CurrentStepIdx = -1;
  // After a step began or the lesson ended (CurrentStep() then null).
  Event<> onStepChanged;

  const TutoDef* CurrentDef() const { return def; }
  const TutoStep* CurrentStep() const;
  // The A/B feature "Tuto"; decided once per application run.
  bool IsEnabled() const;

  // Once, when the level controller is created.
  void Setup(CoreController& controller);
  // While the run's sections are chosen: a lesson level plays its forced sections unless
  // testers already forced a list.
  void ApplyLevelOverride(int64_t levelIdx, std::vector<Ref<Section>>& sections) const;
  // A run of `levelIdx` was built under `container`.
  void LevelWarmup(int64_t levelIdx, Node* container);
  // The prepared run started.
  void LevelStart(Node* container);
  void OnEnterZone(std::string_view id);
  void OnPlayerAttack() { Validate(TutoStepValidateConditionType::TVC_ATTACK); }
  void OnSizeUp() { Validate(TutoStepValidateConditionType::TVC_SIZE_UP); }
  void OnLevelComplete() { Validate(TutoStepValidateConditionType::TVC_LEVEL_COMPLETE); }
  void NextStep();

  static void Reflect(Reflector<TutoController>& r) {
    r.Field("def", &TutoController::def);  // core is handed over by Setup
  }

 private:
  void Validate(TutoStepValidateConditionType condition);
  void RunActions(const std::vector<TutoAction>& actions, Node* root);
  void RunAction(const TutoAction& action, Node* root);
  void SetLevelObjVisible(Node* root, std::string_view id, bool visible);
  void SetAisCanMove(bool canMove);

  int64_t levelIdx_ = -1;
  // Scratch for searches of the level's tutorial objects; empty between them.
  std::vector<TutoLevelObj*> levelObjs_;
};
