/*
 * Runs a level from building to victory or defeat as a state machine, passing input and the frame
 * update to the current state's actions. Warmup clears the last run and builds the level, player
 * and ambiance; Go starts play. A finished section leads through an ending pause and a transition
 * to the next section, or to the win after the last one. Values that belong to one run sit in the
 * CoreRunState base, which Cleanup resets. Score and currency gains are announced through events.
 */
#include "game/level/CoreController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/RunStats.h"
#include "engine/core/Scene.h"
#include "game/actors/AI.h"
#include "game/actors/FinalTarget.h"
#include "game/actors/HitZone.h"
#include "game/actors/PickupPicker.h"
#include "game/actors/Player.h"
#include "game/actors/Trap.h"
#include "game/ambiance/AmbianceController.h"
#include "game/level/CompleteSectionSpawner.h"
#include "game/level/LevelBuilder.h"
#include "game/level/LevelGenerator.h"
#include "game/meta/LevelsHandler.h"
#include "game/meta/PlayerSkinDef.h"
#include "game/meta/PlayerVictoryDanceDef.h"
#include "game/services/ab/ABFeatures.h"
#include "game/services/ab/ABFeaturesController.h"
#include "game/toolkit/FX.h"
#include "game/toolkit/PoolsManager.h"
#include "game/toolkit/VibrationManager.h"
#include "game/weapons/Projectile.h"
#include "game/weapons/WeaponDef.h"
#include "game/weapons/WeaponHandler.h"

CoreController::CoreController() { BuildStates(); }

// Fills in the states' actions. GS_STARTED is the only state given input actions, so touches
// during warmup, section changes and the end screens are dropped. The actions capture this
// controller, so they hold only while it stays at the same address.
void CoreController::BuildStates() {
  GS_WARMUP.startAction = [this] { EnterWarmup(); };

  GS_STARTED.startAction = [this] { EnterGame(); };
  GS_STARTED.updateAction = [this] { GameUpdate(); };
  GS_STARTED.inputDownAction = [this] { GameDownAction(); };
  GS_STARTED.inputMoveAction = [this](Vector2 v) { GameMoveAction(v); };
  GS_STARTED.inputUpAction = [this] { GameUpAction(); };
  GS_STARTED.inputCancelAction = [this] { GameCancelAction(); };

  GS_SECTION_ENDING.updateAction = [this] { UpdateSectionEnding(); };

  GS_SECTION_TRANSTION.startAction = [this] { EnterSectionTransition(); };
  GS_SECTION_TRANSTION.updateAction = [this] { UpdateSectionTransition(); };

  GS_WON.startAction = [this] { EnterWon(); };
  GS_GAME_OVER.startAction = [this] { EnterGameOver(); };
}

void CoreController::Awake() {
  if (InputController* input = inputController.Get()) ListenToInput(*input);
  if (TutoController* tuto = tutoController.Get()) tuto->Setup(*this);
  // The base threshold, in force until UpdateUpgrades replaces it with the upgraded one.
  NextFeverStartScore = Def().feverStartScore;
}

void CoreController::Update() { GameStateMachine.Update(); }

// Answers default values when no definition is set, so callers can read settings without a null
// check. Code that needs a real definition tests `def` itself.
const CoreDef& CoreController::Def() const {
  static const CoreDef defaults;
  return def ? *def : defaults;
}

Section* CoreController::CurrentSection() const {
  if (currentLevel.empty()) return nullptr;
  int last = static_cast<int>(currentLevel.size()) - 1;
  // After the last section the index equals the section count; the clamp then still answers the
  // last section. With 3 sections, index 3 gives section 2.
  return currentLevel[static_cast<std::size_t>(std::clamp(CurrentSectionIndex, 0, last))].Get();
}

float CoreController::FeverRatio() const {
  // A threshold of 0 or less reads as a full gauge, which avoids the division by zero and makes
  // GameUpAction choose the fever attack. Otherwise a score of 30 against 120 gives 0.25.
  if (NextFeverStartScore <= 0) return 1.0f;
  return std::clamp(FeverScore / static_cast<float>(NextFeverStartScore), 0.0f, 1.0f);
}

// ---- operations called from outside ----

