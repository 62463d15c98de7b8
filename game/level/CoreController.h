#pragma once
// The level controller: builds one run at a time, moves it through six states and
// announces what happens in it. Events fire synchronously, listeners in subscription order;
// a state change asked for from a start action or a listener takes effect at once.
//
//   GS_WARMUP --Go--> GS_STARTED --EndSection--> GS_SECTION_ENDING --(> sectionEndingDuration)-->
//   GS_SECTION_TRANSTION --(> sectionTransitionDuration)--> GS_STARTED, or at once GS_WON after the
//   last section. GameOver from any state; Respawn back to GS_STARTED (on to GS_SECTION_TRANSTION
//   when the player died after ending the section); Warmup from any state.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/Reflector.h"
#include "game/actors/CamController.h"
#include "game/actors/FallingCrowdSoundManager.h"
#include "game/actors/InputController.h"
#include "game/level/CoreDef.h"
#include "game/level/CoreRunState.h"
#include "game/level/FiniteStateMachine.h"
#include "game/level/GameStateType.h"
#include "game/level/LevelDef.h"
#include "game/level/Section.h"
#include "game/level/SectionTransition.h"
#include "game/level/TutoController.h"
#include "game/meta/SavedDataTUType.h"

class AI;
class Character;
class Follower;
class LevelsHandler;
class Pet;
class Pickup;
class Player;
class PetDef;
class PlayerSkinDef;
class PlayerVictoryDanceDef;
class Weapon;
class WeaponDef;
class WeaponHandler;

// The run counters (Score, ComboAi, FeverScore...) are the CoreRunState it derives from.
class CoreController : public Behaviour, public CoreRunState {
 public:
  enum class ScoreType : int32_t { AI_DIE = 0, FOLLOWER_SAVED = 1 };

  CoreController();

  // Designer-set references.
  const CoreDef* def = nullptr;
  Ref<CamController> cam;
  Ref<Node> dynamicCont;  // everything spawned for a run goes under it
  Ref<TutoController> tutoController;
  bool IsGhostMode = false;
  Ref<FallingCrowdSoundManager> crowdSoundManager;  // told of every enemy fall
  Ref<InputController> inputController;              // its touches drive the run

  Event<> onWarmup;
  Event<> onGameStarted;
  Event<> onRevive;
  Event<> onGameWon;
  Event<> onGameOver;
  Event<> onSectionStarted;
  Event<> onSectionCompleted;
  Event<> onSectionChanged;
  Event<> onSectionCleaned;
  Event<> onWaveStart;
  Event<> onWeaponSizeUp;
  Event<> onAttack;
  Event<> onTriggerTrap;
  Event<> onMultiplyCoins;
  Event<int32_t, Transform*, ScoreType> onScore;  // origin may be null
  Event<int32_t, Transform*> onWinCurrency;       // origin may be null
  Event<AI*> onAiKilled;

  // Run state beyond the counters.
  int32_t CurrentSectionIndex = 0;
  int32_t NextFeverStartScore = 0;
  float PlayerWeaponSizeIncrease = 0.0f;
  bool IsSectionCleaned = false;
  int32_t AiToKillSection = 0;
  int32_t AiKilledSection = 0;
  int64_t CurrentLevelIdx = 0;
  int32_t CurrentSectionWaveIdx = 0;
  bool debugShowBuildings = true;
  bool debugNoAiMax = false;
  Ref<SectionTransition> startTrans;  // the run's start piece
  Ref<SectionTransition> finalTrans;  // and its finish piece
  // Testers' and the tutorial's override of the next run's drawn sections; cleared once used.
  std::vector<Ref<Section>> debugForcedLevel;
  std::vector<Ref<Section>> currentLevel;  // the run's sections, in play order
  // Every draw of a run; seeded once from the clock (or --seed) and never reseeded.
  Random random = Random::FromClock();
  const LevelDef* currentLevelDef = nullptr;  // null when the definition has no level for the index
  float combotLastTime = 0.0f;
  Ref<Node> levelRoot;
  Ref<Player> CurrentPlayer;  // the run's player; none before the first Warmup
  Ref<Pet> CurrentPet;        // the run's pet, or none
  // The items equipped for the next run, set by the application controller.
  const WeaponDef* weaponDef = nullptr;
  const PlayerSkinDef* playerSkinDef = nullptr;
  const PlayerVictoryDanceDef* playerVictoryDef = nullptr;
  const PetDef* petDef = nullptr;

  Toolkit::FiniteStateMachine<GameStateType> GameStateMachine;
  GameStateType GS_WARMUP;
  GameStateType GS_STARTED;
  GameStateType GS_SECTION_ENDING;
  GameStateType GS_SECTION_TRANSTION;
  GameStateType GS_WON;
  GameStateType GS_GAME_OVER;

  // The designer's definition, or a fresh one's defaults when none is set.
  const CoreDef& Def() const;
  // The section at CurrentSectionIndex clamped into the run; null when the run has none.
  Section* CurrentSection() const;
  const std::vector<Ref<Section>>& CurrentLevel() const { return currentLevel; }
  float FeverRatio() const;

