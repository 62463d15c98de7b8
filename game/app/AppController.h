#pragma once
// The scene's root behaviour, alive as long as the application: owns the saved record
// (through the saved-data controller) and the player's stat levels, decides which level is
// played, turns the outcome of a run into saved progress and announces meta-game changes
// to the menus. Every change of the record is written before the operation returns.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/app/MetaDef.h"
#include "game/app/SavedDataController.h"
#include "game/level/CoreController.h"
#include "game/meta/IdleController.h"
#include "game/meta/LevelsHandler.h"
#include "game/meta/MissionsController.h"
#include "game/meta/SavedDataTU.h"
#include "game/toolkit/UniqueInstance.h"

class AppController : public Toolkit::UniqueInstance<AppController> {
 public:
  AppController();

  // Designer-set references.
  Ref<CoreController> coreGame;
  Ref<SavedDataController> savedDataController;
  Ref<MissionsController> missionsController;  // optional
  Ref<IdleController> idleController;          // optional
  const MetaDef* metaDef = nullptr;

  Event<> onGameExited;
  Event<> onCurrenciesChanged;
  Event<> onLevelChanged;
  Event<> onLevelCleared;
  Event<> onBestScoreChanged;
  Event<> onUpgradesChanged;
  Event<const SavedDataTUType&> onUpgradeStat;
  Event<> onCohortChanged;  // the cohort never changes while running: never fired

  std::mt19937 random;
  bool needRestart = false;  // restart the run on the next frame
  bool forceWheel = false;   // the main menu opens the weapon wheel
  LevelsHandler CurrentLevelsHandler;
  std::vector<SavedDataTUType> currentFreeUpgrades;
  float delayRefreshUpgrade = -1.0f;

  // Player progress.
  int64_t GetPlayerLevel();
  int64_t GetBestScore();
  // Stores the run's score when strictly higher than the best, saves and announces it.
  void RegisterBestScore();
  void SetLevel(const SavedDataTUType& levelType, int64_t level);
  void UpdateCurrentLevelsHandler();
  void UpdateCoreUpgrades();
  // Banks currency at once: adds, saves, then announces.
  void WinCurrencies(int32_t count);

  // Run control.
  void Go();
  // Back to the menu with a fresh run of the player level, built at once.
  void Quit();
  void Restart();
  // Testers' reset of every stored thing, then a fresh run.
  void ResetData();
  void EnabledCameraDepth(bool enable);
  void ToggleCameraDepth() { EnabledCameraDepth(!cameraDepth_); }
  void SetPlayerCohort() {}

  // Economy hooks, filled in with the economy actions.
  void UpdateIdle();
  void UpdateFreeUpgrade();
  void CleanFreeUpgrades();

  void Start() override;
  void Update() override;

  static void Reflect(Reflector<AppController>& r) {
    r.Field("coreGame", &AppController::coreGame)
        .Field("savedDataController", &AppController::savedDataController)
        .Field("missionsController", &AppController::missionsController)
        .Field("idleController", &AppController::idleController)
        .Field("metaDef", &AppController::metaDef);
  }

 protected:
  void AwakeInstance() override;

 private:
  SavedData& Record();
  void Save();
  void ApplyCurrentItems();
  void OnGameWarmup();
  void OnGameEnded();
  void OnGameOver();
  void OnWinCurrency(int32_t count, Transform* origin);
  void OnIdleRewards(const SavedDataTU& unit);
  void OnCollectMissionRewards(int32_t count);

  bool cameraDepth_ = false;
};