void CoreController::Warmup(int64_t levelIdx) {
  CurrentLevelIdx = levelIdx;
  GameStateMachine.SetState(&GS_WARMUP);
}

// Call after Warmup, which builds the level, enemies and player this sets going.
void CoreController::Go() {
  onGameStarted.Invoke();
  GameStateMachine.SetState(&GS_STARTED);
  if (CurrentAIs.empty()) CheckSectionCleaned();  // a first wave without enemy
  if (Character* charac = PlayerCharacter()) charac->CanMove = true;
  if (TutoController* tuto = tutoController.Get()) tuto->LevelStart(dynamicCont.Get());
  if (CamController* rig = cam.Get()) rig->EnterGame();
}

// Builds the same level index again through a whole warmup, then starts it at once.
void CoreController::Restart() {
  Warmup(CurrentLevelIdx);
  Go();
}

void CoreController::Respawn() {
  // A death in the moment after the section ended: its finish target is already hidden and
  // its enemies stopped, so nothing could end it again. The revive carries on as the ending
  // would have, from the piece after the section.
  const bool carryOn = sectionEnded_;
  if (!carryOn) GameStateMachine.SetState(&GS_STARTED);
  Section* section = CurrentSection();
  if (Character* charac = PlayerCharacter()) {
    charac->Respawn();
    // A normal revive stands the player at the start of the present section; one that carries on
    // uses the piece at its end, where the next section begins.
    SectionTransition* piece = section ? (carryOn ? section->endTransition : section->startTransition).Get() : nullptr;
    if (Node* at = piece ? piece->playerStart.Get() : nullptr) {
      charac->transform().SetPositionAndRotation(at->transform.Position(), at->transform.Rotation());
    }
    charac->StopMoving();
  }
  onRevive.Invoke();
  ResetTraps();
  RespawnDone = true;
  // Comes last because it raises the section index and may win the game, while the placing above
  // needs the section just finished.
  if (carryOn) NextSection();
}

void CoreController::MultiplyCurrencies() {
  if (CurrenciesMultiplied) return;
  const int32_t factor = Def().currencyMultiplier;
  Player* player = CurrentPlayer.Get();
  // The base amount has already been won, so only the extra is added: 40 won with a factor of 3
  // adds 80, for 120 in all. The flag set below makes a second call do nothing.
  WinCurrency(CurrenciesWon * (factor - 1), player ? &player->transform() : nullptr);
  CurrenciesMultiplied = true;
  onMultiplyCoins.Invoke();
}

// Fills the gauge exactly to its threshold, so the next release of a touch tries the fever attack.
void CoreController::GiveFever() { UpdateFever(static_cast<float>(NextFeverStartScore)); }

void CoreController::UpdateUpgrades(const LevelsHandler& levels) {
  Toolkit::ABFeaturesController* features = Toolkit::ABFeaturesController::Instance();
  if (!def || !features || !features->IsFeatureActive(ABFeatures::FEAT_INCREMENTAL_UPGRADES)) return;
  PlayerWeaponSizeIncrease = levels.GetFloatValue(def->playerWeaponSizeLevels.Type);
  if (Player* player = CurrentPlayer.Get()) player->SetSizeIncrease(PlayerWeaponSizeIncrease);
  // The held weapon's size becomes the stat's value (absolute); nothing more unarmed.
  if (Weapon* weapon = PlayerWeapon()) weapon->SetSize(PlayerWeaponSizeIncrease);
  // The gauge content is left alone: the next UpdateFever clamps it to the new capacity.
  NextFeverStartScore =
      def->feverStartScore - static_cast<int32_t>(levels.GetFloatValue(def->playerWeaponFeverFrequencyLevels.Type));
}

void CoreController::SetVictoryDance(const PlayerVictoryDanceDef* item) {
  // Kept so that CreatePlayer can give the dance to later players too. A null item leaves the
  // present player's clip as it is.
  playerVictoryDef = item;
  if (Player* player = CurrentPlayer.Get(); player && item) player->SetVictory(item->animClip);
}