  // Builds the run of `levelIdx` at once; it waits in GS_WARMUP behind the menu.
  void Warmup(int64_t levelIdx);
  // Starts the prepared run. Assumes a Warmup built it.
  void Go();
  void Restart();
  void Respawn();
  void MultiplyCurrencies();
  void GiveFever();
  void UpdateUpgrades(const LevelsHandler& levels);
  // A stat just bought during a run shows on the player: the weapon flashes for the fever
  // frequency, the size-upgrade effect plays for the weapon size. Nothing without a player.
  void ShowStatUpgrade(const SavedDataTUType& type);
  // The player created for the next run uses these; a living player takes the weapon and
  // the dance once it exists.
  void SetWeapon(const WeaponDef* item);
  void SetVictoryDance(const PlayerVictoryDanceDef* item);
  void SetPlayerSkin(const PlayerSkinDef* item) { playerSkinDef = item; }
  void SetPet(const PetDef* item) { petDef = item; }
  void DebugWin() { Win(); }
  // Shows or hides every background building of the level, hidden ones included.
  void SetBuildingsVisible(bool visible);

  // Routes the input controller's events to the Input operations below (Awake does it for
  // `inputController`).
  void ListenToInput(InputController& input);
  // Touch input, forwarded to the current state; only GS_STARTED reacts.
  void InputDown();
  void InputMove(Vector2 movement);
  void InputUp();
  void InputCancel();

  // The player and every follower stand on the section's finish target.
  void EndSection();
  // The player's character died.
  void GameOver();
  void Win();

  void IncScore(int32_t points, Transform* origin, ScoreType type);
  void UpdateFever(float value);
  void WinCurrency(int32_t amount, Transform* origin);

  void Awake() override;
  void Update() override;

  static void Reflect(Reflector<CoreController>& r) {
    r.Field("def", &CoreController::def)
        .Field("cam", &CoreController::cam)
        .Field("dynamicCont", &CoreController::dynamicCont)
        .Field("tutoController", &CoreController::tutoController)
        .Field("IsGhostMode", &CoreController::IsGhostMode)
        .Field("crowdSoundManager", &CoreController::crowdSoundManager)
        .Field("inputController", &CoreController::inputController)
        .Field("debugShowBuildings", &CoreController::debugShowBuildings)
        .Field("debugNoAiMax", &CoreController::debugNoAiMax);
  }

 private:
  void BuildStates();
  void EnterWarmup();
  void EnterGame();
  void GameUpdate() {}
  void GameDownAction();
  void GameMoveAction(Vector2 movement);
  void GameUpAction();
  void GameCancelAction();
  void UpdateSectionEnding();
  void NextSection();
  void EnterSectionTransition();
  void UpdateSectionTransition();
  void EnterWon();
  void EnterGameOver();

  // Steps of building a run.
  void Cleanup();
  void GenerateLevel();
  void ReserveRoomForCopies();
  void CreateAllSection(const std::vector<Ref<Section>>& templates);
  void CreatePlayer();
  Character* PlayerCharacter() const;
  WeaponHandler* PlayerWeaponHandler() const;
  Weapon* PlayerWeapon() const;
  // Ends the section when the player and its followers stand on its finish target.
  void CheckEndSection();
  void ResetTraps();
  void SetupFollowers();
  void SetupAmbiance();

  // Enemy waves and section clearing (CoreControllerWaves.cpp).
  void StartCurrentSection();
  void SpawnAIWave();
  // An enemy of `forced`, or of a template drawn by the level's difficulty pool when null.
  // Null (with a warning) when the catalogue has no template of the drawn difficulty.
  AI* CreateAi(Vector3 position, const Node* forced, bool spawnAnim);
  void OnAiDie(AI* enemy);
  void CheckSectionCleaned();
  void UnfreezeAis();
  void SpawnCompleteSection();
  void SectionCleaned();
  // Stops counting the deaths of the enemies created so far.
  void ForgetAis();

  // Followers, the pet and pickups (CoreControllerFollowers.cpp).
  void CreatePet();
  void OnFollowerFollow(Follower& follower);
  void OnFollowerConvert(Follower& follower);
  void OnFollowerReachTarget(Follower& follower);
  void OnPickPickup(Pickup* pickup);

  struct AiDeathListener {
    Ref<Character> charac;
    ListenerId id = 0;
  };
  std::vector<AiDeathListener> aiDeathListeners_;
  // Kept from wave to wave, so that spawning a wave reuses their buffers.
  std::vector<AISpawnPos*> spawnPoints_;
  std::vector<std::pair<int64_t, AISpawnPos*>> spawnOrder_;
  std::vector<const Node*> aiCandidates_;
  // The current section was ended by the player; the next one has not started yet.
  bool sectionEnded_ = false;
};

template <>
struct EnumTraits<CoreController::ScoreType> {
  static constexpr std::array<std::pair<CoreController::ScoreType, std::string_view>, 2> entries{{
      {CoreController::ScoreType::AI_DIE, "AI_DIE"},
      {CoreController::ScoreType::FOLLOWER_SAVED, "FOLLOWER_SAVED"},
  }};
};
