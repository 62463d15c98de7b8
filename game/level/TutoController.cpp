/*
 * Runs a lesson as an index moving through the steps of one level override. LevelWarmup picks the
 * override and hides the tutorial objects, LevelStart enters step 0, and from then on game events
 * and trigger zones reach Validate or OnEnterZone, which call NextStep when the current step was
 * waiting for them. Actions act on the player, the enemies, the weapon or objects found by id
 * under the level root. Setup must come first, as it stores the controller the actions go through
 * and subscribes to its events.
 */
#include "game/level/TutoController.h"

#include "engine/core/Log.h"
#include "game/actors/AI.h"
#include "game/actors/Player.h"
#include "game/level/CoreController.h"
#include "game/level/TutoLevelObj.h"
#include "game/services/ab/ABFeatures.h"
#include "game/services/ab/ABFeaturesController.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponHandler.h"

namespace {

// Null at any link (no controller, no current player, no character) gives null, so callers test
// only the result.
Character* PlayerCharacter(CoreController* core) {
  Player* player = core ? core->CurrentPlayer.Get() : nullptr;
  return player ? player->charac.Get() : nullptr;
}

}  // namespace

const TutoStep* TutoController::CurrentStep() const {
  // The index lies outside the list both before the lesson (-1) and after it (the step count), and
  // both answer null.
  if (!CurrentLevelDef || CurrentStepIdx < 0 || CurrentStepIdx >= static_cast<int32_t>(CurrentLevelDef->steps.size())) {
    return nullptr;
  }
  return &CurrentLevelDef->steps[static_cast<std::size_t>(CurrentStepIdx)];
}

bool TutoController::IsEnabled() const {
  Toolkit::ABFeaturesController* features = Toolkit::ABFeaturesController::Instance();
  return features && features->IsFeatureActive(ABFeatures::FEAT_TUTO);
}

void TutoController::Setup(CoreController& controller) {
  core = &controller;
  // The events arrive whatever the step; Validate drops those the current step is not waiting for.
  controller.onAttack.Subscribe(this, [this] { OnPlayerAttack(); });
  controller.onWeaponSizeUp.Subscribe(this, [this] { OnSizeUp(); });
  controller.onGameWon.Subscribe(this, [this] { OnLevelComplete(); });
}

void TutoController::ApplyLevelOverride(int64_t levelIdx, std::vector<Ref<Section>>& sections) const {
  // A list that already holds sections is left alone. With three overrides, indexes 0 to 2 take
  // their forced sections, while index 3 leaves the list empty.
  if (!IsEnabled() || !sections.empty() || !def) return;
  if (levelIdx < 0 || levelIdx >= static_cast<int64_t>(def->overrideLevels.size())) return;
  sections = def->overrideLevels[static_cast<std::size_t>(levelIdx)].forcedSections;
}

void TutoController::LevelWarmup(int64_t levelIdx, Node* container) {
  // Cleared first, so a level without an override does not keep the lesson of the run before.
  CurrentLevelDef = nullptr;
  CurrentStepIdx = -1;
  levelIdx_ = levelIdx;
  if (def && levelIdx >= 0 && levelIdx < static_cast<int64_t>(def->overrideLevels.size())) {
    CurrentLevelDef = &def->overrideLevels[static_cast<std::size_t>(levelIdx)];
    // The first run has no recorded root yet; this run's container is the one to search.
    RunActions(CurrentLevelDef->warmupActions, container);
  }
  levelObjs_.clear();
  if (container) {
    // This search passes over hidden objects, which need no hiding.
    container->GetComponentsInChildren(levelObjs_);
    for (TutoLevelObj* o : levelObjs_) o->node().SetActive(false);
    // Sizes the kept list for the step actions' searches, which include hidden objects.
    levelObjs_.clear();
    container->GetComponentsInChildren(levelObjs_, true);
    levelObjs_.clear();
  }
  // CurrentStep() is null at this point, so listeners learn that the previous run's step is gone.
  onStepChanged.Invoke();
}

void TutoController::LevelStart(Node* container) {
  if (!IsEnabled() || !CurrentLevelDef) return;
  levelRoot = container;
  // From -1 NextStep finds no step to leave and goes straight to step 0.
  CurrentStepIdx = -1;
  NextStep();
}