void CoreController::SetWeapon(const WeaponDef* item) {
  // Stored before the handler is looked up, so a weapon chosen while there is no player is still
  // equipped by CreatePlayer.
  weaponDef = item;
  WeaponHandler* handler = PlayerWeaponHandler();
  if (!handler) return;
  handler->SetWeapon(item ? item->WeaponPrefab() : nullptr);
  // The score does not change here; setting it again passes the gauge's ratio to the weapon now
  // held.
  UpdateFever(FeverScore);
}

void CoreController::ShowStatUpgrade(const SavedDataTUType& type) {
  Player* player = CurrentPlayer.Get();
  if (!player) return;
  if (type.type == SavedDataTUCategory::INCREMENTAL_WEAPON_FEVER_FREQUENCY) {
    if (WeaponHandler* handler = PlayerWeaponHandler()) handler->FlashWeapon();
  } else if (type.type == SavedDataTUCategory::INCREMENTAL_WEAPON_SIZE_LEVEL && def) {
    PickupPicker::SpawnFx(player->node(), player->node(), def->fxWeaponSizeUpgrade.Get());
  }
}

void CoreController::ListenToInput(InputController& input) {
  input.onInputDown.Subscribe(this, [this] { InputDown(); });
  input.onInputMove.Subscribe(this, [this](Vector2 v) { InputMove(v); });
  input.onInputUp.Subscribe(this, [this] { InputUp(); });
  input.onInputCancel.Subscribe(this, [this] { InputCancel(); });
}

void CoreController::InputDown() {
  // The state is looked up at each event, so input follows a state change at once.
  if (GameStateType* s = GameStateMachine.CurrentState; s && s->inputDownAction) s->inputDownAction();
}

void CoreController::InputMove(Vector2 movement) {
  if (GameStateType* s = GameStateMachine.CurrentState; s && s->inputMoveAction) s->inputMoveAction(movement);
}

void CoreController::InputUp() {
  if (GameStateType* s = GameStateMachine.CurrentState; s && s->inputUpAction) s->inputUpAction();
}

void CoreController::InputCancel() {
  if (GameStateType* s = GameStateMachine.CurrentState; s && s->inputCancelAction) s->inputCancelAction();
}

void CoreController::GameOver() { GameStateMachine.SetState(&GS_GAME_OVER); }

void CoreController::Win() { GameStateMachine.SetState(&GS_WON); }

void CoreController::IncScore(int32_t points, Transform* origin, ScoreType type) {
  // The total is raised before the event, so listeners that read it see the new value; WinCurrency
  // keeps the same order.
  Score += points;
  onScore.Invoke(points, origin, type);
}

void CoreController::UpdateFever(float value) {
  // The inner max keeps the upper bound at 0 or more, because std::clamp is undefined when the
  // upper bound lies below the lower one.
  FeverScore = std::clamp(value, 0.0f, static_cast<float>(std::max(NextFeverStartScore, 0)));
  if (Weapon* weapon = PlayerWeapon()) weapon->SetFeverRatio(FeverRatio());
}

void CoreController::WinCurrency(int32_t amount, Transform* origin) {
  CurrenciesWon += amount;
  onWinCurrency.Invoke(amount, origin);
}

// ---- states ----

void CoreController::EnterWarmup() {
  // The order matters. Cleanup empties the container that the other steps fill, CreatePlayer
  // stands the player on the start piece GenerateLevel built, SetupAmbiance may hide that level's
  // buildings, and ReserveRoomForCopies searches the level for pickups and spawners.
  Cleanup();
  GenerateLevel();
  CreatePlayer();
  CreatePet();
  SetupFollowers();
  SetupAmbiance();
  StartCurrentSection();
  ReserveRoomForCopies();
  if (TutoController* tuto = tutoController.Get()) tuto->LevelWarmup(CurrentLevelIdx, dynamicCont.Get());
  onWarmup.Invoke();
}

void CoreController::EnterGame() { Log::Info("Enter Game", this); }

void CoreController::GameDownAction() {
  if (Character* charac = PlayerCharacter()) charac->StartMoving();
  // A fresh run's first wave waits for this first touch.
  AI* first = CurrentAIs.empty() ? nullptr : CurrentAIs.front().Get();
  Character* firstCharac = first ? first->Charac() : nullptr;
  // The first enemy's CanMove stands for the whole wave, so later touches leave a wave already
  // moving alone.
  if (firstCharac && !firstCharac->CanMove) UnfreezeAis();
}

void CoreController::GameMoveAction(Vector2 movement) {
  if (Character* charac = PlayerCharacter()) charac->Move(movement);
}

// Releasing the touch stops the player and attacks: a normal attack below a full gauge, a fever
// attack at full. A refused attempt returns before the event, the gauge and the animation, so a
// full gauge is kept for the next release.
void CoreController::GameUpAction() {
  Character* charac = PlayerCharacter();
  if (charac) charac->StopMoving();
  if (!charac || !charac->weaponHandler) return;
  Weapon* weapon = PlayerWeapon();
  if (!weapon) return;
  if (FeverRatio() < 1.0f) {
    if (!weapon->TryAttack()) return;
    onAttack.Invoke();
  } else {
    if (!weapon->TryAttackFever()) return;
    onAttack.Invoke();
    UpdateFever(0.0f);
    if (CamController* rig = cam.Get()) rig->FirePush();
    UsedFeverCount += 1;
  }
  charac->PlayAttack();
}

void CoreController::GameCancelAction() {
  if (Character* charac = PlayerCharacter()) charac->StopMoving();
}

void CoreController::UpdateSectionEnding() {
  if (GameStateMachine.GetCurrentStateDuration() > Def().sectionEndingDuration) NextSection();
}

void CoreController::NextSection() { GameStateMachine.SetState(&GS_SECTION_TRANSTION); }

void CoreController::EnterSectionTransition() {
  // Raised before the event, so listeners see the new index, which equals the section count once
  // the last section is done.
  CurrentSectionIndex += 1;
  onSectionChanged.Invoke();
  if (CurrentSectionIndex >= static_cast<int32_t>(currentLevel.size())) {
    Win();
    // CurrentSection would still answer the last section for this index, so the return is what
    // stops the run from carrying on after the win.
    return;
  }
  StartCurrentSection();
  UnfreezeAis();
}

// Touches do nothing until this delay has passed, although the new section's enemies were already
// unfrozen on entry.
void CoreController::UpdateSectionTransition() {
  if (GameStateMachine.GetCurrentStateDuration() > Def().sectionTransitionDuration) {
    GameStateMachine.SetState(&GS_STARTED);
  }
}

void CoreController::EnterWon() {
  Log::Info("VICTORY", this);
  RunStats::Add("levels_won");
  onGameWon.Invoke();
  Toolkit::VibrationManager::Vibrate(Toolkit::VibrationManager::VibrationType::BIG);
  // The pet becomes a winner by itself once it has stopped beside the player.
  if (CamController* rig = cam.Get()) rig->Won();
  if (Character* charac = PlayerCharacter()) charac->SetWinner();
  if (WeaponHandler* handler = PlayerWeaponHandler()) handler->ThrowWeapon();
}

void CoreController::EnterGameOver() {
  Log::Info("GAME OVER", this);
  // Counted at each entry, so a run that is lost once, revived and then won adds one loss and one
  // win.
  RunStats::Add("levels_lost");
  onGameOver.Invoke();
  Toolkit::VibrationManager::Vibrate(Toolkit::VibrationManager::VibrationType::BIG);
}

// ---- building a run ----

void CoreController::Cleanup() {
  ForgetAis();
  // Only the CoreRunState part returns to its defaults; what the controller declares itself keeps
  // its value. A new field that must start afresh with each run belongs in that base.
  static_cast<CoreRunState&>(*this) = CoreRunState{};
  UpdateFever(0.0f);  // the held weapon's gauge follows
  if (Node* cont = dynamicCont.Get()) {
    // Pooled copies deep inside the level (rewards, effects) go back to their pools before
    // the level around them is destroyed; parked, they are no longer under the container.
    Toolkit::PoolsManager::ReleaseAllPooledChildren(cont);
    // The children are listed first, because releasing them may change the container's own list
    // during the loop. Nodes already waiting to be destroyed are left out.
    std::vector<Node*> children;
    for (const auto& child : cont->Children()) {
      if (!child->IsDestroyPending()) children.push_back(child.get());
    }
    for (Node* child : children) Toolkit::PoolsManager::ReleaseObject(child);
  }
}