// Leaves the current step, if any, and enters the next. With two steps the index goes -1, 0, 1, 2,
// and reaching 2 logs the lesson as finished; an override with no steps finishes on the first
// call.
void TutoController::NextStep() {
  if (const TutoStep* step = CurrentStep()) {
    // Must run before the index moves, since step is the one being left.
    RunActions(step->leaveActions, levelRoot.Get());
    Log::Info(this, "Tutorial level {} step {} ({}) done", levelIdx_, CurrentStepIdx, step->id);
  }
  CurrentStepIdx += 1;
  if (const TutoStep* step = CurrentStep()) {
    Log::Info(this, "Tutorial level {} step {} ({}) started", levelIdx_, CurrentStepIdx, step->id);
    RunActions(step->startActions, levelRoot.Get());
  } else if (CurrentLevelDef && CurrentStepIdx == static_cast<int32_t>(CurrentLevelDef->steps.size())) {
    Log::Info(this, "Tutorial level {} finished", levelIdx_);
  }
  onStepChanged.Invoke();
}

// Entering a zone counts only while its step is current; an earlier entry is not remembered.
void TutoController::OnEnterZone(std::string_view id) {
  const TutoStep* step = CurrentStep();
  if (step && step->validateCondition == TutoStepValidateConditionType::TVC_REACH_ZONE && step->validateConditionData == id) {
    NextStep();
  }
}

// One event ends at most one step: two TVC_ATTACK steps in a row need two attacks.
void TutoController::Validate(TutoStepValidateConditionType condition) {
  const TutoStep* step = CurrentStep();
  if (step && step->validateCondition == condition) NextStep();
}

void TutoController::RunActions(const std::vector<TutoAction>& actions, Node* root) {
  for (const TutoAction& a : actions) RunAction(a, root);
}

void TutoController::RunAction(const TutoAction& action, Node* root) {
  CoreController* c = core.Get();
  // Looked up afresh for each action, since the player or weapon may have changed between steps.
  // Any of them may be null, and the action that needs it then does nothing.
  Character* charac = PlayerCharacter(c);
  WeaponHandler* handler = charac ? WeaponHandler::Of(*charac) : nullptr;
  Weapon* weapon = handler ? handler->weapon.Get() : nullptr;
  switch (action.action) {
    case TutoStepActionType::TA_SHOW_LEVEL_OBJ: SetLevelObjVisible(root, action.actionData, true); break;
    case TutoStepActionType::TA_HIDE_LEVEL_OBJ: SetLevelObjVisible(root, action.actionData, false); break;
    case TutoStepActionType::TA_BLOCK_PLAYER:
      if (charac) charac->CanMove = false;
      break;
    case TutoStepActionType::TA_UNBLOCk_PLAYER:
      if (charac) charac->CanMove = true;
      break;
    case TutoStepActionType::TA_BLOCK_AIS: SetAisCanMove(false); break;
    case TutoStepActionType::TA_UNBLOCk_AIS: SetAisCanMove(true); break;
    case TutoStepActionType::TA_GIVE_FIRE:
      if (c) c->GiveFever();
      break;
    case TutoStepActionType::TA_HIDE_WEAPON:
      if (weapon) weapon->node().SetActive(false);
      break;
    case TutoStepActionType::TA_SHOW_WEAPON:
      if (weapon) weapon->node().SetActive(true);
      break;
  }
}

void TutoController::SetLevelObjVisible(Node* root, std::string_view id, bool visible) {
  if (!root) return;
  // Searched afresh each time (the level may have changed), into a list kept between steps.
  levelObjs_.clear();
  root->GetComponentsInChildren(levelObjs_, true);
  for (TutoLevelObj* o : levelObjs_) {
    if (o->objId != id) continue;
    o->node().SetActive(visible);
    // Only the first object with the id changes; a second one sharing it keeps its visibility.
    break;
  }
  levelObjs_.clear();
}

void TutoController::SetAisCanMove(bool canMove) {
  CoreController* c = core.Get();
  if (!c) return;
  // Reaches the enemies listed at this moment; one added to the list later is not touched by this
  // call.
  for (const Ref<AI>& ref : c->CurrentAIs) {
    AI* enemy = ref.Get();
    if (Character* charac = enemy ? enemy->Charac() : nullptr) charac->CanMove = canMove;
  }
}