void CoreController::ReserveRoomForCopies() {
  // Enemies, their shots and the effects played beside them all come under the container
  // in play: room for every pooled copy at once, so that handing them out allocates nothing.
  std::vector<std::pair<Node*, std::size_t>> room;
  // Sums the requests by parent, so that each parent reserves once for its whole total: two
  // pickups with effects under one node become a single request for 2.
  auto add = [&room](Node* parent, std::size_t count) {
    if (!parent || count == 0) return;
    auto it = std::find_if(room.begin(), room.end(), [parent](const auto& r) { return r.first == parent; });
    if (it == room.end()) {
      room.emplace_back(parent, count);
    } else {
      it->second += count;
    }
  };
  add(dynamicCont.Get(), Toolkit::PoolsManager::CopyCountWith<AI>() + Toolkit::PoolsManager::CopyCountWith<Projectile>() +
                             Toolkit::PoolsManager::CopyCountWith<Toolkit::FX>());
  // Inside the level, a taken pickup's effect plays beside it, under its parent, before the
  // pickup leaves; a cleared section's reward pops up beside its spawner, with its own effect.
  Node* root = levelRoot.Get();
  std::vector<Pickup*> pickups;
  if (root) root->GetComponentsInChildren(pickups, true);
  for (const Pickup* pickup : pickups) add(pickup->node().Parent(), pickup->pickFx ? 1 : 0);
  std::vector<CompleteSectionSpawner*> spawners;
  if (root) root->GetComponentsInChildren(spawners, true);
  for (const CompleteSectionSpawner* spawner : spawners) {
    const Node* reward = spawner->toSpawn.Get();
    if (!reward) continue;
    const Pickup* pickup = reward->GetComponent<Pickup>();
    add(spawner->node().Parent(), pickup && pickup->pickFx ? 2 : 1);
  }
  for (const auto& [parent, count] : room) parent->ReserveChildren(count);
}

void CoreController::GenerateLevel() {
  std::vector<Ref<Section>> templates;
  currentLevelDef = nullptr;
  // The tutorial gets its turn at the forced list before the list is read below.
  if (TutoController* tuto = tutoController.Get()) tuto->ApplyLevelOverride(CurrentLevelIdx, debugForcedLevel);
  if (def) {
    currentLevelDef = def->GetLevel(CurrentLevelIdx);
    // Without a level definition (already reported) only a forced list can make a run.
    if (currentLevelDef || !debugForcedLevel.empty()) {
      LevelGenerator::GenerateLevel(*def, CurrentLevelIdx, random, debugForcedLevel, templates);
    }
  }
  // A forced list serves one warmup. A Restart then builds the regular level for the same index,
  // unless the tutorial steps in again.
  debugForcedLevel.clear();
  CurrentSectionIndex = 0;
  CreateAllSection(templates);
  if (Node* root = levelRoot.Get()) {
    std::vector<Trap*> traps;
    root->GetComponentsInChildren(traps, true);
    // The traps came with the level just built, so they are subscribed to at each warmup; a
    // trigger from one of them is passed on as the controller's own event.
    for (Trap* trap : traps) trap->onTriggered.Subscribe(this, [this] { onTriggerTrap.Invoke(); });
  }
}

void CoreController::CreateAllSection(const std::vector<Ref<Section>>& templates) {
  // Emptied before the container is checked, so that without one no references to the previous
  // level remain.
  currentLevel.clear();
  levelRoot = nullptr;
  startTrans = nullptr;
  finalTrans = nullptr;
  Node* cont = dynamicCont.Get();
  if (!cont) return;
  BuiltLevel built = LevelBuilder::CreateAllSection(Def(), currentLevelDef, templates, *cont, random);
  levelRoot = built.levelRoot;
  currentLevel = std::move(built.sections);
  startTrans = built.startTrans;
  finalTrans = built.finalTrans;
}

void CoreController::SetBuildingsVisible(bool visible) {
  if (Node* root = levelRoot.Get()) LevelBuilder::SetBuildingsVisible(*root, visible);
}

Character* CoreController::PlayerCharacter() const {
  Player* player = CurrentPlayer.Get();
  return player ? player->charac.Get() : nullptr;
}

WeaponHandler* CoreController::PlayerWeaponHandler() const {
  Character* charac = PlayerCharacter();
  return charac ? WeaponHandler::Of(*charac) : nullptr;
}

// Player, character, handler and weapon may each be missing, for example before the first warmup
// or when unarmed, so callers must test the result of these three lookups.
Weapon* CoreController::PlayerWeapon() const {
  WeaponHandler* handler = PlayerWeaponHandler();
  return handler ? handler->weapon.Get() : nullptr;
}

void CoreController::CreatePlayer() {
  // Cleared first, so a missing container or prefab leaves no player at all rather than the last
  // run's; the other methods test for that.
  CurrentPlayer = nullptr;
  Node* cont = dynamicCont.Get();
  Node* prefab = playerSkinDef ? playerSkinDef->playerPrefab.Get() : nullptr;
  Player* prefabPlayer = prefab ? prefab->GetComponent<Player>() : nullptr;
  if (!cont || !prefabPlayer) return;
  SectionTransition* start = startTrans.Get();
  Node* at = start ? start->playerStart.Get() : nullptr;
  Vector3 position = at ? at->transform.Position() : Vector3::Zero();
  // The start piece gives a world position, which is converted into the container's space for the
  // new child. Without a start piece the player stands at the world origin.
  Player* player = Toolkit::PoolsManager::InstantiatePrefab(*prefabPlayer, cont, cont->transform.InverseTransformPoint(position),
                                                            Quaternion::Identity(), true);
  if (!player) return;
  CurrentPlayer = player;
  if (IsGhostMode) {
    std::vector<HitZone*> zones;
    player->node().GetComponentsInChildren(zones, true);
    for (HitZone* zone : zones) Destroy(zone);
  }
  if (Character* charac = player->charac.Get()) {
    charac->Setup(Def());
    // Ghost mode plays unarmed.
    if (WeaponHandler* handler = WeaponHandler::Of(*charac)) {
      handler->SetWeapon(weaponDef && !IsGhostMode ? weaponDef->WeaponPrefab() : nullptr);
    }
    charac->onDie.Subscribe(this, [this] { GameOver(); });
    charac->onReachTarget.Subscribe(this, [this] { CheckEndSection(); });
    if (CamController* rig = cam.Get()) rig->Setup(*charac);
  }
  // The player or a follower may be the last to arrive, so both events run the same check and
  // whichever completes the group ends the section.
  player->onFollowersUpdated.Subscribe(this, [this] { CheckEndSection(); });
  if (auto* picker = player->node().GetComponentInChildren<PickupPicker>()) {
    picker->onPickup.Subscribe(this, [this](Pickup* pickup) { OnPickPickup(pickup); });
  }
  // Passes the present gauge to the weapon just put in the player's hand, as SetWeapon does.
  UpdateFever(FeverScore);
  if (playerVictoryDef) player->SetVictory(playerVictoryDef->animClip);
}

void CoreController::CheckEndSection() {
  Player* player = CurrentPlayer.Get();
  Character* charac = PlayerCharacter();
  Section* section = CurrentSection();
  SectionTransition* next = section ? section->endTransition.Get() : nullptr;
  FinalTarget* on = charac ? charac->OnTarget.Get() : nullptr;
  // Being on a target is not enough: it must be the one belonging to this section's end piece, so
  // standing on another target ends nothing.
  if (!on || !next || &on->node() != next->target.Get()) return;
  // `player` cannot be null here, since `on` was reached through its character. One follower still
  // on the way keeps the section open until the next arrival runs the check again.
  if (!player->AllFollowersOnTarget(on)) return;
  EndSection();
}

// Used by Respawn, which keeps the level as it stands; a warmup builds a new one instead.
void CoreController::ResetTraps() {
  Node* root = levelRoot.Get();
  if (!root) return;
  std::vector<Trap*> traps;
  root->GetComponentsInChildren(traps);
  for (Trap* trap : traps) trap->Reset();
}

void CoreController::SetupAmbiance() {
  if (Ambiance::AmbianceController* ambiance = Ambiance::AmbianceController::Instance()) {
    ambiance->SetAmbianceIndex(static_cast<int32_t>(CurrentLevelIdx), false);
  }
  // The level has just been built anew, so the choice to hide its buildings must be applied again
  // at each warmup.
  if (!debugShowBuildings) SetBuildingsVisible(false);
}
